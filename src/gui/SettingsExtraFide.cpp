// The extra-points page and the FIDE page.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/SettingsPages.h"
#include "gui/Texts.h"
#include "model/TextUtil.h"

namespace kelo::gui {
namespace {

constexpr double kQuarter = 4.0;

QLabel* Explanation(QWidget* parent, const Context& ctx, const char* key) {
    auto* label = new QLabel(Tr(ctx, key), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// ---- Extra points ----

ExtraPointsPage::ExtraPointsPage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    const Context& ctx = b_.ctx;
    auto* layout = new QVBoxLayout(this);
    for (const char* key : {"_XTRA_EXPLAIN_1", "_XTRA_EXPLAIN_2", "_XTRA_EXPLAIN_3"})
        layout->addWidget(Explanation(this, ctx, key));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Tr(ctx, "_ELO"), this), 0, 0);
    grid->addWidget(new QLabel(Tr(ctx, "_POINTS"), this), 0, 1);
    for (std::size_t i = 0; i < ratings_.size(); ++i) {
        ratings_[i] = new QSpinBox(this);
        ratings_[i]->setObjectName(QString("xtraElo%1").arg(i + 1));
        ratings_[i]->setRange(0, 3500);
        points_[i] = new QDoubleSpinBox(this);
        points_[i]->setObjectName(QString("xtraPts%1").arg(i + 1));
        points_[i]->setRange(0, 99);
        points_[i]->setDecimals(2);
        points_[i]->setSingleStep(0.25);
        grid->addWidget(ratings_[i], static_cast<int>(i) + 1, 0);
        grid->addWidget(points_[i], static_cast<int>(i) + 1, 1);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addWidget(Explanation(this, ctx, "_XTRA_EXPLAIN_4"));
    auto* assign = new QPushButton(Tr(ctx, "_ASSIGN_XTRA_POINTS"), this);
    assign->setObjectName("assignXtra");
    assign->setAutoDefault(false);
    layout->addWidget(assign, 0, Qt::AlignLeft);

    layout->addWidget(Explanation(this, ctx, "_XTRA_EXPLAIN_ENLEVER"));
    auto* removeRow = new QHBoxLayout;
    from_ = new QSpinBox(this);
    to_ = new QSpinBox(this);
    from_->setObjectName("removeFrom");
    to_->setObjectName("removeTo");
    for (QSpinBox* s : {from_, to_})
        s->setRange(0, 99);
    auto* remove = new QPushButton(Tr(ctx, "_ENLEVER_DEMI_POINT"), this);
    remove->setObjectName("removeHalfPoint");
    remove->setAutoDefault(false);
    removeRow->addWidget(new QLabel(Tr(ctx, "_RONDE_DE"), this));
    removeRow->addWidget(from_);
    removeRow->addWidget(new QLabel(Tr(ctx, "_RONDE_A"), this));
    removeRow->addWidget(to_);
    removeRow->addWidget(remove);
    removeRow->addStretch();
    layout->addLayout(removeRow);
    layout->addStretch();

    connect(assign, &QPushButton::clicked, this, [this] {
        Read();
        b_.form.AssignExtraPoints(b_.t);
    });
    connect(remove, &QPushButton::clicked, this,
            [this] { TournamentSettings::RemoveHalfPoint(b_.t, from_->value(), to_->value()); });
}

void ExtraPointsPage::Fill() {
    for (std::size_t i = 0; i < ratings_.size(); ++i) {
        ratings_[i]->setValue(b_.form.brackets[i].Elo);
        points_[i]->setValue(b_.form.brackets[i].Pts / kQuarter);
    }
    from_->setValue(b_.t.RondesJouees > 0 ? 1 : 0);
    to_->setValue(b_.t.RondesJouees);
}

bool ExtraPointsPage::Read() {
    for (std::size_t i = 0; i < ratings_.size(); ++i) {
        b_.form.brackets[i].Elo = ratings_[i]->value();
        b_.form.brackets[i].Pts = static_cast<int>(points_[i]->value() * kQuarter + 0.5);
    }
    return true;
}

// ---- FIDE ----

FidePage::FidePage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    const Context& ctx = b_.ctx;
    auto* layout = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    rated_ = new QCheckBox(Tr(ctx, "_HOMOLOGATION_FIDE"), this);
    rated_->setObjectName("fideHomolog");
    form->addRow(rated_);
    arbiter1_ = new QLineEdit(this);
    arbiter2_ = new QLineEdit(this);
    arbiter1Name_ = new QLabel(this);
    arbiter2Name_ = new QLabel(this);
    arbiter1_->setObjectName("fideArbitre1");
    arbiter2_->setObjectName("fideArbitre2");
    form->addRow(Tr(ctx, "_FIDE_ARBITRE_1"), arbiter1_);
    form->addRow(QString(), arbiter1Name_);
    form->addRow(Tr(ctx, "_FIDE_ARBITRE_2"), arbiter2_);
    form->addRow(QString(), arbiter2Name_);
    email_ = new QLineEdit(this);
    email_->setObjectName("fideEmail");
    remarks_ = new QLineEdit(this);
    remarks_->setObjectName("fideRemarques");
    form->addRow(Tr(ctx, "_FIDE_EMAIL"), email_);
    form->addRow(Tr(ctx, "_FIDE_REMARQUES"), remarks_);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    layout->addLayout(left, 1);

