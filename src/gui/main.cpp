#include <random>
#include <unistd.h>

#include <QApplication>
#include <QStringList>

#include "base/Clock.h"
#include "commands/CommandIds.h"
#include "commands/Startup.h"
#include "gui/InformationDialog.h"
#include "gui/MainWindow.h"
#include "gui/QtPrompter.h"
#include "gui/Texts.h"

// kelo [FILE]: the window; a tournament named on the command line is opened
// at once (a ".kbak" in backup mode).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelo");
    kelo::gui::QtPrompter prompter;
    kelo::SystemClock clock;
    const kelo::EnvLookup env = kelo::ProcessEnvironment();
    kelo::Context ctx(kelo::ResolveFolders(env), prompter, clock, static_cast<int>(::getpid()), std::random_device{}());
    if (!kelo::StartUp(ctx, env, true)) return 1;
    kelo::Tournament t;
    kelo::gui::MainWindow window(ctx, t);
    prompter.SetParent(&window);
    prompter.SetReportViewer(
        [&ctx, &window](const kelo::Message& report) { kelo::gui::InformationDialog(ctx, report, &window).exec(); });
    const QStringList args = QApplication::arguments();
    std::optional<std::string> file;
    if (args.size() > 1) file = kelo::gui::ToPath(args.at(1));
    window.FirstUpdate(file);
    window.show();
    window.StartConnectionCheck();
    // Missing folders or databases were told at start-up: the options come next.
    if (ctx.config.optionsIncomplete) window.RunCommand(kelo::command::OPTIONS);
    return QApplication::exec();
}
