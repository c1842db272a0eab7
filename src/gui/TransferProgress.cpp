#include "gui/TransferProgress.h"

#include <QCoreApplication>

#include "base/Context.h"
#include "gui/Texts.h"

namespace kelo::gui {

TransferProgress::TransferProgress(const Context& ctx, QWidget* parent, const QString& label)
    : ctx_(ctx), dialog_(label, Tr(ctx, "_ENVOI_ANNULER"), 0, 100, parent) {
    dialog_.setObjectName("transferProgress");
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(500); // short transfers never show it
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
}

std::function<bool(std::uint64_t, std::uint64_t)> TransferProgress::Callback() {
    return [this](std::uint64_t done, std::uint64_t expected) {
        if (expected > 0) {
            dialog_.setValue(static_cast<int>(std::min<std::uint64_t>(100, done * 100 / expected)));
            dialog_.setLabelText(dialog_.labelText().section('\n', 0, 0) +
                                 QString("\n%1 Mb / %2 Mb").arg(done / 1000000.0, 0, 'f', 1).arg(expected / 1000000.0, 0, 'f', 1));
        }
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    };
}

TransferSettings TransferProgress::Settings(std::uint64_t expected) {
    TransferSettings settings = SettingsOf(ctx_);
    settings.expected = expected;
    settings.progress = Callback();
    return settings;
}

} // namespace kelo::gui
