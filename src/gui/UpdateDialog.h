#pragma once
// The newer files the server offers: listed with their sizes, installed on
// "Update" one after the other, each failure told and the next one tried.

#include <QDialog>
#include <vector>

#include "net/UpdateCheck.h"

class QListWidget;

namespace kelo {

class Context;

namespace gui {

class UpdateDialog : public QDialog {
    Q_OBJECT
  public:
    UpdateDialog(Context& ctx, std::vector<UpdateOffer> offers, QWidget* parent = nullptr);

  private:
    void Install();

    Context& ctx_;
    std::vector<UpdateOffer> offers_;
    QListWidget* list_ = nullptr;
};

} // namespace gui
} // namespace kelo
