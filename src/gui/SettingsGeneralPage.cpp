// The first page: description, dates, rounds, type, rate, federation, tie-breaks.

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "base/ModelTexts.h"
#include "gui/SettingsPages.h"
#include "gui/Texts.h"
#include "model/Encoding.h"
#include "model/Format.h"

namespace kelo::gui {
namespace {

constexpr int kTypes = 9;
constexpr int kFederations = 7;
constexpr const char* kDateFormat = "dd/MM/yyyy";

QDate DateOf(const std::string& text) {
    const QDate date = QDate::fromString(QString::fromStdString(text), kDateFormat);
    return date.isValid() ? date : QDate::currentDate();
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

GeneralPage::GeneralPage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    Context& ctx = b_.ctx;
    auto* layout = new QGridLayout(this);
    auto* description = new QFormLayout;
    name_ = Edit(this, "tournoi");
    organiser_ = Edit(this, "organisateur");
    logo_ = Edit(this, "logo");
    logo_->setMaxLength(10);
    place_ = Edit(this, "lieu");
    arbiter1_ = Edit(this, "arbitre1");
    arbiter2_ = Edit(this, "arbitre2");
    description->addRow(Tr(ctx, "_TOURNOI"), name_);
    description->addRow(Tr(ctx, "_ORGANISATEUR"), organiser_);
    description->addRow(Tr(ctx, "_NUM_CLUB_ORGANISATEUR") + "\n" + Tr(ctx, "_OU_LOGO_ORGANISATEUR"), logo_);
    description->addRow(Tr(ctx, "_LIEU"), place_);
    description->addRow(Tr(ctx, "_ARBITRE"), arbiter1_);
    description->addRow(Tr(ctx, "_ARBITRE_ADJOINT"), arbiter2_);

    start_ = new QDateEdit(this);
    end_ = new QDateEdit(this);
    for (QDateEdit* d : {start_, end_}) {
        d->setDisplayFormat(kDateFormat);
        d->setCalendarPopup(true);
    }
    start_->setObjectName("dateDebut");
    end_->setObjectName("dateFin");
    auto* dates = new QHBoxLayout;
    dates->addWidget(start_);
    dates->addWidget(new QLabel(Tr(ctx, "_DATE_AU"), this));
    dates->addWidget(end_);
    description->addRow(Tr(ctx, "_DATE_DU"), dates);
    rounds_ = new QSpinBox(this);
    rounds_->setObjectName("nbRondes");
    rounds_->setRange(0, 99);
    description->addRow(Tr(ctx, "_NBR_RONDES"), rounds_);
    type_ = new QComboBox(this);
    type_->setObjectName("type");
    for (int type = 0; type < kTypes; ++type)
        type_->addItem(FromCp1252(TypeText(ctx.translator, type)));
    description->addRow(Tr(ctx, "_TOURNOI_TYPE"), type_);
    layout->addLayout(description, 0, 0);

    auto* rateBox = new QGroupBox(Tr(ctx, "_CADENCE"), this);
    auto* rateLayout = new QGridLayout(rateBox);
    rate_ = new QButtonGroup(this);
    const char* rateKeys[] = {"_STD_", "_RAP_", "_BLI_"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(Tr(ctx, rateKeys[i]), rateBox);
        radio->setObjectName(QString("rate%1").arg(i));
        rate_->addButton(radio, i);
        rateLayout->addWidget(radio, 0, i);
    }
    cadence_ = new QComboBox(rateBox);
    cadence_->setObjectName("cadence");
    cadenceOther_ = Edit(rateBox, "cadenceAutre");
    rateLayout->addWidget(cadence_, 1, 0, 1, 3);
    rateLayout->addWidget(cadenceOther_, 2, 0, 1, 3);
    federation_ = new QComboBox(rateBox);
    federation_->setObjectName("federation");
    for (int code = 0; code < kFederations; ++code)
        federation_->addItem(FederationText(code, false));
    rateLayout->addWidget(new QLabel(Tr(ctx, "_FEDERATION"), rateBox), 3, 0);
    rateLayout->addWidget(federation_, 3, 1, 1, 2);
    currentRound_ = new QLabel(rateBox);
    currentRound_->setObjectName("currentRound");
    rateLayout->addWidget(currentRound_, 4, 0, 1, 3);
    auto* initFrom = new QPushButton(Tr(ctx, "_INIT_FROM"), rateBox);
    initFrom->setObjectName("initFrom");
    rateLayout->addWidget(initFrom, 5, 0, 1, 3);
    layout->addWidget(rateBox, 0, 1);

    auto* tieBox = new QGroupBox(Tr(ctx, "_DEPARTAGES"), this);
    auto* tieLayout = new QGridLayout(tieBox);
    preset_ = new QButtonGroup(this);
    const auto presets = TieBreakPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        auto* radio = new QRadioButton(Tr(ctx, presets[i].labelKey), tieBox);
        radio->setObjectName(QString("preset%1").arg(i));
        preset_->addButton(radio, static_cast<int>(i));
        tieLayout->addWidget(radio, static_cast<int>(i), 0);
    }
    for (std::size_t slot = 0; slot < tieBreaks_.size(); ++slot) {
        auto* combo = new QComboBox(tieBox);
        combo->setObjectName(QString("departage%1").arg(slot + 1));
        for (int code = 0; code < kTieBreakCount; ++code)
            combo->addItem(FromCp1252(TieBreakLong(ctx.translator, code)));
        static constexpr const char* kSlotKeys[] = {"_DEPARTAGE_1", "_DEPARTAGE_2", "_DEPARTAGE_3", "_DEPARTAGE_4",
                                                    "_DEPARTAGE_5"};
        tieLayout->addWidget(new QLabel(Tr(ctx, kSlotKeys[slot]), tieBox), static_cast<int>(slot), 1);
        tieLayout->addWidget(combo, static_cast<int>(slot), 2);
        tieBreaks_[slot] = combo;
        connect(combo, &QComboBox::activated, this, [this, slot](int code) {
            b_.form.SetTieBreak(slot, code);
            FillTieBreaks();
        });
    }
    layout->addWidget(tieBox, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);

