#pragma once
// The six pages of the tournament settings dialog. Each fills its widgets from
// the core's settings form and reads them back into it; the form holds every rule.

#include <array>
#include <vector>

#include <QWidget>

#include "commands/TournamentSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace kelo::gui {

// What every page shares: the context, the tournament and the form.
struct SettingsBinding {
    Context& ctx;
    Tournament& t;
    TournamentSettings& form;
};

class SettingsPage : public QWidget {
    Q_OBJECT
  public:
    SettingsPage(SettingsBinding binding, QWidget* parent) : QWidget(parent), b_(binding) {}
    virtual void Fill() = 0;
    // False when a typed text was refused (the user was told).
    virtual bool Read() = 0;
    // Another page changed the type, the rounds or the dates: what depends on
    // them follows, and what the user typed here stays.
    virtual void FollowForm() {}

  signals:
    // whole: every page was replaced (copied from another tournament).
    void FormChanged(bool whole);

  protected:
    SettingsBinding b_;
};

class GeneralPage final : public SettingsPage {
    Q_OBJECT
  public:
    GeneralPage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override;
    void FollowForm() override;

  private:
    void FillTieBreaks();
    void FillCadences();
    QLineEdit *name_, *organiser_, *logo_, *place_, *arbiter1_, *arbiter2_, *cadenceOther_;
    QDateEdit *start_, *end_;
    QSpinBox* rounds_;
    QComboBox *type_, *cadence_, *federation_;
    QButtonGroup *rate_, *preset_;
    std::array<QComboBox*, kTieBreakSlots> tieBreaks_{};
    QLabel* currentRound_;
};

class OptionsPage final : public SettingsPage {
    Q_OBJECT
  public:
    OptionsPage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override;
    void FollowForm() override;

  private:
    QButtonGroup *rating_, *bye_, *order_, *equal_, *presence_, *exclusion_;
    QSpinBox* firstTable_;
    std::array<QDoubleSpinBox*, 5> points321_{};
    QCheckBox *presenceBye321_, *meetAgain_, *ratingR1_, *absenceHalf_, *forbidden_;
    QLineEdit *absenceCount_, *absenceUntil_, *groups_, *players_;
};

class DatesPage final : public SettingsPage {
    Q_OBJECT
  public:
    DatesPage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override { return true; }
    void FollowForm() override { Fill(); }

  private:
    QListWidget* list_;
    QDateEdit* date_;
};

class CategoriesPage final : public SettingsPage {
    Q_OBJECT
  public:
    CategoriesPage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override;

  private:
    void EnableBoxes();
    QButtonGroup* scheme_;
    QCheckBox* separate_;
    std::array<std::array<QLineEdit*, kCategoryBoxes>, 2> boxes_{};
    QPlainTextEdit* explanation_;
};

class ExtraPointsPage final : public SettingsPage {
    Q_OBJECT
  public:
    ExtraPointsPage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override;

  private:
    std::array<QSpinBox*, kExtraPointBrackets> ratings_{};
    std::array<QDoubleSpinBox*, kExtraPointBrackets> points_{};
    QSpinBox *from_, *to_;
};

class FidePage final : public SettingsPage {
    Q_OBJECT
  public:
    FidePage(SettingsBinding binding, QWidget* parent);
    void Fill() override;
    bool Read() override;

  private:
    QCheckBox* rated_;
    QLineEdit *arbiter1_, *arbiter2_, *email_, *remarks_;
    QLabel *arbiter1Name_, *arbiter2Name_;
    std::array<QLineEdit*, kFideRegistrations> ids_{};
    std::array<QSpinBox*, kFideRegistrations> firsts_{}, lasts_{};
};

} // namespace kelo::gui
