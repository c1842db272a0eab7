#include "DemoTournament.h"

#include <random>

#include "DemoPlayers.h"
#include "commands/TournamentSettings.h"
#include "model/Encoding.h"
#include "pairing/PairingCommand.h"
#include "pairing/PairingView.h"
#include "scoring/Standings.h"

namespace kelo::demo {
namespace {

void Register(Tournament& t, const std::vector<NationalRow>& rows, int players) {
    for (int i = 0; i < players && i < static_cast<int>(rows.size()); ++i) {
        const NationalRow& row = rows[static_cast<std::size_t>(i)];
        JOUEUR p;
        p.Ni = t.MaxNi + 1;
        p.Ranking = p.Ni;
        p.Nom = Utf8ToCp1252(row.Name).value_or(row.Name);
        p.Matricule = row.IdNumber;
        p.Elo = row.Elo;
        p.EloFide = row.Elo > 0 ? row.Elo - 15 : 0;
        p.MatFIDE = row.FideId;
        p.Sexe = row.Sex == "F" ? 2 : 1;
        p.Pays = "BEL";
        p.ClubNr = std::atoi(row.Club.c_str());
        p.DateNaissance = row.Birthday.size() >= 10
                              ? row.Birthday.substr(0, 4) + row.Birthday.substr(5, 2) + row.Birthday.substr(8, 2)
                              : "";
        p.Affilie = row.Affiliated ? 1 : 0;
        t.MaxNi = p.Ni;
        t.joueurs.AddPlayer(std::move(p));
    }
}

// White wins two games in five, black one, the rest are drawn.
int DrawnResult(std::mt19937& random) {
    const int roll = static_cast<int>(random() % 5);
    return roll < 2 ? RES_WIN : roll == 2 ? RES_LOSS : RES_DRAW;
}

} // namespace

bool MakeDemoTournament(Context& ctx, Tournament& t, int players, int rounds) {
    TournamentSettings form = TournamentSettings::ForNewTournament(ctx, t.hdr);
    form.tournoi.tournoi = "Open de Printemps";
    form.tournoi.organisateur = "Cercle des Echecs";
    form.tournoi.logo = "101";
    form.tournoi.lieu = "Salle des Fetes";
    form.tournoi.arbitre1 = "Martin, Claire";
    form.tournoi.nbRondes = 7;
    form.tournoi.dateDebut = "01/04/2024";
    form.tournoi.dateFin = "07/04/2024";
    if (!form.Ok(ctx, t, true)) return false;
    Register(t, MakeDemoLists({200, 300}, {"101", "205", "312", "418"}).national, players);
    std::mt19937 random(2024);
    for (int round = 1; round <= rounds; ++round) {
        if (OnTournoiPairing(ctx, t, PairingRequest{}) != PairingResult::Paired) return false;
        for (int table = 1; table <= players / 2; ++table)
            SetResultOfTable(ctx, t, round, table, DrawnResult(random));
    }
    ComputeStandings(ctx, t, true);
    return true;
}

} // namespace kelo::demo
