#pragma once
// The rating-database search window: the mode, the name and club searches as
// they are typed, the hit list, and a double click taking the player. The
// searches and the taking are the core's DatabaseSearch.

#include <string>
#include <vector>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "players/DatabaseSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace kelo::gui {

class HitListModel;

class DatabaseSearchWindow final : public QDialog {
    Q_OBJECT
  public:
    DatabaseSearchWindow(Context& ctx, Tournament& t, QWidget* parent = nullptr);

    // The registration dialog's "*" shortcut: the name as if typed, searched at once.
    void SearchName(const QString& name);
    [[nodiscard]] QTableView& Hits() const { return *hits_; }
    [[nodiscard]] int HitCount() const;

  signals:
    // A player joined the tournament (his Ni): the main list shows him.
    void PlayerAdded(int ni);

  private:
    void BuildModes(QVBoxLayout& layout);
    void BuildSearches(QVBoxLayout& layout);
    void BuildCsv(QVBoxLayout& layout);
    void ChooseMode(BaseMode mode);
    void ShowMode();
    void NameTyped();
    void ClubTyped();
    void ShowHits(const std::vector<std::string>& hits);
    void Take(int row);
    void BrowseCsv();

    Context& ctx_;
    DatabaseSearch search_;
    HitListModel* model_ = nullptr;
    QLabel* heading_ = nullptr;
    QRadioButton* modes_[3] = {nullptr, nullptr, nullptr};
    QLineEdit* name_ = nullptr;
    QLineEdit* club_ = nullptr;
    QLabel* clubName_ = nullptr;
    QCheckBox* nonAffiliated_ = nullptr;
    QLineEdit* separator_ = nullptr;
    QLineEdit* csvPath_ = nullptr;
    QPushButton* browse_ = nullptr;
    QTableView* hits_ = nullptr;
};

} // namespace kelo::gui
