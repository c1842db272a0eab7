#include "gui/NameCardsDialog.h"

#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/Texts.h"

namespace kelo::gui {
namespace {

QCheckBox* Check(Context& ctx, QWidget& parent, const char* name, const char* label, const char* tip) {
    auto* box = new QCheckBox(Tr(ctx, label), &parent);
    box->setObjectName(name);
    box->setToolTip(Tr(ctx, tip));
    return box;
}

// A row of the grid: the item's check, then its choices in the columns after it.
void AddRow(QGridLayout& grid, QWidget* check, std::initializer_list<QWidget*> choices) {
    const int row = grid.rowCount();
    if (check != nullptr) grid.addWidget(check, row, 0, Qt::AlignLeft);
    int column = 1;
    for (QWidget* choice : choices)
        grid.addWidget(choice, row, column++);
}

} // namespace

NameCardsDialog::NameCardsDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("nameCardsDialog");
    setWindowTitle(Tr(ctx, "_CH_DIALOGUE"));
    auto* layout = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    numbering_ = Check(ctx, *this, "numbering", "_CH_TITRE", "_TT_CH_NUMEROTATION");
    grid->addWidget(numbering_, 0, 0, 1, 4);

    image_ = Check(ctx, *this, "image", "_CH_UTILISER_IMAGE", "_TT_CH_IMAGE_CHECK");
    auto* browse = new QPushButton(Tr(ctx, "_CH_CHERCHER"), this);
    browse->setObjectName("browse");
    picture_ = new QLabel(this);
    picture_->setObjectName("picture");
    connect(browse, &QPushButton::clicked, this, &NameCardsDialog::BrowsePicture);
    AddRow(*grid, image_, {browse, picture_});

    federation_ = Check(ctx, *this, "federation", "_CH_FEDERATION", "_TT_CH_FEDE_CHECK");
    auto* federationGroup = new QButtonGroup(this);
    QRadioButton* letters =
        AddRadio(*this, *federationGroup, "letters", "_CH_FEDERATION_LETTRES", "_TT_CH_FEDE_LETTRES");
    flag_ = AddRadio(*this, *federationGroup, "flag", "_CH_FEDERATION_DRAPEAU", "_TT_CH_FEDE_DRAPEAU");
    letters->setChecked(true);
    AddRow(*grid, federation_, {letters, flag_});

    rating_ = AddLineChoice(*this, "rating", "_CH_ELO", "_TT_CH_ELO_CHECK", "_TT_CH_ELO_4", "_TT_CH_ELO_5");
    AddRow(*grid, rating_.shown, {rating_.four, rating_.five});
    auto* ratingGroup = new QButtonGroup(this);
    QRadioButton* used = AddRadio(*this, *ratingGroup, "ratingUsed", "_CH_ELO_USE", "_TT_CH_ELO_USE");
    national_ = AddRadio(*this, *ratingGroup, "ratingNational", "_CH_ELO_NAT", "_TT_CH_ELO_NAT");
    fide_ = AddRadio(*this, *ratingGroup, "ratingFide", "_CH_ELO_FID", "_TT_CH_ELO_FID");
    used->setChecked(true);
    AddRow(*grid, nullptr, {used, national_, fide_});

    category_ = AddLineChoice(*this, "category", "_CH_CATEGORIE", "_TT_CH_CAT_CHECK", "_TT_CH_CAT_4", "_TT_CH_CAT_5");
    AddRow(*grid, category_.shown, {category_.four, category_.five});
    club_ = AddLineChoice(*this, "club", "_CH_CERCLE", "_TT_CH_CERCLE_CHECK", "_TT_CH_CERCLE_4", "_TT_CH_CERCLE_5");
    AddRow(*grid, club_.shown, {club_.four, club_.five});

    order_ = new QComboBox(this);
    order_->setObjectName("order");
    order_->addItem(Tr(ctx, "_CH_ORDRE_NOM"), static_cast<int>(NameCardOptions::Order::Name));
    order_->addItem(Tr(ctx, "_CH_ORDRE_PLACE"), static_cast<int>(NameCardOptions::Order::Place));
    order_->addItem(Tr(ctx, "_CH_ORDRE_NUMERO"), static_cast<int>(NameCardOptions::Order::Number));
    auto* orderForm = new QFormLayout;
    orderForm->addRow(Tr(ctx, "_CH_ORDRE"), order_);
    layout->addLayout(orderForm);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* test = buttons->addButton(Tr(ctx, "_CH_TESTER"), QDialogButtonBox::ActionRole);
    test->setObjectName("test");
    test->setToolTip(Tr(ctx, "_TT_CH_TESTER"));
    QPushButton* generate = buttons->addButton(Tr(ctx, "_CH_GENERER"), QDialogButtonBox::AcceptRole);
    generate->setObjectName("generate");
    generate->setDefault(true);
    connect(test, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(generate, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QRadioButton* NameCardsDialog::AddRadio(QWidget& box, QButtonGroup& group, const char* name, const char* label,
                                        const char* tip) {
    auto* radio = new QRadioButton(Tr(ctx_, label), &box);
    radio->setObjectName(name);
    radio->setToolTip(Tr(ctx_, tip));
    group.addButton(radio);
    return radio;
}

NameCardsDialog::LineChoice NameCardsDialog::AddLineChoice(QWidget& box, const char* name, const char* label,
                                                           const char* tip, const char* tip4, const char* tip5) {
    auto* group = new QButtonGroup(this);
    const QByteArray base(name);
    LineChoice choice{Check(ctx_, box, name, label, tip), nullptr, nullptr};
    choice.four = AddRadio(box, *group, (base + "4").constData(), "_CH_LIGNE_4", tip4);
    choice.five = AddRadio(box, *group, (base + "5").constData(), "_CH_LIGNE_5", tip5);
    choice.four->setChecked(true);
    return choice;
}

CardLine NameCardsDialog::LineOf(const LineChoice& choice) {
    if (!choice.shown->isChecked()) return CardLine::Off;
    return choice.four->isChecked() ? CardLine::Four : CardLine::Five;
}

void NameCardsDialog::BrowsePicture() {
    const auto chosen = ctx_.prompter.ChooseOpenFile(
        {ctx_.TournamentsFolder().string(), {}, "Img Files (jpg,png,bmp,gif)", "*.jpg;*.png;*.bmp;*.gif"});
    if (!chosen || chosen->empty()) return;
    chosenPicture_ = std::filesystem::path(*chosen);
    picture_->setText(FromPath(chosenPicture_->filename().string()));
    image_->setChecked(true);
}

void NameCardsDialog::Finish(bool test) {
    test_ = test;
    accept();
}

NameCardOptions NameCardsDialog::Options() const {
    using O = NameCardOptions;
    NameCardOptions o;
    o.numbering = numbering_->isChecked();
    if (image_->isChecked()) o.image = chosenPicture_;
    if (federation_->isChecked()) o.federation = flag_->isChecked() ? O::Federation::Flag : O::Federation::Letters;
    o.rating = national_->isChecked() ? O::Rating::National : fide_->isChecked() ? O::Rating::Fide : O::Rating::Used;
    o.ratingLine = LineOf(rating_);
    o.categoryLine = LineOf(category_);
    o.clubLine = LineOf(club_);
    o.order = static_cast<O::Order>(order_->currentData().toInt());
    o.test = test_;
    return o;
}

std::optional<NameCardOptions> AskNameCardOptions(Context& ctx, QWidget* parent) {
    NameCardsDialog dialog(ctx, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Options();
}

} // namespace kelo::gui
