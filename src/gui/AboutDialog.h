#pragma once
// About Kelo: the version, the languages and the language file in use.

#include <QDialog>

namespace kelo {
class Context;
namespace gui {

class AboutDialog final : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(Context& ctx, QWidget* parent = nullptr);
};

} // namespace gui
} // namespace kelo