    connect(type_, &QComboBox::activated, this, [this](int type) {
        b_.form.tournoi.nbRondes = rounds_->value();
        b_.form.ChooseType(b_.t, type);
        rounds_->setValue(b_.form.tournoi.nbRondes);
        FillTieBreaks();
        emit FormChanged(false);
    });
    connect(preset_, &QButtonGroup::idClicked, this, [this](int preset) {
        b_.form.ChoosePreset(static_cast<std::size_t>(preset));
        FillTieBreaks();
    });
    connect(rate_, &QButtonGroup::idClicked, this, [this](int rate) {
        b_.form.tournoi.cadence = cadence_->currentIndex();
        b_.form.ChooseRate(b_.ctx, rate);
        FillCadences();
    });
    connect(logo_, &QLineEdit::editingFinished, this, [this] {
        const auto text = FieldCp1252(b_.ctx, *logo_);
        if (text && !b_.form.SetLogo(b_.ctx, *text)) logo_->setText(FromCp1252(b_.form.tournoi.logo));
    });
    connect(rounds_, &QSpinBox::valueChanged, this, [this](int rounds) {
        b_.form.tournoi.nbRondes = rounds;
        emit FormChanged(false);
    });
    // The form follows each text as it is typed: another page may fill this one again.
    const std::pair<QLineEdit*, std::string TournoiPage::*> texts[] = {
        {name_, &TournoiPage::tournoi},      {organiser_, &TournoiPage::organisateur},
        {place_, &TournoiPage::lieu},        {arbiter1_, &TournoiPage::arbitre1},
        {arbiter2_, &TournoiPage::arbitre2}, {cadenceOther_, &TournoiPage::cadenceAutre}};
    for (const auto& [edit, field] : texts)
        connect(edit, &QLineEdit::textEdited, this, [this, field = field](const QString& text) {
            if (const auto cp1252 = Utf8ToCp1252(text.toStdString())) b_.form.tournoi.*field = *cp1252;
        });
    // The dates page computes from these at once.
    for (QDateEdit* d : {start_, end_})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            b_.form.tournoi.dateDebut = start_->date().toString(kDateFormat).toStdString();
            b_.form.tournoi.dateFin = end_->date().toString(kDateFormat).toStdString();
        });
    connect(initFrom, &QPushButton::clicked, this, [this] {
        if (b_.form.InitFrom(b_.ctx)) emit FormChanged(true);
        Fill();
    });
}