    auto* idsBox = new QGroupBox(Tr(ctx, "_FIDE_ID"), this);
    auto* ids = new QGridLayout(idsBox);
    ids->setVerticalSpacing(2);
    ids->addWidget(new QLabel(Tr(ctx, "_RONDE"), idsBox), 0, 2);
    ids->addWidget(new QLabel(Tr(ctx, "_RONDE_A"), idsBox), 0, 3);
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        ids->addWidget(new QLabel(QString("%1").arg(i + 1, 2, 10, QChar('0')), idsBox), row, 0);
        ids_[i] = new QLineEdit(idsBox);
        ids_[i]->setObjectName(QString("fideId%1").arg(i + 1));
        firsts_[i] = new QSpinBox(idsBox);
        lasts_[i] = new QSpinBox(idsBox);
        firsts_[i]->setObjectName(QString("fideDe%1").arg(i + 1));
        lasts_[i]->setObjectName(QString("fideAA%1").arg(i + 1));
        for (QSpinBox* s : {firsts_[i], lasts_[i]})
            s->setRange(0, 99);
        ids->addWidget(ids_[i], row, 1);
        ids->addWidget(firsts_[i], row, 2);
        ids->addWidget(lasts_[i], row, 3);
    }
    ids->setRowStretch(static_cast<int>(ids_.size()) + 1, 1);
    layout->addWidget(idsBox);

    const std::pair<QLineEdit*, QLabel*> arbiters[] = {{arbiter1_, arbiter1Name_}, {arbiter2_, arbiter2Name_}};
    for (const auto& [edit, name] : arbiters)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, name = name] {
            if (!edit->isModified()) return;
            edit->setModified(false);
            name->setText(FromCp1252(TournamentSettings::FideArbiterNames(b_.ctx, edit->text().toStdString())));
        });
}

void FidePage::Fill() {
    const kelo::FidePage& f = b_.form.fide;
    rated_->setChecked(f.homolog);
    arbiter1_->setText(FromCp1252(f.arbitre1));
    arbiter2_->setText(FromCp1252(f.arbitre2));
    email_->setText(FromCp1252(f.email));
    remarks_->setText(FromCp1252(f.remarques));
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        ids_[i]->setText(f.ids[i].Id != 0 ? QString::number(f.ids[i].Id) : QString());
        firsts_[i]->setValue(f.ids[i].De);
        lasts_[i]->setValue(f.ids[i].AA);
    }
}

bool FidePage::Read() {
    kelo::FidePage& f = b_.form.fide;
    f.homolog = rated_->isChecked();
    const std::pair<QLineEdit*, std::string*> texts[] = {
        {arbiter1_, &f.arbitre1}, {arbiter2_, &f.arbitre2}, {email_, &f.email}, {remarks_, &f.remarques}};
    for (const auto& [edit, field] : texts) {
        const auto text = FieldCp1252(b_.ctx, *edit);
        if (!text) return false;
        *field = *text;
    }
    for (std::size_t i = 0; i < ids_.size(); ++i)
        f.ids[i] = FideRegistration{firsts_[i]->value(), lasts_[i]->value(), LeadingInt(ids_[i]->text().toStdString())};
    return true;
}

} // namespace kelo::gui
