#pragma once
// Player registration: the registration form (the dialog's controls as values,
// filled from a player, from the rating databases or by hand) and its Save,
// the admission checks, deletion and the tables of handicapped players.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "base/CommandResult.h"
#include "model/TextUtil.h"
#include "model/Tournament.h"
#include "base/RatingDatabase.h"

namespace kelo {

enum class RegistrationMode { NewPlayer, Edit };

// The status label beside the player; hidden for an affiliated player.
enum class AffiliationLabel { Hidden, LicenceG, NotAffiliated };
// Its translation key; null when hidden.
[[nodiscard]] const char* AffiliationLabelKey(AffiliationLabel label);

// What a look-up did to the form.
enum class LookupResult {
    Nothing,  // no id to look up
    Taken,    // the player found filled the form
    NotFound, // not found, or a database error: told; the typed id stays
    Refused,  // deceased, declined or already registered: told
};

// The controls of the dialog. Texts are code page 1252; edits hold what was typed.
struct RegistrationFields {
    std::string matricule; // national id
    std::string nom;
    std::optional<LocalDate> birth; // the date picker; empty until a date is set
    int sexe = 1;                   // 1 M, 2 F (Sexe)
    int club = -1;                  // position in ctx.clubs, -1 none
    int country = -1;               // position in ctx.countries, -1 none
    std::string elo;
    int titre = -1;   // position in the title list (Titre), -1 none
    int catIndex = 0; // code of the chosen line of CategoryChoices, 0 for "---"
    std::string matFide;
    std::string eloFide;
    int paye = PAYE_OUI;
    bool absent = false;
    bool forfait = false;
    bool handy = false;
    std::string absentRondes;
    std::string extraPts; // points, "1.5"
    AffiliationLabel status = AffiliationLabel::Hidden;
};

// The registration dialog without its window. It lives while the dialog is
// open; the context and the tournament must outlive it.
class RegistrationForm {
  public:
    // New-player mode: a fresh dialog.
    RegistrationForm(Context& ctx, Tournament& t);
    // Edit mode on player ni; nullopt, after telling, when there is none.
    static std::optional<RegistrationForm> Edit(Context& ctx, Tournament& t, int ni);

    RegistrationFields fields;

    [[nodiscard]] RegistrationMode Mode() const { return mode_; }
    // JoueurCourant: the player being edited; after Save, the player stored.
    [[nodiscard]] const JOUEUR& Current() const { return current_; }
    // False after a round robin refused the newcomer, until Cancel.
    [[nodiscard]] bool SaveEnabled() const { return saveEnabled_; }
    // Absent, FF and the absence rounds: not offered in round robins.
    [[nodiscard]] bool PresenceShown() const;
    [[nodiscard]] bool ExtraPointsEnabled() const;

    void SetFromJOUEUR(const JOUEUR& p);
    void SetJoueursRECPLAY(RECPLAY rec);
    void SetJoueurCSV(const RECCSV& csv);

    // The national id's look-up; Taken when a player came into the form.
    LookupResult ReadMatriculeIntoDialog();
    // The national id field loses the focus: its look-up, and in edit mode the
    // question when the id now names someone else (No restores the player).
    LookupResult OnKillFocusMatricule();
    // The FIDE id field loses the focus (new-player mode only).
    LookupResult OnKillFocusMatFide();
    // The Refresh button: by national id, else by name.
    LookupResult OnRafraichir();
    // The name typed. "Abcd*" in new-player mode gives "Abcd": the search window
    // takes over with it and this dialog closes as by Cancel.
    std::optional<std::string> OnEnChangeJNom(std::string_view name);
    void OnClickedAbsent(bool checked);
    void OnClickedForfait(bool checked);
    void OnEnKillfocusJRondes();

    // Whether a newcomer may join the round robin; a refusal disables Save.
    bool IfCanInsertIntoRoundRobin();
    // Done: the player is stored and the dialog closes. Refused: told, the dialog stays.
    CommandResult OnSave();
    void OnBnClickedCancel();

  private:
    RegistrationForm(Context& ctx, Tournament& t, RegistrationMode mode);
    LookupResult TakeCsvRecord(int id);
    LookupResult TakeNationalRecord(int id);
    LookupResult TellNotFound(const std::string& idText);
    LookupResult SearchByName();
    LookupResult TakeHit(const std::string& line);
    [[nodiscard]] int CountryOrDefault(std::string_view code) const;
    [[nodiscard]] int ComputedCategory(const RECPLAY& rec) const;
    bool NameRefused();
    bool ReadChecks();
    void CopyControls(JOUEUR& p) const;
    void StoreNewPlayer();
    bool StoreEditedPlayer();
    void AfterSave();

