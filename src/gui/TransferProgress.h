#pragma once
// The progress of a transfer that runs on the window's thread, with a Cancel
// button: the window stays painted and the arbiter can give up at any time.

#include <QProgressDialog>

#include "net/Transfer.h"

namespace kelo {

class Context;

namespace gui {

class TransferProgress {
  public:
    TransferProgress(const Context& ctx, QWidget* parent, const QString& label);
    // The configuration's timeouts with this dialog's progress and Cancel.
    [[nodiscard]] TransferSettings Settings(std::uint64_t expected = 0);
    // The callback alone, for commands that build their own settings.
    [[nodiscard]] std::function<bool(std::uint64_t, std::uint64_t)> Callback();

  private:
    const Context& ctx_;
    QProgressDialog dialog_;
};

} // namespace gui
} // namespace kelo
