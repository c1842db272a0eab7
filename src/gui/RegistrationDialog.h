#pragma once
// The registration dialog: one player, new or edited. Every check, look-up and
// question is the core's RegistrationForm; the dialog shows its fields, hands
// them back before each action and shows them again after it.

#include <optional>
#include <string>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "players/Registration.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelo::gui {

class RegistrationDialog final : public QDialog {
    Q_OBJECT
  public:
    RegistrationDialog(Context& ctx, Tournament& t, RegistrationForm form, QWidget* parent = nullptr);

    [[nodiscard]] const RegistrationForm& Form() const { return form_; }
    // The name typed with "*": the search window takes over with it.
    [[nodiscard]] const std::optional<std::string>& SearchName() const { return searchName_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void BuildPlayer();
    void BuildRatings();
    void BuildPresence();
    void BuildButtons();
    QLineEdit* Edit(const char* name, const char* labelKey, int row, int column);
    QComboBox* Combo(const char* name, const char* labelKey, int row, int column);

    void ReadWidgets();
    void ShowFields();
    void ShowFlag();
    void NameEdited();
    void Save();
    template <typename Action> void Run(Action action);

    Context& ctx_;
    Tournament& t_;
    RegistrationForm form_;
    std::optional<std::string> searchName_;
    bool showing_ = false; // the widgets are being filled from the form
    QGridLayout* grid_ = nullptr;
    QLineEdit* matricule_ = nullptr;
    QLineEdit* nom_ = nullptr;
    QDateEdit* birth_ = nullptr;
    QButtonGroup* sex_ = nullptr;
    QComboBox* club_ = nullptr;
    QComboBox* country_ = nullptr;
    QLabel* flag_ = nullptr;
    QLineEdit* elo_ = nullptr;
    QComboBox* title_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* matFide_ = nullptr;
    QLineEdit* eloFide_ = nullptr;
    QButtonGroup* fee_ = nullptr;
    QCheckBox* absent_ = nullptr;
    QCheckBox* forfait_ = nullptr;
    QCheckBox* handy_ = nullptr;
    QLineEdit* absentRondes_ = nullptr;
    QLabel* absentRondesLabel_ = nullptr;
    QLineEdit* extraPts_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace kelo::gui
