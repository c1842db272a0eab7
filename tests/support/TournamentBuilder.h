#pragma once
// Builds tournaments in a few lines: players(6).rounds(5).result(2, 3, RES_NONE)...

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/Tournament.h"
#include "model/TextUtil.h"

namespace kelo::test {

class TournamentBuilder {
public:
    explicit TournamentBuilder(std::string name = "Open Test") {
        t_.hdr.Tournoi = std::move(name);
        t_.hdr.Organisateur = "Cercle Test";
        t_.hdr.DateDebut = "15/01/2024";
        t_.hdr.DateFin = "21/01/2024";
        t_.TournoiOuvert = 1;
    }

    TournamentBuilder& type(int code) {
        t_.hdr.Type = code;
        return *this;
    }

    // Players 1..n named "Player, NN" with ratings from 2400 down by 25.
    TournamentBuilder& players(int n) {
        for (int i = 0; i < n; ++i) {
            JOUEUR j;
            j.Ni = t_.MaxNi + 1;
            j.Ranking = j.Ni;
            j.Nom = Format("Player%04d, Test", j.Ni);
            j.Elo = 2400 - 25 * (j.Ni % 64);
            j.EloFide = j.Elo - 10;
            j.Pays = "BEL";
            j.DateNaissance = "19900101";
            j.Sexe = 1 + j.Ni % 2;
            t_.MaxNi = j.Ni;
            t_.joueurs.AddPlayer(std::move(j));
        }
        return *this;
    }

    // Creates n rounds, pairing neighbours in list order (1-2, 3-4, ...) with
    // white winning, the odd one out on a bye.
    TournamentBuilder& rounds(int n) {
        const auto count = t_.joueurs.size();
        for (int r = 1; r <= n; ++r) {
            for (std::size_t i = 0; i < count; ++i) {
                RONDE e;
                e.Ronde = r;
                const bool white = i % 2 == 0;
                const std::size_t partner = white ? i + 1 : i - 1;
                if (partner >= count) {
                    e.Table = TABLE_BYE;
                    e.Result = RES_BYE_1;
                } else {
                    e.Table = static_cast<int>(i / 2) + 1;
                    e.Advers = t_.joueurs[partner].Ni;
                    e.Color = white ? 1 : -1;
                    e.Result = white ? RES_WIN : RES_LOSS;
                    e.Float = static_cast<int>(i % 3) - 1;
                }
                t_.joueurs[i].Rondes.push_back(e);
            }
        }
        t_.RondesJouees = static_cast<std::int16_t>(t_.RondesJouees + n);
        t_.hdr.NbRondes = std::max(t_.hdr.NbRondes, static_cast<int>(t_.RondesJouees));
        t_.hdr.Dates = std::vector<std::string>(static_cast<std::size_t>(t_.hdr.NbRondes), "15/01/2024");
        if (n > 0) t_.AppariementFait = 1;
        return *this;
    }

    // Overwrite one player's entry of a round (1-based) made by rounds(); the
    // opponent's entry is left alone.
    TournamentBuilder& result(int round, int ni, int code) {
        Entry(round, ni).Result = code;
        return *this;
    }
    TournamentBuilder& table(int round, int ni, int value) {
        Entry(round, ni).Table = value;
        return *this;
    }
    // Clears the game results of a round (1-based), as just after pairing; byes keep theirs.
    TournamentBuilder& unplayed(int round) {
        for (JOUEUR& j : t_.joueurs) {
            if (!j.HasRound(round - 1)) continue;
            RONDE& e = j.Rondes[static_cast<std::size_t>(round - 1)];
            if (e.Table != TABLE_BYE) e.Result = RES_NONE;
        }
        return *this;
    }

    // Pairs two players in a round (1-based) with white's result, writing both entries.
    TournamentBuilder& game(int round, int white, int black, int whiteCode) {
        RONDE& w = Entry(round, white);
        RONDE& b = Entry(round, black);
        const int table = w.Table > 0 && w.Table < TABLE_BYE ? w.Table : 1;
        w.Table = b.Table = table;
        w.Advers = black;
        b.Advers = white;
        w.Color = 1;
        b.Color = -1;
        w.Result = whiteCode;
        b.Result = MirrorResult(whiteCode);
        return *this;
    }
    // A bye without opponent or colour, as the pairing writes it.
    TournamentBuilder& bye(int round, int ni, int code) {
        RONDE& e = Entry(round, ni) = RONDE{};
        e.Ronde = round;
        e.Table = TABLE_BYE;
        e.Result = code;
        return *this;
    }
    TournamentBuilder& absent(int round, int ni) {
        RONDE& e = Entry(round, ni) = RONDE{};
        e.Ronde = round;
        e.Table = TABLE_ABSENT;
        return *this;
    }
    // The national rating (the FIDE one follows 10 below, as players() makes them).
    TournamentBuilder& rating(int ni, int elo) {
        JOUEUR* j = t_.joueurs.FindNodeByNi(ni);
        if (!j) throw std::invalid_argument("no player " + std::to_string(ni));
        j->Elo = elo;
        j->EloFide = elo - 10;
        return *this;
    }

    // A withdrawn player's entry, as the pairing writes it.
    TournamentBuilder& withdrawn(int round, int ni) {
        RONDE& e = Entry(round, ni) = RONDE{};
        e.Ronde = round;
        e.Table = TABLE_FORFEIT;
        return *this;
    }
    // Absent (2) with the rounds listed, or withdrawn (1), or present (4).
    TournamentBuilder& presence(int ni, int absent, std::string absentRounds = {}) {
        JOUEUR& j = Player(ni);
        j.Absent = absent;
        j.AbsentRondes = std::move(absentRounds);
        return *this;
    }
    TournamentBuilder& handicapped(int ni) {
        Player(ni).HandyTable = HANDY_TABLE_SET;
        return *this;
    }
    TournamentBuilder& category(int ni, int catIndex) {
        Player(ni).CatIndex = catIndex;
        return *this;
    }

    Tournament build() { return std::move(t_); }

private:
    JOUEUR& Player(int ni) {
        JOUEUR* j = t_.joueurs.FindNodeByNi(ni);
        if (!j) throw std::invalid_argument("no player " + std::to_string(ni));
        return *j;
    }
    RONDE& Entry(int round, int ni) {
        JOUEUR* j = t_.joueurs.FindNodeByNi(ni);
        if (!j) throw std::invalid_argument("no player " + std::to_string(ni));
        return j->Rondes.at(static_cast<std::size_t>(round - 1));
    }

    Tournament t_;
};

} // namespace kelo::test
