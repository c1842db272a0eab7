#pragma once
// The window's prompter: message boxes, questions, file dialogs, the desktop browser.

#include <functional>

#include <QPointer>
#include <QWidget>

#include "base/Prompter.h"

namespace kelo::gui {

class QtPrompter final : public Prompter {
  public:
    // Boxes are centred on the parent once there is one.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The window for the long reports (IsInformationReport) instead of a message box.
    void SetReportViewer(std::function<void(const Message&)> viewer) { reportViewer_ = std::move(viewer); }

    void Show(const Message& message) override;
    Answer Ask(const Message& question, Buttons buttons) override;
    std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
    std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;
    bool OpenInBrowser(const std::string& pathOrUrl) override;

  private:
    QPointer<QWidget> parent_;
    std::function<void(const Message&)> reportViewer_;
};

} // namespace kelo::gui
