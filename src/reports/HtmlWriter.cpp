#include "reports/HtmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "model/RoundState.h"
#include "reports/HtmlEscape.h"
#include "scoring/Points.h"

namespace kelo {

HtmlWriter::HtmlWriter(Context& ctx, const Tournament& t, PageRequest request)
    : ctx_(ctx), t_(t), request_(std::move(request)) {
    complete_ = t.RondesJouees > 0;
    for (int round = 1; round <= t.RondesJouees && complete_; ++round)
        complete_ = RoundComplete(t, round);
    const int created = t.RondesJouees;
    lastRound_ = request_.round > 0 && request_.round < created ? request_.round : created;
    // A complete page takes about a kilobyte per player and round (summary box,
    // round row, card line): growing the text by doubling would copy it again and again.
    out_.reserve((std::size_t{1} << 16) + t.joueurs.size() * static_cast<std::size_t>(created + 1) * 1200);
}

void HtmlWriter::Addf(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        out_.append(small, static_cast<std::size_t>(length));
    } else {
        const std::size_t at = out_.size();
        out_.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out_.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        out_.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

void HtmlWriter::Add(std::string_view before, std::string_view text, std::string_view after) {
    out_ += before;
    out_ += text;
    out_ += after;
}

void HtmlWriter::Add(std::string_view before, int number, std::string_view after) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Add(before, std::string_view(digits, static_cast<std::size_t>(end - digits)), after);
}

void HtmlWriter::CardLink(int ni) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, ni).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    out_ += "<a href='#jou_";
    if (length < 3) out_.append(3 - length, '0');
    out_.append(digits, length);
    out_ += "'>";
}

std::string HtmlWriter::NextImageId() {
    int& counter = request_.compteurImages ? *request_.compteurImages : ownCounter_;
    char id[16];
    std::snprintf(id, sizeof id, "my_%06d", ++counter);
    return id;
}

std::string HtmlWriter::Text(std::string_view key) const { return HtmlEscape(ctx_.Translate(key)); }
std::string HtmlWriter::Data(std::string_view text) { return HtmlEscape(text); }

bool RoundHasPairings(const Tournament& t, int round) {
    for (const JOUEUR& p : t.joueurs)
        if (const RONDE* e = EntryOf(p, round - 1); e && e->Table != TABLE_NOT_PAIRED) return true;
    return false;
}

// Absences and withdrawals have no result to wait for.
bool RoundComplete(const Tournament& t, int round) {
    for (const JOUEUR& p : t.joueurs) {
        const RONDE* e = EntryOf(p, round - 1);
        if (e && e->Result == RES_NONE && e->Table != TABLE_ABSENT && e->Table != TABLE_FORFEIT) return false;
    }
    return true;
}

bool RoundHasResults(const Tournament& t, int round) { return !RoundHasNoResults(t, round - 1, false); }

std::string RoundDate(const TournamentHeader& h, int round) {
    if (!h.Dates || round < 1 || round > static_cast<int>(h.Dates->size())) return {};
    return (*h.Dates)[static_cast<std::size_t>(round - 1)];
}

int PointsBefore(const TournamentHeader& h, const JOUEUR& p, int round) {
    int points = 0;
    for (int i = 0; i < round - 1 && i < p.NbRound(); ++i)
        points += RoundPoints(h, p, i);
    return points;
}

} // namespace kelo

namespace kelo {
std::vector<const JOUEUR*> PlayersByPlace(const Tournament& t) {
    std::vector<const JOUEUR*> players;
    players.reserve(t.joueurs.size());
    for (const JOUEUR& p : t.joueurs)
        players.push_back(&p);
    const bool byCategory = t.hdr.CatSepares != 0;
    std::stable_sort(players.begin(), players.end(), [byCategory](const JOUEUR* a, const JOUEUR* b) {
        if (byCategory && a->CatIndex != b->CatIndex) return a->CatIndex < b->CatIndex;
        return a->Classement < b->Classement;
    });
    return players;
}
} // namespace kelo