void GeneralPage::Fill() {
    const TournoiPage& p = b_.form.tournoi;
    name_->setText(FromCp1252(p.tournoi));
    organiser_->setText(FromCp1252(p.organisateur));
    logo_->setText(FromCp1252(p.logo));
    place_->setText(FromCp1252(p.lieu));
    arbiter1_->setText(FromCp1252(p.arbitre1));
    arbiter2_->setText(FromCp1252(p.arbitre2));
    // Filling is no edit: the edits' handlers would write one date over the other.
    const QSignalBlocker quietStart(start_), quietEnd(end_), quietRounds(rounds_);
    start_->setDate(DateOf(p.dateDebut));
    end_->setDate(DateOf(p.dateFin));
    rounds_->setValue(p.nbRondes);
    type_->setCurrentIndex(p.type);
    rate_->button(std::clamp(p.stdTournoi, 0, 2))->setChecked(true);
    FillCadences();
    cadenceOther_->setText(FromCp1252(p.cadenceAutre));
    federation_->setCurrentIndex(std::clamp(p.federation, 0, kFederations - 1));
    currentRound_->setText(Tr(b_.ctx, "_RONDE") + QString(": %1").arg(b_.t.RondesJouees));
    FillTieBreaks();
}

void GeneralPage::FollowForm() {
    const QSignalBlocker quiet(rounds_);
    rounds_->setValue(b_.form.tournoi.nbRondes);
    FillTieBreaks();
}

void GeneralPage::FillCadences() {
    cadence_->clear();
    for (const std::string& choice : b_.form.CadenceChoices(b_.ctx))
        cadence_->addItem(FromCp1252(choice));
    cadence_->setCurrentIndex(b_.form.tournoi.cadence);
}

void GeneralPage::FillTieBreaks() {
    for (QAbstractButton* radio : preset_->buttons()) {
        const auto preset = static_cast<std::size_t>(preset_->id(radio));
        radio->setEnabled(b_.form.PresetOffered(preset));
        radio->setChecked(preset == b_.form.tournoi.preset);
    }
    for (std::size_t slot = 0; slot < tieBreaks_.size(); ++slot) {
        tieBreaks_[slot]->setCurrentIndex(b_.form.tournoi.departages[slot]);
        tieBreaks_[slot]->setEnabled(b_.form.TieBreaksEditable());
    }
}

bool GeneralPage::Read() {
    TournoiPage& p = b_.form.tournoi;
    const std::pair<QLineEdit*, std::string*> texts[] = {{name_, &p.tournoi},      {organiser_, &p.organisateur},
                                                         {place_, &p.lieu},        {arbiter1_, &p.arbitre1},
                                                         {arbiter2_, &p.arbitre2}, {cadenceOther_, &p.cadenceAutre}};
    for (const auto& [edit, field] : texts) {
        const auto text = FieldCp1252(b_.ctx, *edit);
        if (!text) return false;
        *field = *text;
    }
    const auto logo = FieldCp1252(b_.ctx, *logo_);
    if (!logo || !b_.form.SetLogo(b_.ctx, *logo)) return false;
    p.dateDebut = start_->date().toString(kDateFormat).toStdString();
    p.dateFin = end_->date().toString(kDateFormat).toStdString();
    p.nbRondes = rounds_->value();
    p.stdTournoi = rate_->checkedId();
    p.cadence = cadence_->currentIndex();
    p.federation = federation_->currentIndex();
    return true;
}

} // namespace kelo::gui
