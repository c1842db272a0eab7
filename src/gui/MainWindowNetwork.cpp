// The main window's network commands: the rating reports' sending dialog, the
// page upload with its settings, and the update check.

#include <QApplication>
#include <QStatusBar>

#include "commands/CommandIds.h"
#include "commands/FederationUploads.h"
#include "commands/ServerSettings.h"
#include "commands/Updates.h"
#include "gui/MainWindow.h"
#include "gui/SendReportDialog.h"
#include "gui/Texts.h"
#include "gui/TransferProgress.h"
#include "gui/UpdateDialog.h"
#include "gui/UploadSettingsDialog.h"
#include "model/Encoding.h"

namespace kelo::gui {

void MainWindow::SendReport(ReportKind kind) {
    if (!ReadServerSettings(ctx_)) return;
    auto sending = ReportSending::Open(ctx_, t_, kind);
    if (!sending) {
        Refill(view_.ColonneTri()); // FIDE ids may have been refreshed
        return;
    }
    Refill(2); // by standings, as the report lists them
    if (!sending->NonAffiliated().empty()) ShowNonAffiliated(ctx_, sending->NonAffiliated(), this);
    SendReportDialog dialog(ctx_, std::move(*sending), this);
    dialog.exec();
    RefreshTitle();
}

void MainWindow::UploadPage() {
    ReadServerSettings(ctx_);
    const auto proposed = ProposedUploadPage(ctx_, t_);
    const auto chosen = ctx_.prompter.ChooseOpenFile(
        {proposed.parent_path().string(), proposed.string(), "html Files", "*.html;*.htm"});
    if (!chosen) return;
    UploadSettingsDialog settings(ctx_, FromPath(*chosen), this);
    if (settings.exec() != QDialog::Accepted) return;
    TransferProgress progress(ctx_, this, FromPath(*chosen));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    kelo::UploadPage(ctx_, *chosen, progress.Settings());
    QApplication::restoreOverrideCursor();
}

// The update button: the listing now, and the dialog when something is newer.
void MainWindow::CheckConnection() {
    if (!ReadServerSettings(ctx_)) return;
    TransferProgress progress(ctx_, this, Tr(ctx_, "_TELECHARGER"));
    const auto offers = CheckForUpdates(ctx_, progress.Settings());
    if (!offers) return;
    if (offers->empty()) {
        ctx_.Tell("_UPDATE_A_JOUR", Icon::Information);
        return;
    }
    UpdateDialog(ctx_, *offers, this).exec();
}

// The start-up check found a listing: the update button says whether it offers anything.
void MainWindow::ShowUpdatesOffered(const std::string& listing) {
    const auto files = ReadListing(listing, ctx_.http.API_ListDirScript);
    if (!files || NewerFiles(ctx_, *files).empty()) return;
    if (QAction* update = Action(command::CHECK_UPDATES)) {
        update->setText(Tr(ctx_, "_UPDATE_UPDATE") + " (!)");
        update->setToolTip(Tr(ctx_, "_UPDATE_STATIC_01"));
    }
    statusBar()->showMessage(Tr(ctx_, "_UPDATE_STATIC_01"));
}

} // namespace kelo::gui
