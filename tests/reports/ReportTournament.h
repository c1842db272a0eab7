#pragma once
// The small tournament of the report tests: a 3-2-1 Swiss of six players in two
// rating categories ranked apart, four rounds with a pairing bye, forfeits, a
// "½-½" by forfeit, a "½-0", a withdrawal and absences inside and beyond the
// half-point limit, registered with FIDE.

#include <vector>

#include "scoring/Standings.h"
#include "support/TournamentBuilder.h"

namespace kelo::test {

struct Game {
    int round, table, white, black, whiteCode;
};

inline Tournament ReportTournament() {
    TournamentBuilder b("Open d'\xE9t\xE9 2024");
    b.type(SWISS_321).players(6).rounds(4);
    const Game games[] = {
        {1, 1, 1, 2, RES_WIN},     {1, 2, 3, 4, RES_DRAW},      {1, 3, 5, 6, RES_WIN_FF}, {2, 1, 3, 1, RES_WIN},
        {2, 2, 2, 5, RES_HALF_FF}, {3, 1, 1, 4, RES_HALF_ZERO}, {3, 2, 6, 2, RES_WIN},    {3, 3, 3, 5, RES_WIN},
        {4, 1, 1, 5, RES_WIN},     {4, 2, 2, 3, RES_LOSS},
    };
    for (const Game& g : games)
        b.game(g.round, g.white, g.black, g.whiteCode)
            .table(g.round, g.white, g.table)
            .table(g.round, g.black, g.table);
    b.bye(2, 4, RES_BYE_0).absent(2, 6).withdrawn(4, 4).absent(4, 6);
    Tournament t = b.build();
    TournamentHeader& h = t.hdr;
    h.Organisateur = "Cercle <Les Tours> & Fous";
    h.Logo = "123";
    h.Lieu = "Li\xE8ge";
    h.Arbitre1 = "Arbitre, Chef";
    h.Arbitre2 = "Adjoint, Aline";
    h.Dates = std::vector<std::string>{"06/07/2024", "07/07/2024", "08/07/2024", "09/07/2024"};
    h.DateDebut = "06/07/2024";
    h.DateFin = "09/07/2024";
    h.Cadence = 7; // "Other": the free text is written
    h.CadenceAutre = "90 min/40 moves + 15 min + 30 s/move";
    h.FideHomolog = 1;
    h.Fide[0] = {1, 4, 900001};
    h.FideArbitre1 = "4600099";
    h.FideArbitre2 = "4600098;4600097";
    h.Federation = 1;
    h.AbsValue = 1;
    h.AbsNbFois = 1;
    h.AbsJusque = 2;
    h.CatSepares = 1;
    h.Categorie = 1;
    h.Val1[0] = "+2300";
    h.Val1[1] = "2300";
    const char* names[] = {"Dupont, Marie", "Lef\xE8vre, Zo\xE9", "Martin, Paul",
                           "Peeters, Jan",  "Janssens, Els",      "Claes, \x8Ctienne"};
    for (JOUEUR& p : t.joueurs) {
        p.Nom = names[p.Ni - 1];
        p.CatIndex = p.Ni <= 3 ? 100 : 200;
        p.Matricule = 1000 + p.Ni;
        p.Club = p.Ni % 2 ? "Cercle \x8A\x80\x9C" : "Les Fous";
        p.ClubNr = p.Ni % 2 ? 123 : 456;
    }
    t.joueurs[0].MatFIDE = 4600001; // the FIDE list names her otherwise
    t.joueurs[3].Titre = 8;
    t.joueurs[3].MatFIDE = 4600004;
    t.joueurs[5].Affilie = 0;
    t.joueurs[5].EloFide = 0;
    ComputeStandings(t, true);
    return t;
}

} // namespace kelo::test
