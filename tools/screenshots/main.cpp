// kelo-screenshots FOLDER: pictures of the window with a forty-player tournament,
// each settings page and each dialog, rendered off screen, as PNG files in FOLDER.

#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

#include "DemoDatabases.h"
#include "DemoTournament.h"
#include "base/Clock.h"
#include "commands/CommandIds.h"
#include "commands/Startup.h"
#include "commands/TournamentFiles.h"
#include "commands/FederationUploads.h"
#include "gui/AboutDialog.h"
#include "gui/ColumnsDialog.h"
#include "gui/DatabaseSearchWindow.h"
#include "gui/ForbiddenPairsWindow.h"
#include "gui/InformationDialog.h"
#include "gui/InitialOrderDialogs.h"
#include "gui/MainWindow.h"
#include "gui/NameCardsDialog.h"
#include "gui/OptionsDialog.h"
#include "gui/PairingWindow.h"
#include "gui/PgnDialog.h"
#include "gui/PlayerCardWindow.h"
#include "gui/RegistrationDialog.h"
#include "gui/SelectionWindow.h"
#include "gui/SettingsDialog.h"
#include "gui/SendReportDialog.h"
#include "gui/ShortcutsDialog.h"
#include "gui/UpdateDialog.h"
#include "gui/UploadSettingsDialog.h"

namespace fs = std::filesystem;
using namespace kelo;

namespace {

// Messages go to standard error: nobody is there to click them away.
class LoggingPrompter final : public Prompter {
  public:
    void Show(const Message& m) override { std::fprintf(stderr, "%s: %s\n", m.key.c_str(), m.text.c_str()); }
    Answer Ask(const Message& m, Buttons) override {
        Show(m);
        return Answer::Yes;
    }
    std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return std::nullopt; }
    bool OpenInBrowser(const std::string&) override { return true; }
};

bool Save(QWidget& widget, const fs::path& file) {
    widget.show();
    QApplication::processEvents();
    const bool saved = widget.grab().save(QString::fromStdString(file.string()));
    std::printf("%s\n", file.c_str());
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelo-screenshots FOLDER\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    const fs::path home = out / "data";
    fs::remove_all(home);
    const EnvLookup env = [&home, process = ProcessEnvironment()](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "KELO_HOME") return home.string();
        return process(name);
    };
    LoggingPrompter prompter;
    SystemClock clock;
    Context ctx(ResolveFolders(env), prompter, clock, static_cast<int>(::getpid()), 7u);
    if (!StartUp(ctx, env, false)) return 1;
    ctx.config.PairingEngine = KELO_DUTCH_PATH;
    Tournament demo;
    if (!demo::MakeDemoTournament(ctx, demo, 40, 4)) return 1;
    const fs::path file = ctx.TournamentsFolder() / "Open de Printemps.kelo";
    fs::create_directories(file.parent_path());
    if (!SaveTournament(ctx, demo, file)) return 1;

    Tournament t;
    gui::MainWindow window(ctx, t);
    window.resize(1400, 820);
    window.FirstUpdate(file.string());
    bool saved = Save(window, out / "main-window.png");

    gui::SettingsDialog settings(ctx, t, TournamentSettings(ctx, t.hdr), false);
    const char* pages[] = {"general", "options", "dates", "categories", "extra-points", "fide"};
    for (int page = 0; page < settings.Tabs().count(); ++page) {
        settings.Tabs().setCurrentIndex(page);
        saved &= Save(settings, out / ("settings-" + std::to_string(page + 1) + "-" + pages[page] + ".png"));
    }
    gui::OptionsDialog options(ctx);
    saved &= Save(options, out / "options.png");
    gui::AboutDialog about(ctx);
    saved &= Save(about, out / "about.png");
    gui::ShortcutsDialog shortcuts(ctx, window.ShortcutEntries());
    saved &= Save(shortcuts, out / "shortcuts.png");
    gui::ColumnsDialog columns(ctx, window.View(), window.List());
    saved &= Save(columns, out / "columns.png");
    gui::PgnDialog pgn(ctx, t);
    saved &= Save(pgn, out / "pgn-export.png");
    gui::NameCardsDialog cards(ctx);
    saved &= Save(cards, out / "name-cards.png");
    gui::PairingWindow pairing(ctx, t);
    saved &= Save(pairing, out / "pairing-view.png");

    // The registration and search windows over demo rating lists.
    const demo::DemoLists lists = demo::MakeDemoLists({200, 300}, {"101", "205", "312", "418"});
    if (!demo::WriteDemoDatabases(lists, home).empty()) return 1;
    ctx.config.PlayerPathFile = (home / demo::kNationalFile).string();
    ctx.config.FidePathFile = (home / demo::kFideFile).string();
    ctx.databases.SetPaths(ctx.config.PlayerPathFile, ctx.config.FidePathFile);
    const demo::NationalRow& newcomer = lists.national.back();
    RegistrationForm form(ctx, t);
    form.fields.matricule = std::to_string(newcomer.IdNumber);
    form.ReadMatriculeIntoDialog();
    gui::RegistrationDialog registration(ctx, t, std::move(form));
    saved &= Save(registration, out / "registration.png");
    gui::DatabaseSearchWindow search(ctx, t);
    search.SearchName(QString::fromStdString(newcomer.Name).left(4));
    saved &= Save(search, out / "database-search.png");

    gui::SelectionWindow selection(ctx, t);
    saved &= Save(selection, out / "selection.png");
    ManualOrderForm order(t);
    for (std::size_t row = 0; row < 5; ++row)
        order.ClickRank(row);
    gui::ManualOrderWindow manual(ctx, t, order);
    saved &= Save(manual, out / "manual-order.png");
    t.hdr.Exclusions = 0;
    t.hdr.ExclValues = "1,2,3:7,8";
    gui::ForbiddenPairsWindow forbidden(ctx, t);
    saved &= Save(forbidden, out / "forbidden-pairs.png");
    std::vector<int> players;
    for (const JOUEUR& p : t.joueurs)
        players.push_back(p.Ni);
    gui::PlayerCardWindow card(ctx, t, players, players.front());
    saved &= Save(card, out / "player-card.png");
    gui::InformationDialog information(
        ctx, Message{"_CSV_MAUVAIS_FICHIER",
                     "Line  Field                    National ID\r\n3     Rating                   10983"});
    saved &= Save(information, out / "information.png");

    ctx.config.FideEmail = "arbiter@club.example";
    if (auto sending = ReportSending::Open(ctx, t, ReportKind::National)) {
        gui::SendReportDialog send(ctx, std::move(*sending));
        saved &= Save(send, out / "send-report.png");
    }
    gui::UploadSettingsDialog upload(ctx, QString::fromStdString(ProposedUploadPage(ctx, t).string()));
    saved &= Save(upload, out / "upload-settings.png");
    const std::vector<UpdateOffer> offers{
        {UpdateItem::Clubs, {"Kelo.Clubs.ini", "2026-12-01 10:00", 48213, ""}, ctx.folders.DataFile("Kelo.Clubs.ini")},
        {UpdateItem::FideBase, {"fide.sqlite.zip", "2026-12-01 10:00", 31457280, ""}, {}, true}};
    gui::UpdateDialog update(ctx, offers);
    saved &= Save(update, out / "update.png");
    return saved ? 0 : 1;
}
