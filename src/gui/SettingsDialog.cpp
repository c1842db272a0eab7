#include "gui/SettingsDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/SettingsPages.h"
#include "gui/Texts.h"

namespace kelo::gui {

SettingsDialog::SettingsDialog(Context& ctx, Tournament& t, TournamentSettings form, bool isNew, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), form_(std::move(form)), isNew_(isNew) {
    setObjectName("settingsDialog");
    setWindowTitle(Tr(ctx, "_TAB_TOURNOI_TITRE"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("settingsTabs");
    const SettingsBinding binding{ctx_, t_, form_};
    pages_ = {new GeneralPage(binding, tabs_),    new OptionsPage(binding, tabs_),     new DatesPage(binding, tabs_),
              new CategoriesPage(binding, tabs_), new ExtraPointsPage(binding, tabs_), new FidePage(binding, tabs_)};
    const char* titles[] = {"_TOURNOI", "_TOURNOI_OPTIONS", "_DATES", "_CATEGORIES", "_XTRA_POINTS", "_FIDE"};
    const char* names[] = {"pageGeneral", "pageOptions", "pageDates", "pageCategories", "pageExtraPoints", "pageFide"};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setObjectName(names[i]);
        tabs_->addTab(pages_[i], Tr(ctx, titles[i]));
        pages_[i]->Fill();
        // The type, rounds or dates of one page change what the others show.
        connect(pages_[i], &SettingsPage::FormChanged, this, [this, i](bool whole) {
            for (std::size_t other = 0; other < pages_.size(); ++other) {
                if (whole)
                    pages_[other]->Fill();
                else if (other != i)
                    pages_[other]->FollowForm();
            }
        });
    }
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("exit");
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(ctx, "_CANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    GuardCp1252Fields(ctx_, *this);
}

// A page whose texts are refused keeps the dialog open on that page.
void SettingsDialog::accept() {
    for (SettingsPage* page : pages_)
        if (!page->Read()) {
            tabs_->setCurrentWidget(page);
            return;
        }
    if (!form_.Ok(ctx_, t_, isNew_)) {
        for (SettingsPage* page : pages_)
            page->Fill();
        return;
    }
    QDialog::accept();
}

} // namespace kelo::gui
