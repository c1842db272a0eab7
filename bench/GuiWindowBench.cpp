// The window with 3000 players after 11 rounds: opening the file to a painted
// window, refilling the list after a change, sorting by each column, the
// memory the process holds then, a result entered in the pairing view, and a
// letter typed in the database search window.
// Rendered off screen.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include "DemoDatabases.h"
#include "LargeSwiss.h"
#include "commands/CommandIds.h"
#include "commands/Startup.h"
#include "commands/TournamentFiles.h"
#include "gui/DatabaseSearchWindow.h"
#include "gui/MainWindow.h"
#include "gui/PairingWindow.h"
#include "gui/PlayerListModel.h"
#include "support/TestHome.h"

namespace {

using namespace kelo;

// The resident memory of the process in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct Hall {
    Hall() {
        const EnvLookup env = [](const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "LANG") return "en_GB.UTF-8";
            return std::nullopt;
        };
        StartUp(*home.ctx, env, false);
        Tournament t = bench::LargeSwiss();
        t.TournoiOuvert = 1;
        SaveTournament(*home.ctx, t, file);
    }
    test::TestHome home;
    std::filesystem::path file = home.data() / "Open 3000.kelo";
};

Hall& TheHall() {
    static Hall hall;
    return hall;
}

void BM_OpenToPaintedWindow(benchmark::State& state) {
    Hall& hall = TheHall();
    double megabytes = 0;
    for (auto _ : state) {
        Tournament t;
        gui::MainWindow w(*hall.home.ctx, t);
        w.resize(1400, 800);
        w.FirstUpdate(hall.file.string());
        w.show();
        benchmark::DoNotOptimize(w.grab());
        megabytes = ResidentMegabytes();
    }
    state.counters["resident_MB"] = megabytes;
}
BENCHMARK(BM_OpenToPaintedWindow)->Unit(benchmark::kMillisecond);

struct OpenWindow {
    explicit OpenWindow(Hall& hall) : w(*hall.home.ctx, t) {
        w.resize(1400, 800);
        w.FirstUpdate(hall.file.string());
        w.show();
        QApplication::processEvents();
    }
    Tournament t;
    gui::MainWindow w;
};

void BM_RefillAfterChange(benchmark::State& state) {
    OpenWindow open(TheHall());
    for (auto _ : state) {
        open.t.Modifie = MODIFIE_USER;
        open.w.Refill(open.w.View().ColonneTri());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefillAfterChange)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State& state) {
    OpenWindow open(TheHall());
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        open.w.Model().sort(column - 1, Qt::AscendingOrder);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SortByColumn)->DenseRange(2, 21)->Arg(25)->Unit(benchmark::kMillisecond);

// The pairing view on the last round of the hall (1500 boards): a digit key
// writes the result into both players and the next game is selected and painted.
void BM_ResultKeyAndNextRow(benchmark::State& state) {
    Hall& hall = TheHall();
    Tournament t = bench::LargeSwiss();
    t.TournoiOuvert = 1;
    gui::PairingWindow view(*hall.home.ctx, t);
    view.resize(1400, 800);
    view.show();
    view.findChild<QListWidget*>("roundList")->setCurrentRow(t.RondesJouees - 1);
    QApplication::processEvents();
    const std::size_t games = view.View().Rows().size();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
    for (auto _ : state) {
        if (view.View().Selected() + 1 >= games) {
            state.PauseTiming();
            view.Table().setCurrentIndex(view.Table().model()->index(0, 0));
            state.ResumeTiming();
        }
        QApplication::sendEvent(&view.Table(), &key);
        QApplication::processEvents();
        view.Table().viewport()->repaint();
    }
    state.counters["boards"] = static_cast<double>(games);
}
BENCHMARK(BM_ResultKeyAndNextRow)->Unit(benchmark::kMillisecond);

// The search window over lists of 20 000 national and 50 000 FIDE players:
// the fourth letter of a name typed, the hits listed and painted.
void BM_SearchWindowKeystroke(benchmark::State& state) {
    Hall& hall = TheHall();
    Context& ctx = *hall.home.ctx;
    const demo::DemoLists lists = demo::MakeDemoLists({20'000, 50'000}, {"101", "205", "312", "418"});
    if (!demo::WriteDemoDatabases(lists, hall.home.data()).empty()) {
        state.SkipWithError("the demo lists cannot be written");
        return;
    }
    ctx.config.PlayerPathFile = (hall.home.data() / demo::kNationalFile).string();
    ctx.config.FidePathFile = (hall.home.data() / demo::kFideFile).string();
    ctx.databases.SetPaths(ctx.config.PlayerPathFile, ctx.config.FidePathFile);
    Tournament t;
    gui::DatabaseSearchWindow search(ctx, t);
    search.show();
    QApplication::processEvents();
    auto* field = search.findChild<QLineEdit*>("searchName");
    std::size_t next = 0;
    for (auto _ : state) {
        const QString name = QString::fromStdString(lists.national[next++ * 97 % lists.national.size()].Name);
        field->setText(name.left(3));
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name.mid(3, 1));
        QApplication::sendEvent(field, &letter);
        search.Hits().viewport()->repaint();
    }
}
BENCHMARK(BM_SearchWindowKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
