#include "reports/PgnExport.h"

#include <algorithm>
#include <charconv>

#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "reports/ReportFile.h"
#include "reports/TrfText.h"

namespace kelo {
namespace {

std::optional<int> Board(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

bool IsSpecialTable(int table) { return table == TABLE_BYE || table == TABLE_FORFEIT || table == TABLE_ABSENT; }

std::string ResultTag(std::string_view shown) {
    shown = Trim(shown);
    if (shown == "1-0" || shown == "0-1") return std::string(shown);
    return shown == "\xBD-\xBD" ? "1/2-1/2" : "*";
}

std::string Tag(const char* name, std::string_view value) {
    return std::string("[") + name + " \"" + PgnTagValue(value) + "\"]\n";
}

std::string Game(const Tournament& t, int round, int board, const PairingRow& row) {
    const std::string roundDate = PgnDate(RoundDateText(t.hdr, round));
    std::string out = Tag("Event", t.hdr.Tournoi) + Tag("Site", t.hdr.Lieu) + Tag("Date", PgnDate(t.hdr.DateDebut));
    out += Tag("Round", Format("%d.%d", round, board));
    out += Tag("White", row.white.Nom) + Tag("Black", row.black.Nom) + Tag("Result", ResultTag(row.result));
    out += Tag("Eco", "A00");
    out += Tag("WhiteElo", Format("%04d", row.white.Rating)) + Tag("BlackElo", Format("%04d", row.black.Rating));
    out += Tag("PlyCount", "0") + Tag("EventDate", roundDate) + Tag("SourceDate", roundDate);
    out += Tag("WhiteTeam", t.joueurs.FindByNi(row.white.Ni).Club) +
           Tag("BlackTeam", t.joueurs.FindByNi(row.black.Ni).Club);
    return out + "\n*\n\n";
}

} // namespace

std::optional<BoardList> BoardList::Parse(std::string_view text) {
    BoardList list;
    if (Trim(text).empty()) return list;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",;", start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        const std::size_t dash = piece.find('-');
        const auto first = Board(piece.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : Board(piece.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        list.ranges_.emplace_back(*first, *last);
        start = end + 1;
    }
    return list;
}

bool BoardList::Contains(int board) const {
    return ranges_.empty() || std::any_of(ranges_.begin(), ranges_.end(),
                                          [board](const auto& r) { return board >= r.first && board <= r.second; });
}

std::string PgnTagValue(std::string_view text) {
    std::string value;
    for (char c : OneLine(text)) {
        if (c == '\\' || c == '"') value += '\\';
        value += c;
    }
    return value;
}

std::string PgnDate(std::string_view d) {
    const auto part = [d](std::size_t from, std::size_t count) {
        return from < d.size() ? std::string(d.substr(from, count)) : std::string();
    };
    return part(6, 4) + "." + part(3, 2) + "." + part(0, 2);
}

std::string PgnRoundText(const Context& ctx, const Tournament& t, int round, const BoardList& boards) {
    std::string out;
    int board = 0;
    for (const PairingRow& row : PairingRows(ctx, t, round)) {
        ++board; // skipped rows keep their number
        if (IsSpecialTable(row.table) || !row.IsGame() || !boards.Contains(row.table)) continue;
        out += Game(t, round, board, row);
    }
    return out;
}

std::string PgnFileName(const Tournament& t, std::optional<int> round) {
    const std::string base = CleanFileName(ExportFileName(t.hdr.Tournoi, ""));
    return round ? Format("%s_R%02d.pgn", base.c_str(), *round) : base + ".pgn";
}

bool CheckPgnRequest(Context& ctx, const Tournament& t, const PgnRequest& request) {
    if (request.round && (*request.round < 1 || *request.round > t.RondesJouees)) {
        ctx.Tell("_QUELLE_CHOISIR",
                 Format("%s %d", ctx.Translate("_QUELLE_CHOISIR").c_str(), static_cast<int>(t.RondesJouees)),
                 Icon::Warning);
        return false;
    }
    if (!BoardList::Parse(request.boards)) {
        ctx.Tell("_QUELLES_TABLES_CHOISIR", Icon::Warning);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> WritePgnExport(Context& ctx, const Tournament& t, const PgnRequest& request,
                                                    const std::optional<std::filesystem::path>& out) {
    if (!CheckReportable(ctx, t) || !CheckPgnRequest(ctx, t, request)) return std::nullopt;
    const auto boards = BoardList::Parse(request.boards);
    std::string text;
    for (int r = request.round.value_or(1); r <= request.round.value_or(t.RondesJouees); ++r)
        text += PgnRoundText(ctx, t, r, *boards);
    return WriteReportFile(ctx, out.value_or(ctx.TournamentsFolder() / Cp1252ToUtf8(PgnFileName(t, request.round))),
                           text);
}

} // namespace kelo
