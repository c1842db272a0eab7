#include "gui/PlayerCardWindow.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/Texts.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "scoring/PlayerCard.h"
#include "scoring/Points.h"

namespace kelo::gui {
namespace {

constexpr int kColumns = 13;

// The cells of one line; with the virtual opponents shown, the marks of what the tie-breaks see.
QStringList LineCells(const LigneFiche& l, bool showVirtual) {
    QString score = FromCp1252(FormatPoints(l.opponentScore));
    QString result = FromCp1252(l.result);
    if (showVirtual && l.adjustedScoreDiffers) score += " *";
    if (showVirtual && l.forfeitOrBye) result += QString::fromUtf8(" (½)");
    const bool game = l.opponent > 0;
    return {QString::number(l.round),
            game ? QString::number(l.opponent) : QString(),
            FromCp1252(l.opponentName),
            FromCp1252(l.opponentClub),
            FromCp1252(l.opponentCountry),
            game ? QString::number(l.opponentRating) : QString(),
            game ? score : QString(),
            QString(QChar(l.colour)),
            QString(QChar(l.floatMark)),
            result,
            FromCp1252(FormatPoints(l.runningScore)),
            QString::asprintf("%.2f", l.expected / 100.0),
            QString::asprintf("%+6.2f", l.difference / 100.0).trimmed()};
}

} // namespace

PlayerCardWindow::PlayerCardWindow(Context& ctx, const Tournament& t, std::vector<int> order, int ni, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), order_(std::move(order)) {
    setObjectName("playerCard");
    setWindowTitle(Tr(ctx, "_FICHE"));
    const auto found = std::find(order_.begin(), order_.end(), ni);
    position_ = found == order_.end() ? 0 : static_cast<std::size_t>(found - order_.begin());
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName("cardTitle");
    title_->setStyleSheet("font-weight: bold;");
    layout->addWidget(title_);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("cardLines");
    QStringList headers;
    for (int column = 1; column <= kColumns; ++column)
        headers << Tr(ctx, QString::asprintf("_FICH_COL%02d", column).toStdString());
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(table_, 1);
    totals_ = new QLabel(this);
    totals_->setObjectName("cardTotals");
    layout->addWidget(totals_);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Tr(ctx, "_FICHE_VOIR_VO"), this));
    auto* choice = new QButtonGroup(this);
    virtualYes_ = new QRadioButton(Tr(ctx, "_OUI"), this);
    virtualYes_->setObjectName("virtualYes");
    auto* virtualNo = new QRadioButton(Tr(ctx, "_NON"), this);
    virtualNo->setChecked(true);
    choice->addButton(virtualYes_);
    choice->addButton(virtualNo);
    row->addWidget(virtualYes_);
    row->addWidget(virtualNo);
    connect(virtualYes_, &QRadioButton::toggled, this, &PlayerCardWindow::ShowCard);
    row->addStretch(1);
    auto* previous = new QPushButton(Tr(ctx, "_PRECEDENT"), this);
    previous->setObjectName("previous");
    auto* next = new QPushButton(Tr(ctx, "_SUIVANT"), this);
    next->setObjectName("next");
    connect(previous, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(next, &QPushButton::clicked, this, [this] { Move(1); });
    row->addWidget(previous);
    row->addWidget(next);
    layout->addLayout(row);
    ShowCard();
    resize(980, 420);
}

void PlayerCardWindow::Move(int step) {
    if (order_.empty()) return;
    const long last = static_cast<long>(order_.size()) - 1;
    position_ = static_cast<std::size_t>(std::clamp(static_cast<long>(position_) + step, 0L, last));
    ShowCard();
}

// "Place:3 - (Rank:5) - 12:Name GM. Rating:1850 FIDE rating:1840"
QString PlayerCardWindow::Title() const {
    const JOUEUR* p = t_.joueurs.FindNodeByNi(Shown());
    if (!p) return {};
    const std::string title = *TitleText(p->Titre) ? std::string(" ") + TitleText(p->Titre) : std::string();
    return FromCp1252(Format("%s:%d - (%s:%d) - %d:%s%s. %s:%d %s:%d", ctx_.Translate("_CLASSEMENT").c_str(),
                             p->Classement, ctx_.Translate("_RANK").c_str(), p->Ranking, p->Ni, p->Nom.c_str(),
                             title.c_str(), ctx_.Translate("_ELO").c_str(), p->Elo, ctx_.Translate("_ELO_FIDE").c_str(),
                             p->EloFide));
}

void PlayerCardWindow::ShowCard() {
    const JOUEUR* p = t_.joueurs.FindNodeByNi(Shown());
    table_->setRowCount(0);
    title_->setText(Title());
    if (!p) return;
    const PlayerCard card(t_, ctx_.translator);
    const std::vector<LigneFiche> lines = card.CardLines(*p);
    table_->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const QStringList cells = LineCells(lines[row], virtualYes_->isChecked());
        for (int column = 0; column < kColumns; ++column)
            table_->setItem(static_cast<int>(row), column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
    const CardTotals totals = card.Totals(*p, lines);
    totals_->setText(QString("%1: %2    %3: %4  %5")
                         .arg(Tr(ctx_, "_ARO"))
                         .arg(totals.aro, 4, 10, QChar('0'))
                         .arg(Tr(ctx_, "_TOTAL"))
                         .arg(QString::asprintf("%.2f", totals.expectedSum / 100.0))
                         .arg(QString::asprintf("%+6.2f", totals.differenceSum / 100.0).trimmed()));
}

} // namespace kelo::gui
