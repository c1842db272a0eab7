#pragma once
// The selection window: the twenty-four criteria, Execute, Reset and Exit. The
// coupling of boxes, choices and texts is the core's; after every change the
// window shows the whole table again.

#include <array>
#include <vector>

#include <QDialog>

#include "base/Context.h"
#include "base/SelectionCriteria.h"
#include "model/Tournament.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace kelo::gui {

class SelectionWindow final : public QDialog {
    Q_OBJECT
  public:
    SelectionWindow(Context& ctx, Tournament& t, QWidget* parent = nullptr);

    [[nodiscard]] const SelectionCriteria& Form() const { return form_; }

  signals:
    // Executed, reset or closed: the main list shows the players selected, or all again.
    void SelectionChanged();

  protected:
    void reject() override;

  private:
    struct Row {
        QCheckBox* box = nullptr;
        QButtonGroup* choices = nullptr;
        QLineEdit* text = nullptr;
        QLineEdit* upper = nullptr;
    };

    void BuildRow(QGridLayout& grid, SelCriterion c, int line);
    QLineEdit* Field(SelCriterion c, const char* suffix, bool upper);
    void ShowForm();
    void Execute();
    void Reset();

    Context& ctx_;
    Tournament& t_;
    SelectionCriteria form_;
    std::array<Row, kSelectionCriteria> rows_{};
    bool showing_ = false;
};

} // namespace kelo::gui
