#pragma once
// The open tournament: its header (fields in file order), its player list and
// the state that tells what has been done to it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Codes.h"
#include "model/FileIdentity.h"
#include "model/PlayerList.h"

namespace kelo {

struct FideRegistration {
    int De = 0; // first round
    int AA = 0; // last round
    int Id = 0; // FIDE tournament number
    bool operator==(const FideRegistration&) const = default;
};

struct ExtraPointBracket {
    int Pts = 0; // quarter points
    int Elo = 0; // rating limit
    bool operator==(const ExtraPointBracket&) const = default;
};

struct TournamentHeader {
    std::string Version = kFormatVersion;
    std::string Guid;
    std::string MacAdress;
    std::string Tournoi;
    std::string Organisateur;
    std::string Logo;
    std::string Lieu;
    std::string Arbitre1;
    std::string Arbitre2;
    std::string DateDebut;
    std::string DateFin;
    int Cadence = 0;
    std::string CadenceAutre;
    int NbRondes = 0;
    int NATAfrom = 0;
    int NATAto = 0;
    int FIDEfrom = 0;
    int FIDEto = 0;
    int CatSepares = 0;
    int EloOuPays = 0;
    int FideHomolog = 0;
    std::array<FideRegistration, kFideRegistrations> Fide{};
    std::string FideArbitre1;
    std::string FideArbitre2;
    std::string Dummy1;
    std::string FideRemarques;
    int Type = SWISS;
    int SW_EloR1 = 1;
    int SW_AmerPresence = 0;
    int PlusieursRencontres = 0;
    int FirstTable = 1;
    int Sw321Win = 12;
    int Sw321Nul = 8;
    int Sw321Los = 4;
    int Sw321Bye = 8;
    int Sw321Pre = 0;
    int Sw321PreBye = 0;
    int EloUsed = 0;
    int StdTournoi = 0;
    int TbPersonel = TB_PERSO_SWISS;
    int ApparOrder = 0;
    int EloEqual = 1;
    int ByeValue = 0;
    std::uint8_t AbsValue = 2;
    std::uint8_t AbsNbFois = 0;
    std::uint8_t AbsJusque = 0;
    std::uint8_t Dummy3 = 0;
    int FF_Value = 2;
    int Federation = 0;
    // The round-date table; absent until allocated (freed by a new tournament).
    std::optional<std::vector<std::string>> Dates;
    TieBreakList Departages = kSwissTieBreaks;
    int Exclusions = -1;
    std::string ExclValues;
    int Categorie = 0;
    std::array<std::string, kCategoryTexts> Val1{};
    std::array<std::string, kCategoryTexts> Val2{};
    std::array<ExtraPointBracket, kExtraPointBrackets> Xtra{};

    bool operator==(const TournamentHeader&) const = default;
};

struct Tournament {
    TournamentHeader hdr;
    PlayerList joueurs;

    int TournoiOuvert = 0;
    int Modifie = MODIFIE_NON;
    int AppariementFait = 0;
    std::int16_t RondesJouees = 0;
    int MaxNi = 0;
    std::string FichierCourant;
    int ModeSauvegarde = 0;
    int DerniereRonde = 0;
    // The last Swiss pairing came from the built-in fallback, not the engine; not saved.
    int ApparSecours = 0;
    // The name the tournament had when it was opened: its log is named after it.
    std::string NomMemorise;
    // The file FichierCourant as this program last read or wrote it; not saved.
    std::optional<FileIdentity> diskIdentity;

    [[nodiscard]] int NbJoueurs() const { return joueurs.NbJoueurs(); }
};

} // namespace kelo
