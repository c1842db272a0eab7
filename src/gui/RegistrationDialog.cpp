#include "gui/RegistrationDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/Texts.h"
#include "model/Encoding.h"

namespace kelo::gui {
namespace {

const QDate kNoDate(1900, 1, 1); // the picker's empty state

// Only a plain code names a picture file.
bool PlainCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

QRadioButton* Radio(QButtonGroup* group, const QString& text, const char* name, int id, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    group->addButton(radio, id);
    return radio;
}

} // namespace

RegistrationDialog::RegistrationDialog(Context& ctx, Tournament& t, RegistrationForm form, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), form_(std::move(form)) {
    setObjectName("registrationDialog");
    setWindowTitle(Tr(ctx, "_INSCRIPTION_JOUEUR"));
    auto* layout = new QVBoxLayout(this);
    auto* player = new QGroupBox(Tr(ctx, "_JOUEUR"), this);
    grid_ = new QGridLayout(player);
    layout->addWidget(player);
    BuildPlayer();
    BuildRatings();
    BuildPresence();
    BuildButtons();
    GuardCp1252Fields(ctx, *this);
    ShowFields();
    (form_.Mode() == RegistrationMode::Edit ? nom_ : matricule_)->setFocus();
}

// ---- Building ----

QLineEdit* RegistrationDialog::Edit(const char* name, const char* labelKey, int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    grid_->addWidget(new QLabel(Tr(ctx_, labelKey), this), row, column);
    grid_->addWidget(edit, row, column + 1);
    return edit;
}

QComboBox* RegistrationDialog::Combo(const char* name, const char* labelKey, int row, int column) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    grid_->addWidget(new QLabel(Tr(ctx_, labelKey), this), row, column);
    grid_->addWidget(combo, row, column + 1);
    return combo;
}

void RegistrationDialog::BuildPlayer() {
    matricule_ = Edit("matricule", "_MATRICULE", 0, 0);
    matricule_->setValidator(new QIntValidator(0, 99999999, matricule_));
    matricule_->installEventFilter(this);
    nom_ = Edit("nom", "_NOM", 0, 2);
    nom_->setMinimumWidth(260);
    connect(nom_, &QLineEdit::textEdited, this, &RegistrationDialog::NameEdited);

    birth_ = new QDateEdit(this);
    birth_->setObjectName("birth");
    birth_->setDisplayFormat("dd/MM/yyyy");
    birth_->setMinimumDate(kNoDate);
    birth_->setSpecialValueText(" ");
    birth_->setCalendarPopup(true);
    grid_->addWidget(new QLabel(Tr(ctx_, "_DATE_NAISS"), this), 1, 0);
    grid_->addWidget(birth_, 1, 1);
    sex_ = new QButtonGroup(this);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(Radio(sex_, "M", "sexM", 1, this));
    sexRow->addWidget(Radio(sex_, "F", "sexF", 2, this));
    sexRow->addStretch(1);
    grid_->addWidget(new QLabel(Tr(ctx_, "_SEXE"), this), 1, 2);
    grid_->addLayout(sexRow, 1, 3);

    club_ = Combo("club", "_CLUB", 2, 0);
    for (const std::string& line : ClubChoices(ctx_.clubs))
        club_->addItem(FromCp1252(line));
    country_ = Combo("country", "_PAYS", 2, 2);
    for (const std::string& line : CountryChoices(ctx_.countries))
        country_->addItem(FromCp1252(line));
    flag_ = new QLabel(this);
    flag_->setObjectName("flag");
    flag_->setMinimumSize(32, 20);
    grid_->addWidget(flag_, 2, 4);
    connect(country_, &QComboBox::currentIndexChanged, this, &RegistrationDialog::ShowFlag);

    elo_ = Edit("elo", "_ELO", 3, 0);
    elo_->setValidator(new QIntValidator(0, 9999, elo_));
    title_ = Combo("title", "_TITRE", 3, 2);
    for (const std::string& title : TitleChoices())
        title_->addItem(FromCp1252(title));
    category_ = Combo("category", "_CATEGORIE", 4, 0);
    for (const CategoryChoice& choice : CategoryChoices(t_.hdr))
        category_->addItem(FromCp1252(choice.text), choice.code);
}