    Context& ctx_;
    Tournament& t_;
    RegistrationMode mode_;
    JOUEUR current_;
    RECPLAY rec_; // the database record read last
    bool mayInsert_ = true;
    bool saveEnabled_ = true;
};

// ---- The choosers and conversions of the form ----

// The eleven titles, index = Titre.
[[nodiscard]] std::vector<std::string> TitleChoices();
// "%s - %s": number and name, code and name.
[[nodiscard]] std::vector<std::string> ClubChoices(const ClubList& clubs);
[[nodiscard]] std::vector<std::string> CountryChoices(const CountryList& countries);
struct CategoryChoice {
    int code = 0; // CatIndex
    std::string text;
};
// "---" first, then the defined categories: by name for one criterion and the
// free scheme, as "(%d) %s" for two criteria.
[[nodiscard]] std::vector<CategoryChoice> CategoryChoices(const TournamentHeader& h);

// Extra points typed as points, stored in quarter points truncated toward zero.
[[nodiscard]] int ExtraPointsFromText(std::string_view text);
// "%2.1f" of the quarter points as points.
[[nodiscard]] std::string ExtraPointsText(int quarters);

// AmericainPts of a new player of an American tournament.
inline constexpr int kAmericanStartPoints = 1000;
// The new-player defaults, with an absent entry for every round created.
[[nodiscard]] JOUEUR NewPlayerRecord(const Tournament& t);
// The FIDE rating the tournament's rate asks for (standard when the other is 0).
[[nodiscard]] int FideRatingByRate(const TournamentHeader& h, const RECPLAY& rec);
// A national half without id or name is filled from the FIDE half.
void FillNationalFromFide(RECPLAY& rec);
// 'A' affiliated, 'G' licence G, 'N' not affiliated, 'D' deceased; 0 when empty.
[[nodiscard]] char StatusLetter(const RECPLAY& rec);

// ---- Checks ----

// True when player ni is registered; otherwise tells "_JOUEUR_INCONNU".
bool CheckPlayerExists(Context& ctx, const Tournament& t, int ni);

// True (after telling) when a registered player has this trimmed name, case-sensitive;
// recordId is the national id of the database record just read (0 when none).
bool IfNameAlreadyRegistered(Context& ctx, const Tournament& t, std::string_view name, int recordId);
// True (after telling) when a registered player has this national id.
bool IfMatriculeAlreadyRegistered(Context& ctx, const Tournament& t, int id, std::string_view name);
// Some round holds a decided game.
[[nodiscard]] bool AnyGameDecided(const Tournament& t);
// Every category (with separate categories), else the whole field, counts an even number.
[[nodiscard]] bool AllCategoriesEven(const Tournament& t);
// False (after telling) when the tournament is finished or a running round robin is full.
bool IfCanAddPlayer(Context& ctx, const Tournament& t);
// The Add command's refusals: no tournament, an active selection, then IfCanAddPlayer.
bool AddPlayerAllowed(Context& ctx, const Tournament& t);

// Deletes player ni after asking; refused once he has played and results exist.
CommandResult JoueurDelete(Context& ctx, Tournament& t, int ni);
// The handicapped flag of p (a copy about to be stored) changes in a round robin:
// the games not yet played against opponents without the flag move to or from
// the tables above 1000, in both players' entries. p.HandyTable is left to the caller.
void ApplyHandyTable(Tournament& t, JOUEUR& p, bool handy);

// ---- Registration without a window ----

// What a command line can say about a player. Ids are looked up first, as the
// dialog does when their fields lose the focus; the other fields then win.
struct RegistrationOptions {
    std::optional<int> nationalId;
    std::optional<int> fideId;
    std::optional<std::string> name; // code page 1252
    std::optional<std::string> elo;
    std::optional<std::string> fideElo;
    std::optional<int> sexe; // 1 M, 2 F
    std::optional<LocalDate> birth;
    std::optional<std::string> country; // code
    std::optional<int> clubNr;
    std::optional<std::string> title;    // "GM", ...; "" none
    std::optional<std::string> category; // a category name or "(code) name"
    std::optional<std::string> absentRounds;
    bool absent = false;
    bool forfeit = false;
    std::optional<bool> handy;
    std::optional<std::string> extraPoints; // points, "1.5"
    std::optional<int> paye;                // PAYE_*
};

// False, after telling, when a look-up refused the player or a value has no
// place in the form (unknown country, club, title or category; presence
// options in a round robin; extra points where they are not offered).
bool ApplyRegistrationOptions(Context& ctx, const Tournament& t, RegistrationForm& form,
                              const RegistrationOptions& options);

} // namespace kelo
