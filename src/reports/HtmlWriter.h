#pragma once
// What every part of a page shares while it is written: the tournament, the
// context, the chosen sections, the text written so far (code page 1252) and
// the few facts computed once per page.

#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/HtmlSections.h"
#include "reports/ListTable.h"

namespace kelo {

struct PageRequest {
    HtmlSections sections;
    bool modeEnvoi = false; // written for the result upload
    int round = 0;          // the round of the round pages; 0: the last created one
    ListProvider list;      // the main list in the order asked for
    // CompteurImages: numbers every image the program writes, from page to page,
    // so that ids stay unique; null counts from 0 for this page alone.
    int* compteurImages = nullptr;
};

class HtmlWriter {
  public:
    HtmlWriter(Context& ctx, const Tournament& t, PageRequest request);

    void Add(std::string_view text) { out_ += text; }
    // The hot rows of large pages append their pieces without a format.
    void Add(std::string_view before, std::string_view text, std::string_view after);
    void Add(std::string_view before, int number, std::string_view after);
    void Addf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A translated text, escaped: the language files hold text, not markup.
    [[nodiscard]] std::string Text(std::string_view key) const;
    // Text from the tournament or from a player.
    [[nodiscard]] static std::string Data(std::string_view text);

    [[nodiscard]] Context& ctx() const { return ctx_; }
    [[nodiscard]] const Tournament& t() const { return t_; }
    [[nodiscard]] const TournamentHeader& hdr() const { return t_.hdr; }
    [[nodiscard]] const PageRequest& request() const { return request_; }
    [[nodiscard]] bool On(HtmlCheck c) const { return request_.sections.On(c); }
    [[nodiscard]] bool ModeEnvoi() const { return request_.modeEnvoi; }
    [[nodiscard]] bool TournoiComplet() const { return complete_; }
    // Complete with every round of the tournament created: the final standings.
    [[nodiscard]] bool Final() const { return complete_ && t_.RondesJouees >= t_.hdr.NbRondes; }
    // Everything of a complete tournament goes into an upload.
    [[nodiscard]] bool UploadAll() const { return request_.modeEnvoi && complete_; }
    // The round the round pages stop at (1-based; 0 when no round exists).
    [[nodiscard]] int LastRound() const { return lastRound_; }
    [[nodiscard]] std::string& out() { return out_; }
    // "<a href='#jou_007'>": the link to a player's card.
    void CardLink(int ni);
    // The id of the next image: "my_%06d".
    [[nodiscard]] std::string NextImageId();

  private:
    Context& ctx_;
    const Tournament& t_;
    PageRequest request_;
    bool complete_ = false;
    int lastRound_ = 0;
    int ownCounter_ = 0;
    std::string out_;
};

// The state of a round (1-based) from its entries.
[[nodiscard]] bool RoundHasPairings(const Tournament& t, int round);
[[nodiscard]] bool RoundComplete(const Tournament& t, int round);
[[nodiscard]] bool RoundHasResults(const Tournament& t, int round);
// The date of a round (1-based), empty when the table has none.
[[nodiscard]] std::string RoundDate(const TournamentHeader& h, int round);
// A player's score before a round (1-based), quarter points.
[[nodiscard]] int PointsBefore(const TournamentHeader& h, const JOUEUR& p, int round);

} // namespace kelo

namespace kelo {
// The players by place (by category first when categories are ranked apart).
[[nodiscard]] std::vector<const JOUEUR*> PlayersByPlace(const Tournament& t);
} // namespace kelo
