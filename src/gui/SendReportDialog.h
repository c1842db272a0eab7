#pragma once
// The sending dialog of the rating reports, bound to the core's ReportSending:
// choosing the span, generating the report, then sending it.

#include <QDialog>

#include "commands/ReportSending.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kelo::gui {

class SendReportDialog : public QDialog {
    Q_OBJECT
  public:
    SendReportDialog(Context& ctx, ReportSending sending, QWidget* parent = nullptr);

    [[nodiscard]] const ReportSending& Sending() const { return sending_; }

  private:
    void Generate();
    void Send();
    void CodeTyped();
    void SpanChanged();
    void ShowState();

    Context& ctx_;
    ReportSending sending_;
    QSpinBox *first_ = nullptr, *last_ = nullptr;
    QLineEdit *email_ = nullptr, *code_ = nullptr;
    QCheckBox *keepEmail_ = nullptr, *affiliatedOnly_ = nullptr;
    QLabel* fideId_ = nullptr;
    QPlainTextEdit *explanation_ = nullptr, *result_ = nullptr;
    QPushButton *generate_ = nullptr, *cancel_ = nullptr, *send_ = nullptr, *quit_ = nullptr;
};

// The non-affiliated players in a window of their own, in a fixed-width font.
void ShowNonAffiliated(const Context& ctx, const std::string& text, QWidget* parent);

} // namespace kelo::gui
