#pragma once
// The page-upload settings: FTP or the page-upload script, and their fields.
// OK keeps them in "Kelo.Local.ini"; Cancel sends nothing.

#include <QDialog>

#include "base/KeloConfig.h"

class QLineEdit;
class QRadioButton;

namespace kelo {

class Context;

namespace gui {

class UploadSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    UploadSettingsDialog(Context& ctx, const QString& page, QWidget* parent = nullptr);

  private:
    void MethodChosen();
    void Keep();

    Context& ctx_;
    QRadioButton *ftp_ = nullptr, *api_ = nullptr;
    QLineEdit *name_ = nullptr, *server_ = nullptr, *user_ = nullptr, *password_ = nullptr, *ftpFolder_ = nullptr;
    QLineEdit *apiServer_ = nullptr, *apiFolder_ = nullptr;
};

} // namespace gui
} // namespace kelo
