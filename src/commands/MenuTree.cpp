#include "commands/MenuTree.h"

#include <functional>

#include "commands/CommandIds.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

MenuItem Item(int id, const char* label) { return {id, label, {}}; }
MenuItem Separator() { return {}; }
MenuItem Menu(const char* label, std::vector<MenuItem> items) { return {0, label, std::move(items)}; }

// Calls visit(item, key) for every labelled item below parent, depth first.
void Walk(MenuItem& parent, const std::string& prefix, const std::function<void(MenuItem&, const std::string&)>& visit) {
    unsigned number = 0;
    for (MenuItem& item : parent.items) {
        if (item.separator()) continue;
        const std::string key = prefix + Format(prefix == "_MENU_" ? "%02u" : ".%02u", ++number);
        visit(item, key);
        Walk(item, key, visit);
    }
}

} // namespace

MenuItem MainMenu() {
    using namespace command;
    return Menu("", {
        Menu("Fichier", {Item(NEW, "New"), Item(NEW_AS, "New As"), Item(OPEN, "Open..."), Item(SAVE, "Save"),
                         Item(SAVE_AS, "Save As"), Separator(),
                         Menu("Import", {Item(IMPORT_PAIRTWO, "Import Pairtwo"), Item(IMPORT_CSV, "Import Csv"),
                                         Item(IMPORT_TRF, "Import Trf"), Item(IMPORT_RESULTS, "Import Result"),
                                         Item(IMPORT_PLAYERS_CSV, "Import CSV")}),
                         Menu("Export", {Item(EXPORT_CSV, "Export CSV"), Item(EXPORT_PGN, "PGN"),
                                         Item(EXPORT_JSON, "JSON")}),
                         Separator(), Item(PRINT, "Print"), Separator(), Item(APP_EXIT, "Exit")}),
        Menu("Tournoi", {Item(TOURNAMENT_SETTINGS, "Tournoi"), Item(BERGER_TABLE, "Table Berger"), Separator(),
                         Item(SELECTION, "Selection")}),
        Menu("Joueurs", {Item(PLAYER_ADD, "Ajout"), Item(DATABASE_SEARCH, "Base"), Separator(),
                         Item(MARK_ABSENT, "Absent"), Item(MARK_FORFEIT, "Forfait"), Item(ALL_ABSENT, "All Absent"),
                         Item(ALL_PRESENT, "All Present"), Separator(), Item(MARK_PAID, "Paye"),
                         Item(MARK_FREE, "Gratuit"), Item(ALL_PAID, "All Paye"), Item(ALL_UNPAID, "All Non Paye"),
                         Separator(),
                         Menu("Mise a jour", {Item(UPDATE_AFFILIATION, "Aff"), Item(UPDATE_NATIONAL_RATING, "Elo Nat"),
                                              Item(UPDATE_CLUB, "Club"), Item(UPDATE_NATIONALITY, "Nat"),
                                              Item(UPDATE_ALL, "All")})}),
        Menu("Appariements", {Item(PAIRING, "Pairing"), Item(PAIRING_VIEW, "Appariement")}),
        Menu("Classement", {Item(STANDINGS, "Classement")}),
        Menu("Listes", {Item(LIST_HTML, "HTML"), Item(LIST_TEXT, "TEXTE"), Item(LIST_CSV, "CSV"), Separator(),
                        Menu("Pages", {Item(HTML_STANDINGS, "Norm"), Item(HTML_PAIRINGS_BY_TABLE, "Table"),
                                       Item(HTML_PAIRINGS_ALPHA, "Alpha"), Item(HTML_ROUND_RESULTS, "Ronde"),
                                       Item(HTML_CROSSTABLE, "Gr"), Item(HTML_AMERICAN_GRID, "GriAm"),
                                       Item(HTML_STANDINGS_TABLE, "Tab"), Item(HTML_RESULT_SHEETS, "Feuille de Res")}),
                        Separator(), Item(NAME_CARDS, "Chevalets")}),
        Menu("Federation", {Item(REPORT_FIDE, "ELO Fide"), Item(REPORT_NATIONAL, "ELO NATA"),
                            Item(SEND_RESULTS, "Resultats -> NATA"), Item(UPLOAD_PAGES, "Upload")}),
        Menu("Options", {Item(OPTIONS, "Option"), Item(SHORTCUTS, "Raccourcis"), Item(COLUMNS, "Colonnes"),
                         Separator(), Item(FONT_SET, "Font Set"), Item(FONT_RESET, "Font Reset")}),
        Menu("Aide", {Item(HELP, "Aide"), Item(RELEASES, "Releases"), Item(CHECK_UPDATES, "Mise a jour"), Separator(),
                      Item(APP_ABOUT, "About Kelo..")}),
    });
}

void TranslateMenu(MenuItem& bar, const Translator& translator) {
    Walk(bar, "_MENU_", [&translator](MenuItem& item, const std::string& key) { item.label = translator.Translate(key); });
}

std::vector<std::string> MenuKeys(const MenuItem& bar) {
    MenuItem copy = bar;
    std::vector<std::string> keys;
    Walk(copy, "_MENU_", [&keys](MenuItem&, const std::string& key) { keys.push_back(key); });
    return keys;
}

} // namespace kelo
