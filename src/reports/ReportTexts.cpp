#include "reports/ReportTexts.h"

namespace kelo {

const char* RateKey(int stdTournoi) {
    return stdTournoi == 1 ? "_TOURNOI_RAPID" : stdTournoi == 2 ? "_TOURNOI_BLITZ" : "_TOURNOI_STANDARD";
}

const char* NoGameKey(const RONDE& e) {
    if (e.Table == TABLE_ABSENT) return "_ABSENT";
    if (e.Table == TABLE_FORFEIT) return "_FORFAIT";
    return "_BYE";
}

} // namespace kelo
