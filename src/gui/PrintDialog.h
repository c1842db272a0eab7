#pragma once
// The print command: which listings, for which round and boards, then the
// system's print dialog. The checks are the core's; the printing is print/'s.

#include <vector>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/TextListings.h"

class QCheckBox;
class QLineEdit;

namespace kelo::gui {

class PrintDialog final : public QDialog {
    Q_OBJECT
  public:
    PrintDialog(Context& ctx, Tournament& t, QWidget* parent = nullptr);

    [[nodiscard]] std::vector<ListingKind> Chosen() const;

  protected:
    void accept() override;

  private:
    Context& ctx_;
    Tournament& t_;
    std::vector<std::pair<ListingKind, QCheckBox*>> boxes_;
    QLineEdit* round_ = nullptr;
    QLineEdit* tables_ = nullptr;
};

} // namespace kelo::gui
