#include "model/NewTournament.h"

namespace kelo {

void ResetHeader(TournamentHeader& hdr, const std::string& today) {
    const TournamentHeader fresh;
    hdr.Dates.reset();
    hdr.Version = kFormatVersion;
    hdr.Guid = hdr.MacAdress = hdr.Tournoi = hdr.Organisateur = hdr.Logo = hdr.Lieu = "";
    hdr.Arbitre1 = hdr.Arbitre2 = "";
    hdr.DateDebut = hdr.DateFin = today;
    hdr.Cadence = 0;
    hdr.CadenceAutre = "";
    hdr.NbRondes = hdr.NATAfrom = hdr.NATAto = hdr.FIDEfrom = hdr.FIDEto = hdr.CatSepares = 0;
    hdr.FideHomolog = 0;
    hdr.Fide = fresh.Fide;
    hdr.FideArbitre1 = hdr.FideArbitre2 = hdr.Dummy1 = hdr.FideRemarques = "";
    hdr.PlusieursRencontres = 0;
    hdr.FirstTable = 1;
    hdr.EloUsed = hdr.StdTournoi = 0;
    hdr.Type = SWISS;
    hdr.SW_EloR1 = 1;
    hdr.ApparOrder = 0;
    hdr.EloEqual = 1;
    hdr.ByeValue = 0;
    hdr.AbsValue = 2;
    hdr.AbsNbFois = hdr.AbsJusque = hdr.Dummy3 = 0;
    hdr.FF_Value = 2;
    hdr.Federation = 0;
}

void CloseTournament(Tournament& t, const std::string& today) {
    ResetHeader(t.hdr, today);
    t.TournoiOuvert = t.AppariementFait = t.Modifie = 0;
    t.RondesJouees = 0;
    t.MaxNi = 0;
    t.joueurs.RemoveAllPlayers();
    t.FichierCourant.clear();
    t.NomMemorise.clear();
}

void ApplyDefaultTieBreaks(TournamentHeader& hdr) {
    const bool robin = IsRobin(hdr.Type);
    hdr.TbPersonel = robin ? TB_PERSO_ROBIN : TB_PERSO_SWISS;
    hdr.Departages = robin ? kRobinTieBreaks : kSwissTieBreaks;
}

} // namespace kelo
