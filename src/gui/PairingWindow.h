#pragma once
// The pairing view's window: the rounds, the games of the chosen round, result
// entry by buttons and digit keys, the manual swap and the print buttons. Every
// rule is the core's PairingView; the window forwards keys and clicks to it.

#include <vector>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "pairing/PairingView.h"
#include "reports/TextListings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableView;

namespace kelo::gui {

class PairingTableModel;

class PairingWindow final : public QDialog {
    Q_OBJECT
  public:
    PairingWindow(Context& ctx, Tournament& t, QWidget* parent = nullptr);

    [[nodiscard]] PairingView& View() { return view_; }
    [[nodiscard]] QTableView& Table() const { return *table_; }
    [[nodiscard]] PairingTableModel& Model() const { return *model_; }

  signals:
    // OK: the standings were computed again; the main list shows them.
    void StandingsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;

  private:
    QWidget* BuildRounds();
    QWidget* BuildSide();
    QGroupBox* BuildResults(const char* titleKey, const std::vector<std::pair<QString, int>>& buttons);
    QGroupBox* BuildColumnOptions();
    QGroupBox* BuildFormat();
    QGroupBox* BuildPrint();
    QGroupBox* BuildSwap();

    bool HandleKey(int key, const QString& text);
    void EnterResult(int whiteCode);
    void ChooseRound(int line);
    void ShowRows();
    void SelectRow(std::size_t row);
    void LeaveSwapBox(int box);
    void RightClick(const QPoint& at);
    void SwapOk();
    void AfterSwap();
    void ShowMode();
    void Print(ListingKind kind);
    void PrintSheets();

    Context& ctx_;
    Tournament& t_;
    PairingView view_;
    PairingTableModel* model_ = nullptr;
    QListWidget* rounds_ = nullptr;
    QTableView* table_ = nullptr;
    std::vector<QGroupBox*> resultGroups_;
    QCheckBox* showRating_ = nullptr;
    QCheckBox* showRank_ = nullptr;
    QCheckBox* showCountry_ = nullptr;
    QRadioButton* formatTable_ = nullptr;
    QCheckBox* swapCheck_ = nullptr;
    QLineEdit* swapBoxes_[2] = {nullptr, nullptr};
    QLabel* notice_ = nullptr;
};

} // namespace kelo::gui
