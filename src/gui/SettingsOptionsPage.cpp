// The options page: ratings, byes, colours, 3-2-1 points, equal ratings,
// American presence, absences and forbidden pairs.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/ForbiddenPairsWindow.h"
#include "gui/SettingsPages.h"
#include "gui/Texts.h"

namespace kelo::gui {
namespace {

// A group box of radio buttons, ids from 0.
QButtonGroup* Radios(QWidget* page, QGroupBox* box, const Context& ctx, std::initializer_list<const char*> keys,
                     const char* name) {
    auto* group = new QButtonGroup(page);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const char* key : keys) {
        auto* radio = new QRadioButton(Tr(ctx, key), box);
        radio->setObjectName(QString("%1%2").arg(name).arg(id));
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return group;
}

void Check(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

constexpr double kQuarter = 4.0;

} // namespace

OptionsPage::OptionsPage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    const Context& ctx = b_.ctx;
    auto* layout = new QGridLayout(this);
    auto box = [this](const char* key) { return new QGroupBox(Tr(b_.ctx, key), this); };

    QGroupBox* ratingBox = box("_OPT_GRP_ELO");
    rating_ = Radios(this, ratingBox, ctx, {"_ELO_NAT", "_ELO_FIDE", "_ELO_LE_PLUS_HAUT"}, "eloUsed");
    QGroupBox* byeBox = box("_OPT_GRP_BYE");
    bye_ = Radios(this, byeBox, ctx, {"_BYE_VALUE_1", "_BYE_VALUE_5", "_BYE_VALUE_0"}, "byeValue");
    QGroupBox* orderBox = box("_OPT_GRP_COULEUR");
    order_ = Radios(this, orderBox, ctx, {"_ORDRE_BLANC", "_ORDRE_NOIR", "_ORDRE_RANDOM"}, "apparOrder");
    QGroupBox* equalBox = box("_OPT_GRP_EGALITE");
    equal_ = Radios(this, equalBox, ctx, {"_EQUAL_ALPHA", "_EQUAL_ENTER", "_EQUAL_RANDOM"}, "eloEqual");
    QGroupBox* presenceBox = box("_OPT_GRP_AMERICAIN");
    presence_ = Radios(this, presenceBox, ctx,
                       {"_SW_AMERICAIN_PRESENCE_FIX00", "_SW_AMERICAIN_PRESENCE_FIX05", "_SW_AMERICAIN_PRESENCE_FIX10",
                        "_SW_AMERICAIN_PRESENCE_VAR1", "_SW_AMERICAIN_PRESENCE_VAR2", "_SW_AMERICAIN_PRESENCE_PRE1",
                        "_SW_AMERICAIN_PRESENCE_PRE2"},
                       "amerPresence");

    QGroupBox* pointsBox = box("_OPT_GRP_321");
    auto* points = new QFormLayout(pointsBox);
    const char* pointKeys[] = {"_SW321_STA_WIN", "_SW321_STA_NUL", "_SW321_STA_LOS", "_SW321_STA_BYE",
                               "_SW321_STA_PRE"};
    for (std::size_t i = 0; i < points321_.size(); ++i) {
        auto* spin = new QDoubleSpinBox(pointsBox);
        spin->setObjectName(QString("sw321_%1").arg(i));
        spin->setDecimals(2);
        spin->setSingleStep(0.25);
        spin->setRange(0, 99);
        points->addRow(Tr(ctx, pointKeys[i]), spin);
        points321_[i] = spin;
    }
    presenceBye321_ = new QCheckBox(Tr(ctx, "_SW321_PRESENCE_BYE"), pointsBox);
    presenceBye321_->setObjectName("sw321PreBye");
    points->addRow(presenceBye321_);

