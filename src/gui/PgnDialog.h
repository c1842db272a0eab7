#pragma once
// The PGN export's round and boards; its Ok button runs the core's checks and
// stays open on a refusal.

#include <optional>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/PgnExport.h"

class QLineEdit;
class QSpinBox;

namespace kelo::gui {

class PgnDialog final : public QDialog {
    Q_OBJECT
  public:
    PgnDialog(Context& ctx, const Tournament& t, QWidget* parent = nullptr);

    [[nodiscard]] PgnRequest Request() const;

  protected:
    void accept() override;

  private:
    Context& ctx_;
    const Tournament& t_;
    QSpinBox* round_ = nullptr;
    QLineEdit* tables_ = nullptr;
};

// The request, or nullopt when the dialog was left.
[[nodiscard]] std::optional<PgnRequest> AskPgnRequest(Context& ctx, const Tournament& t, QWidget* parent);

} // namespace kelo::gui
