#pragma once
// The player record and its round entries, fields in the order of the tournament file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Codes.h"

namespace kelo {

struct RONDE {
    int Ronde = 0;
    int Table = TABLE_NOT_PAIRED;
    int Advers = -1;
    int Result = RES_NONE;
    int Color = 0;
    int Float = 0;
    int XtrPt = 0;

    bool operator==(const RONDE&) const = default;
};

struct JOUEUR {
    int Classement = 0;
    std::string Nom;
    int Ni = 0;
    int Ranking = 0;
    int CatIndex = 0;
    std::string DateNaissance;
    int Sexe = 0;
    std::string Pays;
    int Matricule = 0;
    int MatFIDE = 0;
    int Affilie = 1;
    int Elo = 0;
    int EloFide = 0;
    int Titre = 0;
    int ClubNr = 0;
    std::string Club;
    int NbParties = 0;
    int Points = 0;
    int AmericainPts = 0;
    std::array<int, kTieBreakSlots> TieBreak{};
    int Performance = 0;
    int Paye = PAYE_NON;
    int Absent = ABSENT_PRESENT;
    std::string AbsentRondes;
    int ExtraPts = 0;
    int SpecialPts = 0;
    std::int16_t HandyTable = 0;
    // NbRound of the file is the size of this array; entry k is round k + 1.
    std::vector<RONDE> Rondes;

    [[nodiscard]] int NbRound() const { return static_cast<int>(Rondes.size()); }
    [[nodiscard]] bool HasRound(int index) const { return index >= 0 && index < NbRound(); }

    bool operator==(const JOUEUR&) const = default;
};

// What the look-ups return when nothing matches: recognisable by Ni -1.
JOUEUR BlankPlayer();

} // namespace kelo
