#pragma once
// What the window tests share: a started context on a temporary data folder
// (English texts, the shipped engine), and helpers that drive modal dialogs.

#include <functional>
#include <string>

#include <QString>

#include "base/Context.h"
#include "support/TestHome.h"

class QWidget;

namespace kelo::test {

struct GuiHome {
    GuiHome();
    Context& ctx() { return *home.ctx; }
    TestHome home;
};

// Every message key shown, for failure reports.
[[nodiscard]] QString ShownKeys(const TestHome& home);

// Runs act on the next modal window as soon as it is shown; the test's own
// modal call (exec) then returns when act closes it.
void WhenModal(std::function<void(QWidget&)> act);
// Replaces the text of the named line edit or spin box under root, typed key by key.
void TypeInto(QWidget& root, const char* name, const QString& text);
// Clicks the named button (push button, radio or check box) under root.
void Click(QWidget& root, const char* name);

} // namespace kelo::test
