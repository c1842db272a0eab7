#pragma once
// The player card: one line per round with the opponent, the running score and
// the rating expectation of each game, the totals, and the previous and next
// players of the list. The lines are the core's PlayerCard.

#include <vector>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"

class QLabel;
class QRadioButton;
class QTableWidget;

namespace kelo::gui {

class PlayerCardWindow final : public QDialog {
    Q_OBJECT
  public:
    // order: the players' numbers in the list's order; ni: the one shown first.
    PlayerCardWindow(Context& ctx, const Tournament& t, std::vector<int> order, int ni, QWidget* parent = nullptr);

    [[nodiscard]] int Shown() const { return order_.empty() ? 0 : order_[position_]; }
    [[nodiscard]] QTableWidget& Table() const { return *table_; }
    [[nodiscard]] QString Title() const;

  private:
    void Move(int step);
    void ShowCard();

    Context& ctx_;
    const Tournament& t_;
    std::vector<int> order_;
    std::size_t position_ = 0;
    QLabel* title_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    QRadioButton* virtualYes_ = nullptr;
};

} // namespace kelo::gui
