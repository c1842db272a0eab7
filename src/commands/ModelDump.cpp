#include "commands/ModelDump.h"

#include "model/Encoding.h"

namespace kelo {
namespace {

using Json = nlohmann::ordered_json;

std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

template <typename Array, typename Convert>
Json ArrayOf(const Array& items, Convert convert) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(convert(item));
    return array;
}

Json Header(const TournamentHeader& h) {
    Json j;
    j["Version"] = U(h.Version);
    j["Guid"] = U(h.Guid);
    j["MacAdress"] = U(h.MacAdress);
    j["Tournoi"] = U(h.Tournoi);
    j["Organisateur"] = U(h.Organisateur);
    j["Logo"] = U(h.Logo);
    j["Lieu"] = U(h.Lieu);
    j["Arbitre1"] = U(h.Arbitre1);
    j["Arbitre2"] = U(h.Arbitre2);
    j["DateDebut"] = U(h.DateDebut);
    j["DateFin"] = U(h.DateFin);
    j["Cadence"] = h.Cadence;
    j["CadenceAutre"] = U(h.CadenceAutre);
    j["NbRondes"] = h.NbRondes;
    j["NATAfrom"] = h.NATAfrom;
    j["NATAto"] = h.NATAto;
    j["FIDEfrom"] = h.FIDEfrom;
    j["FIDEto"] = h.FIDEto;
    j["CatSepares"] = h.CatSepares;
    j["EloOuPays"] = h.EloOuPays;
    j["FideHomolog"] = h.FideHomolog;
    j["FideIdDe"] = ArrayOf(h.Fide, [](const FideRegistration& r) { return r.De; });
    j["FideIdAA"] = ArrayOf(h.Fide, [](const FideRegistration& r) { return r.AA; });
    j["FideIdId"] = ArrayOf(h.Fide, [](const FideRegistration& r) { return r.Id; });
    j["FideArbitre1"] = U(h.FideArbitre1);
    j["FideArbitre2"] = U(h.FideArbitre2);
    j["Dummy1"] = U(h.Dummy1);
    j["FideRemarques"] = U(h.FideRemarques);
    j["Type"] = h.Type;
    j["SW_EloR1"] = h.SW_EloR1;
    j["SW_AmerPresence"] = h.SW_AmerPresence;
    j["PlusieursRencontres"] = h.PlusieursRencontres;
    j["FirstTable"] = h.FirstTable;
    j["Sw321Win"] = h.Sw321Win;
    j["Sw321Nul"] = h.Sw321Nul;
    j["Sw321Los"] = h.Sw321Los;
    j["Sw321Bye"] = h.Sw321Bye;
    j["Sw321Pre"] = h.Sw321Pre;
    j["Sw321PreBye"] = h.Sw321PreBye;
    j["EloUsed"] = h.EloUsed;
    j["StdTournoi"] = h.StdTournoi;
    j["TbPersonel"] = h.TbPersonel;
    j["ApparOrder"] = h.ApparOrder;
    j["EloEqual"] = h.EloEqual;
    j["ByeValue"] = h.ByeValue;
    j["AbsValue"] = h.AbsValue;
    j["AbsNbFois"] = h.AbsNbFois;
    j["AbsJusque"] = h.AbsJusque;
    j["Dummy3"] = h.Dummy3;
    j["FF_Value"] = h.FF_Value;
    j["Federation"] = h.Federation;
    j["Dates"] = h.Dates ? ArrayOf(*h.Dates, U) : Json();
    j["Departages"] = h.Departages;
    j["Exclusions"] = h.Exclusions;
    j["ExclValues"] = U(h.ExclValues);
    j["Categorie"] = h.Categorie;
    j["Val1"] = ArrayOf(h.Val1, U);
    j["Val2"] = ArrayOf(h.Val2, U);
    j["Pts"] = ArrayOf(h.Xtra, [](const ExtraPointBracket& b) { return b.Pts; });
    j["Elo"] = ArrayOf(h.Xtra, [](const ExtraPointBracket& b) { return b.Elo; });
    return j;
}

Json Round(const RONDE& r) {
    return Json{{"Ronde", r.Ronde},   {"Table", r.Table}, {"Advers", r.Advers}, {"Result", r.Result},
                {"Color", r.Color},   {"Float", r.Float}, {"XtrPt", r.XtrPt}};
}

Json Player(const JOUEUR& p) {
    Json j;
    j["Classement"] = p.Classement;
    j["Nom"] = U(p.Nom);
    j["Ni"] = p.Ni;
    j["Ranking"] = p.Ranking;
    j["CatIndex"] = p.CatIndex;
    j["DateNaissance"] = U(p.DateNaissance);
    j["Sexe"] = p.Sexe;
    j["Pays"] = U(p.Pays);
    j["Matricule"] = p.Matricule;
    j["MatFIDE"] = p.MatFIDE;
    j["Affilie"] = p.Affilie;
    j["Elo"] = p.Elo;
    j["EloFide"] = p.EloFide;
    j["Titre"] = p.Titre;
    j["ClubNr"] = p.ClubNr;
    j["Club"] = U(p.Club);
    j["NbParties"] = p.NbParties;
    j["Points"] = p.Points;
    j["AmericainPts"] = p.AmericainPts;
    j["TieBreak"] = p.TieBreak;
    j["Performance"] = p.Performance;
    j["Paye"] = p.Paye;
    j["Absent"] = p.Absent;
    j["AbsentRondes"] = U(p.AbsentRondes);
    j["ExtraPts"] = p.ExtraPts;
    j["SpecialPts"] = p.SpecialPts;
    j["NbRound"] = p.NbRound();
    j["HandyTable"] = p.HandyTable;
    j["Rondes"] = ArrayOf(p.Rondes, Round);
    return j;
}

} // namespace

Json DumpTournament(const Tournament& t) {
    Json j;
    j["header"] = Header(t.hdr);
    j["state"] = Json{{"TournoiOuvert", t.TournoiOuvert},     {"Modifie", t.Modifie},
                      {"AppariementFait", t.AppariementFait}, {"RondesJouees", t.RondesJouees},
                      {"MaxNi", t.MaxNi},                     {"NbJoueurs", t.NbJoueurs()},
                      {"FichierCourant", t.FichierCourant},   {"ModeSauvegarde", t.ModeSauvegarde}};
    j["players"] = ArrayOf(t.joueurs, Player);
    return j;
}

} // namespace kelo
