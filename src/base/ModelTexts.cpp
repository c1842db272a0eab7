#include "base/ModelTexts.h"

#include "model/Format.h"
#include "model/TextUtil.h"

namespace kelo {

std::string ColorText(const Translator& tr, int color) {
    if (color == 1) return tr.Translate("_ABBREV_BLANC");
    if (color == -1) return tr.Translate("_ABBREV_NOIR");
    return "-";
}

std::string TypeText(const Translator& tr, int type) {
    const char* key = TypeKey(type);
    return key[0] == '_' ? tr.Translate(key) : key;
}

std::string TieBreakShort(const Translator& tr, int code) { return tr.Translate(TieBreakShortKey(code)); }
std::string TieBreakLong(const Translator& tr, int code) { return tr.Translate(TieBreakLongKey(code)); }

std::string CadenceKey(int stdTournoi, int number) {
    const char* kind = stdTournoi == 1 ? "_RAP_CADENCE_%02d" : stdTournoi == 2 ? "_BLI_CADENCE_%02d" : "_STD_CADENCE_%02d";
    return Format(kind, number);
}

std::string CadenceText(const Translator& tr, const TournamentHeader& hdr) {
    return tr.Translate(CadenceKey(hdr.StdTournoi, hdr.Cadence + 1));
}

} // namespace kelo