void RegistrationDialog::BuildRatings() {
    auto* fide = new QGroupBox(Tr(ctx_, "_FIDE"), this);
    auto* row = new QHBoxLayout(fide);
    matFide_ = new QLineEdit(fide);
    matFide_->setObjectName("matFide");
    matFide_->setValidator(new QIntValidator(0, 999999999, matFide_));
    matFide_->installEventFilter(this);
    eloFide_ = new QLineEdit(fide);
    eloFide_->setObjectName("eloFide");
    eloFide_->setValidator(new QIntValidator(0, 9999, eloFide_));
    row->addWidget(new QLabel(Tr(ctx_, "_MATRICULE_FIDE"), fide));
    row->addWidget(matFide_);
    row->addWidget(new QLabel(Tr(ctx_, "_ELO_FIDE"), fide));
    row->addWidget(eloFide_);
    grid_->addWidget(fide, 5, 0, 1, 5);

    auto* paid = new QGroupBox(Tr(ctx_, "_INSCRIPT_STATIC_PAYE"), this);
    auto* fees = new QHBoxLayout(paid);
    fee_ = new QButtonGroup(this);
    fees->addWidget(Radio(fee_, Tr(ctx_, "_INSCRIPT_NONPAYE"), "feeUnpaid", PAYE_NON, paid));
    fees->addWidget(Radio(fee_, Tr(ctx_, "_INSCRIPT_PAYE"), "feePaid", PAYE_OUI, paid));
    fees->addWidget(Radio(fee_, Tr(ctx_, "_INSCRIPT_GRATUIT"), "feeFree", PAYE_GRATUIT, paid));
    fees->addStretch(1);
    grid_->addWidget(paid, 6, 0, 1, 5);
}

void RegistrationDialog::BuildPresence() {
    auto* divers = new QGroupBox(Tr(ctx_, "_DIVERS"), this);
    auto* grid = new QGridLayout(divers);
    const auto box = [this, divers](const char* name, const char* key, const char* tip) {
        auto* check = new QCheckBox(Tr(ctx_, key), divers);
        check->setObjectName(name);
        check->setToolTip(Tr(ctx_, tip));
        check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a click beside the text is no click
        return check;
    };
    absent_ = box("absent", "_ABSENT", "_TT_J_ABSENT");
    forfait_ = box("forfait", "_FORFAIT", "_TT_J_FORFAIT");
    handy_ = box("handy", "_HANDICAP", "_TT_J_HANDICAP");
    connect(absent_, &QCheckBox::clicked, this, [this](bool on) { Run([this, on] { form_.OnClickedAbsent(on); }); });
    connect(forfait_, &QCheckBox::clicked, this, [this](bool on) { Run([this, on] { form_.OnClickedForfait(on); }); });
    grid->addWidget(absent_, 0, 0);
    grid->addWidget(forfait_, 0, 1);
    grid->addWidget(handy_, 0, 2);
    absentRondesLabel_ = new QLabel(Tr(ctx_, "_ABSENT_AUX_RONDES"), divers);
    absentRondes_ = new QLineEdit(divers);
    absentRondes_->setObjectName("absentRondes");
    absentRondes_->setToolTip(Tr(ctx_, "_TT_J_ABS_RONDES"));
    absentRondes_->installEventFilter(this);
    grid->addWidget(absentRondesLabel_, 1, 0);
    grid->addWidget(absentRondes_, 1, 1, 1, 2);
    extraPts_ = new QLineEdit(divers);
    extraPts_->setObjectName("extraPts");
    grid->addWidget(new QLabel(Tr(ctx_, "_XTRA_POINTS"), divers), 2, 0);
    grid->addWidget(extraPts_, 2, 1);
    grid_->addWidget(divers, 7, 0, 1, 5);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setStyleSheet("color: #b00000; font-weight: bold;");
    grid_->addWidget(status_, 8, 0, 1, 5);
}

