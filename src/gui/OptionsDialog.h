#pragma once
// The program options: language, folders, databases, CSV, UTF-8, score sheets,
// pairing engine. Ok hands every value to the core, which checks and keeps them.

#include <map>
#include <string>

#include <vector>

#include <QDialog>

class QFormLayout;

namespace kelo {
class Context;
namespace gui {

struct OptionField;

class OptionsDialog final : public QDialog {
    Q_OBJECT
  public:
    OptionsDialog(Context& ctx, QWidget* parent = nullptr);
    void accept() override;

  private:
    void AddField(QFormLayout& form, const OptionField& field, const std::string& value);
    [[nodiscard]] std::vector<std::string> KeyValues() const;

    Context& ctx_;
    std::map<std::string, QWidget*> fields_; // by option key
};

} // namespace gui
} // namespace kelo
