#include "GuiFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "commands/Startup.h"

namespace kelo::test {

GuiHome::GuiHome() {
    const EnvLookup env = [](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "LANG") return "en_GB.UTF-8";
        return std::nullopt;
    };
    if (!StartUp(ctx(), env, false)) qFatal("the test's data folder cannot be made");
    ctx().config.PairingEngine = KELO_DUTCH_PATH;
    home.prompter.shown.clear();
}

QString ShownKeys(const TestHome& home) {
    QStringList keys;
    for (const Message& m : home.prompter.shown)
        keys << QString::fromStdString(m.key + ": " + m.text);
    for (const Message& m : home.prompter.asked)
        keys << QString::fromStdString("?" + m.key + ": " + m.text);
    return keys.join(" | ");
}

void WhenModal(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(*modal);
    });
    timer->start();
}

void TypeInto(QWidget& root, const char* name, const QString& text) {
    auto* widget = root.findChild<QWidget*>(name);
    if (widget == nullptr) qFatal("no field named %s", name);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        spin->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->selectAll();
    }
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
}

void Click(QWidget& root, const char* name) {
    auto* button = root.findChild<QAbstractButton*>(name);
    if (button == nullptr) qFatal("no button named %s", name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace kelo::test