    QGroupBox* otherBox = box("_OPT_GRP_DIVERS");
    auto* other = new QFormLayout(otherBox);
    firstTable_ = new QSpinBox(otherBox);
    firstTable_->setObjectName("firstTable");
    firstTable_->setRange(1, 9999);
    other->addRow(Tr(ctx, "_PREMIERE_TABLE"), firstTable_);
    meetAgain_ = new QCheckBox(Tr(ctx, "_PLUSIEURS_RENCONTRES"), otherBox);
    meetAgain_->setObjectName("plusieursRencontres");
    ratingR1_ = new QCheckBox(Tr(ctx, "_SW_ELO_R1"), otherBox);
    ratingR1_->setObjectName("eloR1");
    other->addRow(meetAgain_);
    other->addRow(ratingR1_);
    absenceHalf_ = new QCheckBox(Tr(ctx, "_ABS_CHECK_ABS5"), otherBox);
    absenceHalf_->setObjectName("absValue");
    absenceCount_ = new QLineEdit(otherBox);
    absenceCount_->setObjectName("absNbFois");
    absenceUntil_ = new QLineEdit(otherBox);
    absenceUntil_->setObjectName("absJusque");
    other->addRow(absenceHalf_);
    other->addRow(Tr(ctx, "_ABS_STATIC_NB_FOIS"), absenceCount_);
    other->addRow(Tr(ctx, "_ABS_STATIC_JUSQUE"), absenceUntil_);

    QGroupBox* forbiddenBox = box("_EXCLUSIONS_TITRE");
    auto* forbidden = new QGridLayout(forbiddenBox);
    forbidden_ = new QCheckBox(Tr(ctx, "_OPT_EXCL_ACTIF"), forbiddenBox);
    forbidden_->setObjectName("forbiddenPairs");
    forbidden->addWidget(forbidden_, 0, 0, 1, 2);
    exclusion_ = new QButtonGroup(this);
    const char* modeKeys[] = {"_OPT_EXCL_JOUEURS", "_OPT_EXCL_CLUBS", "_OPT_EXCL_PAYS", "_OPT_EXCL_TOUS_CLUBS",
                              "_OPT_EXCL_TOUS_PAYS"};
    for (int mode = 0; mode < 5; ++mode) {
        auto* radio = new QRadioButton(Tr(ctx, modeKeys[mode]), forbiddenBox);
        radio->setObjectName(QString("exclusion%1").arg(mode));
        exclusion_->addButton(radio, mode);
        forbidden->addWidget(radio, 1 + mode, 0);
    }
    groups_ = new QLineEdit(forbiddenBox);
    groups_->setObjectName("exclGroups");
    players_ = new QLineEdit(forbiddenBox);
    players_->setObjectName("exclPlayers");
    forbidden->addWidget(players_, 1, 1);
    forbidden->addWidget(groups_, 2, 1, 2, 1);
    // The groups as the tournament holds them (the page's own changes count once it is accepted).
    auto* show = new QPushButton(Tr(ctx, "_EXCLUSIONS_AFFICHER"), forbiddenBox);
    show->setObjectName("showForbidden");
    connect(show, &QPushButton::clicked, this, [this] {
        auto* pairs = new ForbiddenPairsWindow(b_.ctx, b_.t, this);
        pairs->setAttribute(Qt::WA_DeleteOnClose);
        pairs->show();
    });
    forbidden->addWidget(show, 4, 1, 2, 1);

    layout->addWidget(ratingBox, 0, 0);
    layout->addWidget(byeBox, 0, 1);
    layout->addWidget(orderBox, 0, 2);
    layout->addWidget(equalBox, 1, 0);
    layout->addWidget(pointsBox, 1, 1);
    layout->addWidget(otherBox, 1, 2);
    layout->addWidget(presenceBox, 2, 0);
    layout->addWidget(forbiddenBox, 2, 1, 1, 2);
    layout->setRowStretch(3, 1);

