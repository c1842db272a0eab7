#pragma once
// Table name cards: one folded card a player, an upside-down and a normal copy of
// the same text, on a page built from two templates the organiser may edit.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Which of the card's two lower lines (4 or 5) shows an item; Off leaves it out.
enum class CardLine { Off, Four, Five };

struct NameCardOptions {
    enum class Federation { Off, Letters, Flag };
    enum class Rating { Used, National, Fide };
    enum class Order { Name, Place, Number };

    bool numbering = false;
    std::optional<std::filesystem::path> image; // a picture shown on every card
    Federation federation = Federation::Off;
    Rating rating = Rating::Used;
    CardLine ratingLine = CardLine::Off;
    CardLine categoryLine = CardLine::Off;
    CardLine clubLine = CardLine::Off;
    Order order = Order::Name;
    bool test = false; // a few cards only, to check the layout
};

inline constexpr const char* kCardHeadTemplate = "kelo.chevalets.head.txt";
inline constexpr const char* kCardBodyTemplate = "kelo.chevalets.body.txt";

// The page from the two templates' texts; nullopt after telling the user that the body lacks a marker.
[[nodiscard]] std::optional<std::string> NameCardsPage(Context& ctx, const Tournament& t,
                                                       const NameCardOptions& options, const std::string& head,
                                                       const std::string& body);
// The card of one player, numbered, before it is written twice.
[[nodiscard]] std::string CardText(const Tournament& t, const JOUEUR& p, int number, const NameCardOptions& options);
// The players in the order chosen, cut to the sample for a test.
[[nodiscard]] std::vector<const JOUEUR*> CardPlayers(const Tournament& t, const NameCardOptions& options);
// The tournament name without its extension, spaces as "_", with ".html".
[[nodiscard]] std::string NameCardsFileName(const Tournament& t);

// Checks, templates, page (in the HTML folder unless a path is given), then shown
// in the browser: its path, or nullopt once the user has been told why not.
std::optional<std::filesystem::path> WriteNameCards(Context& ctx, Tournament& t, const NameCardOptions& options,
                                                    const std::optional<std::filesystem::path>& out);

} // namespace kelo