void RegistrationDialog::BuildButtons() {
    auto* row = new QHBoxLayout;
    auto* refresh = new QPushButton(Tr(ctx_, "_JOUEUR_RAFRAICHIR"), this);
    refresh->setObjectName("refresh");
    connect(refresh, &QPushButton::clicked, this, [this] { Run([this] { form_.OnRafraichir(); }); });
    save_ = new QPushButton(Tr(ctx_, "_SAVE"), this);
    save_->setObjectName("save");
    connect(save_, &QPushButton::clicked, this, &RegistrationDialog::Save);
    auto* cancel = new QPushButton(Tr(ctx_, "_CANCEL"), this);
    cancel->setObjectName("cancel");
    connect(cancel, &QPushButton::clicked, this, &RegistrationDialog::reject);
    for (QPushButton* button : {refresh, save_, cancel})
        button->setAutoDefault(false);
    row->addWidget(refresh);
    row->addStretch(1);
    row->addWidget(save_);
    row->addWidget(cancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// ---- Between the widgets and the form ----

void RegistrationDialog::ReadWidgets() {
    RegistrationFields& f = form_.fields;
    f.matricule = ToCp1252(matricule_->text());
    f.nom = ToCp1252(nom_->text());
    const QDate date = birth_->date();
    f.birth =
        date == kNoDate ? std::nullopt : std::optional<LocalDate>(LocalDate{date.year(), date.month(), date.day()});
    f.sexe = sex_->checkedId() == 2 ? 2 : 1;
    f.club = club_->currentIndex();
    f.country = country_->currentIndex();
    f.elo = ToCp1252(elo_->text());
    f.titre = title_->currentIndex();
    f.catIndex = category_->currentData().toInt();
    f.matFide = ToCp1252(matFide_->text());
    f.eloFide = ToCp1252(eloFide_->text());
    f.paye = fee_->checkedId() < 0 ? PAYE_OUI : fee_->checkedId();
    f.absent = absent_->isChecked();
    f.forfait = forfait_->isChecked();
    f.handy = handy_->isChecked();
    f.absentRondes = ToCp1252(absentRondes_->text());
    f.extraPts = ToCp1252(extraPts_->text());
}

void RegistrationDialog::ShowFields() {
    showing_ = true;
    const RegistrationFields& f = form_.fields;
    matricule_->setText(FromCp1252(f.matricule));
    nom_->setText(FromCp1252(f.nom));
    birth_->setDate(f.birth ? QDate(f.birth->year, f.birth->month, f.birth->day) : kNoDate);
    sex_->button(f.sexe == 2 ? 2 : 1)->setChecked(true);
    club_->setCurrentIndex(f.club);
    country_->setCurrentIndex(f.country);
    elo_->setText(FromCp1252(f.elo));
    title_->setCurrentIndex(f.titre);
    category_->setCurrentIndex(std::max(0, category_->findData(f.catIndex)));
    matFide_->setText(FromCp1252(f.matFide));
    eloFide_->setText(FromCp1252(f.eloFide));
    if (QAbstractButton* fee = fee_->button(f.paye)) fee->setChecked(true);
    absent_->setChecked(f.absent);
    forfait_->setChecked(f.forfait);
    handy_->setChecked(f.handy);
    absentRondes_->setText(FromCp1252(f.absentRondes));
    extraPts_->setText(FromCp1252(f.extraPts));
    extraPts_->setEnabled(form_.ExtraPointsEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{absent_, forfait_, absentRondes_, absentRondesLabel_})
        w->setVisible(form_.PresenceShown());
    const char* statusKey = AffiliationLabelKey(f.status);
    status_->setText(statusKey ? Tr(ctx_, statusKey) : QString());
    status_->setVisible(statusKey != nullptr);
    save_->setEnabled(form_.SaveEnabled());
    ShowFlag();
    showing_ = false;
}

void RegistrationDialog::ShowFlag() {
    const std::string code = ctx_.countries.CountryCode(country_->currentIndex());
    QPixmap picture;
    if (PlainCode(code)) {
        for (const std::filesystem::path& folder : {ctx_.folders.data, ctx_.folders.installed}) {
            const std::filesystem::path file = folder / "Flags" / (code + ".gif");
            if (std::filesystem::exists(file) && picture.load(FromPath(file.string()))) break;
        }
    }
    flag_->setPixmap(picture);
}

template <typename Action> void RegistrationDialog::Run(Action action) {
    ReadWidgets();
    action();
    ShowFields();
}

// ---- Handlers ----

// A field left for another field of the dialog; leaving the window for a message is not one.
bool RegistrationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !showing_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == matricule_) Run([this] { form_.OnKillFocusMatricule(); });
            if (watched == matFide_) Run([this] { form_.OnKillFocusMatFide(); });
            if (watched == absentRondes_) Run([this] { form_.OnEnKillfocusJRondes(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter never closes: from an id it goes to Save (the look-up runs as the id
// is left), from anywhere else to the next field.
void RegistrationDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (focusWidget() == matricule_ || focusWidget() == matFide_)
        save_->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

// The field's text, not the signal's: the code-page guard may have refused what was typed.
void RegistrationDialog::NameEdited() {
    const std::optional<std::string> name = Utf8ToCp1252(nom_->text().toStdString());
    if (showing_ || !name) return;
    ReadWidgets();
    searchName_ = form_.OnEnChangeJNom(*name);
    if (searchName_) {
        reject();
        return;
    }
    if (FromCp1252(form_.fields.nom) != nom_->text()) ShowFields();
}

void RegistrationDialog::Save() {
    ReadWidgets();
    if (form_.OnSave() == CommandResult::Done) {
        accept();
        return;
    }
    ShowFields();
}

void RegistrationDialog::reject() {
    form_.OnBnClickedCancel();
    QDialog::reject();
}

} // namespace kelo::gui
