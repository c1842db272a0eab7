#include "gui/UpdateDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Context.h"
#include "commands/Updates.h"
#include "gui/Texts.h"
#include "gui/TransferProgress.h"

namespace kelo::gui {

UpdateDialog::UpdateDialog(Context& ctx, std::vector<UpdateOffer> offers, QWidget* parent)
    : QDialog(parent), ctx_(ctx), offers_(std::move(offers)) {
    setObjectName("updateDialog");
    setWindowTitle(Tr(ctx, "_UPDATE_UPDATE"));
    ctx.trace.Trace("CKeloUpdate::OnInitDialog", "");
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Tr(ctx, "_UPDATE_STATIC_01") + "\n" + Tr(ctx, "_UPDATE_STATIC_02") + "\n" +
                                 Tr(ctx, "_UPDATE_STATIC_03"),
                             this);
    layout->addWidget(intro);
    list_ = new QListWidget(this);
    list_->setObjectName("offers");
    for (const UpdateOffer& offer : offers_) {
        QString line = FromCp1252(OfferLabel(ctx, offer)) + QString("   %1 bytes").arg(offer.file.size);
        if (offer.isNew) line += "   (" + Tr(ctx, "_UPDATE_NOUVEAU") + ")";
        list_->addItem(line);
    }
    list_->setMinimumSize(460, 160);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    auto* update = buttons->addButton(Tr(ctx, "_UPDATE_UPDATE"), QDialogButtonBox::AcceptRole);
    auto* close = buttons->addButton(Tr(ctx, "_FERMER"), QDialogButtonBox::RejectRole);
    update->setObjectName("update");
    update->setDefault(true);
    connect(update, &QPushButton::clicked, this, &UpdateDialog::Install);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void UpdateDialog::Install() {
    for (const UpdateOffer& offer : offers_) {
        TransferProgress progress(ctx_, this, FromCp1252(OfferLabel(ctx_, offer)));
        InstallUpdate(ctx_, offer, progress.Settings(offer.file.size));
    }
    ctx_.Tell("_TERMINE", Icon::Information);
    accept();
}

} // namespace kelo::gui
