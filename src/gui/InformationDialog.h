#pragma once
// The information dialog: a long text (an import's report) in a fixed-width
// font, with a button that saves it as a text file.

#include <QDialog>

#include "base/Context.h"
#include "base/Prompter.h"

class QPlainTextEdit;

namespace kelo::gui {

class InformationDialog final : public QDialog {
    Q_OBJECT
  public:
    InformationDialog(Context& ctx, const Message& message, QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit& Text() const { return *text_; }

  private:
    QPlainTextEdit* text_ = nullptr;
};

} // namespace kelo::gui
