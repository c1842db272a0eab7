#pragma once
// What each table name card shows, and in which order; Preview writes a few
// cards to check the layout, Generate the whole set.

#include <filesystem>
#include <optional>

#include <QDialog>

#include "base/Context.h"
#include "reports/NameCards.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace kelo::gui {

class NameCardsDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit NameCardsDialog(Context& ctx, QWidget* parent = nullptr);

    [[nodiscard]] NameCardOptions Options() const;

  private:
    // An item shown on line 4 or 5 of the card, or not at all.
    struct LineChoice {
        QCheckBox* shown = nullptr;
        QRadioButton* four = nullptr;
        QRadioButton* five = nullptr;
    };
    LineChoice AddLineChoice(QWidget& box, const char* name, const char* label, const char* tip, const char* tip4,
                             const char* tip5);
    QRadioButton* AddRadio(QWidget& box, QButtonGroup& group, const char* name, const char* label, const char* tip);
    [[nodiscard]] static CardLine LineOf(const LineChoice& choice);
    void BrowsePicture();
    void Finish(bool test);

    Context& ctx_;
    QCheckBox* numbering_ = nullptr;
    QCheckBox* image_ = nullptr;
    QLabel* picture_ = nullptr;
    std::optional<std::filesystem::path> chosenPicture_;
    QCheckBox* federation_ = nullptr;
    QRadioButton* flag_ = nullptr;
    QRadioButton* national_ = nullptr;
    QRadioButton* fide_ = nullptr;
    LineChoice rating_;
    LineChoice category_;
    LineChoice club_;
    QComboBox* order_ = nullptr;
    bool test_ = false;
};

// The options, or nullopt when the dialog was left.
[[nodiscard]] std::optional<NameCardOptions> AskNameCardOptions(Context& ctx, QWidget* parent);

} // namespace kelo::gui