    connect(absenceHalf_, &QCheckBox::toggled, this, [this](bool checked) {
        b_.form.SetAbsenceHalfPoint(checked);
        Fill();
    });
    connect(absenceCount_, &QLineEdit::editingFinished, this, [this] {
        if (!b_.form.OnKillFocusAbsNbFois(b_.ctx, absenceCount_->text().toStdString()))
            absenceCount_->setText(QString::number(b_.form.options.absNbFois));
    });
    connect(absenceUntil_, &QLineEdit::editingFinished, this, [this] {
        if (!b_.form.OnKillFocusAbsJusque(b_.ctx, absenceUntil_->text().toStdString()))
            absenceUntil_->setText(QString::number(b_.form.options.absJusque));
    });
}

void OptionsPage::Fill() {
    const kelo::OptionsPage& o = b_.form.options;
    Check(rating_, o.eloUsed);
    Check(bye_, o.byeValue);
    FollowForm();
    Check(order_, o.apparOrder);
    Check(equal_, o.eloEqual);
    Check(presence_, o.amerPresence);
    const int values[] = {o.sw321Win, o.sw321Nul, o.sw321Los, o.sw321Bye, o.sw321Pre};
    for (std::size_t i = 0; i < points321_.size(); ++i)
        points321_[i]->setValue(values[i] / kQuarter);
    presenceBye321_->setChecked(o.sw321PreBye);
    firstTable_->setValue(o.firstTable);
    meetAgain_->setChecked(o.plusieursRencontres);
    ratingR1_->setChecked(o.eloR1);
    const QSignalBlocker quiet(absenceHalf_);
    absenceHalf_->setChecked(b_.form.AbsenceHalfPoint());
    absenceCount_->setText(QString::number(o.absNbFois));
    absenceUntil_->setText(QString::number(o.absJusque));
    absenceCount_->setEnabled(b_.form.AbsenceHalfPoint());
    absenceUntil_->setEnabled(b_.form.AbsenceHalfPoint());
    forbidden_->setChecked(o.forbiddenPairs);
    Check(exclusion_, o.exclusionMode);
    groups_->setText(FromCp1252(o.exclGroups));
    players_->setText(FromCp1252(o.exclPlayers));
}

// A round robin's order buttons name its seeding and are not chosen here.
void OptionsPage::FollowForm() {
    const auto orderKeys = b_.form.ApparOrderLabelKeys();
    for (QAbstractButton* radio : order_->buttons()) {
        const auto id = static_cast<std::size_t>(order_->id(radio));
        radio->setVisible(id < orderKeys.size());
        if (id < orderKeys.size()) radio->setText(Tr(b_.ctx, orderKeys[id]));
        radio->setEnabled(b_.form.ApparOrderEnabled());
    }
}

bool OptionsPage::Read() {
    kelo::OptionsPage& o = b_.form.options;
    o.eloUsed = rating_->checkedId();
    o.byeValue = bye_->checkedId();
    o.apparOrder = std::max(order_->checkedId(), 0);
    o.eloEqual = equal_->checkedId();
    o.amerPresence = presence_->checkedId();
    int* values[] = {&o.sw321Win, &o.sw321Nul, &o.sw321Los, &o.sw321Bye, &o.sw321Pre};
    for (std::size_t i = 0; i < points321_.size(); ++i)
        *values[i] = static_cast<int>(points321_[i]->value() * kQuarter + 0.5);
    o.sw321PreBye = presenceBye321_->isChecked();
    o.firstTable = firstTable_->value();
    o.plusieursRencontres = meetAgain_->isChecked();
    o.eloR1 = ratingR1_->isChecked();
    o.forbiddenPairs = forbidden_->isChecked();
    o.exclusionMode = std::max(exclusion_->checkedId(), 0);
    const auto groups = FieldCp1252(b_.ctx, *groups_);
    const auto players = FieldCp1252(b_.ctx, *players_);
    if (!groups || !players) return false;
    o.exclGroups = *groups;
    o.exclPlayers = *players;
    // The absence limits are checked as their edits are left; Ok checks them again.
    return (!b_.form.AbsenceHalfPoint() || (b_.form.OnKillFocusAbsNbFois(b_.ctx, absenceCount_->text().toStdString()) &&
                                            b_.form.OnKillFocusAbsJusque(b_.ctx, absenceUntil_->text().toStdString())));
}

} // namespace kelo::gui
