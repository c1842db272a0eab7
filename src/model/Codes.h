#pragma once
// The codes of the tournament model: types, results, tables, tie-breaks, federations.

#include <array>
#include <cstdint>

namespace kelo {

inline constexpr const char* kFormatVersion = "v6.34";
inline constexpr const char* kOldestReadableVersion = "v5.00";

enum TournamentType : int {
    SWISS = 0,
    SWISS_DBL = 1,
    SWISS_ACCELERE = 2,
    SWISS_321 = 3,
    ROBIN = 4,
    ROBIN_DBL = 5,
    ROBIN_AR = 6,
    SW_AMERICAIN = 7,
    SW_AMERICAIN_DBL = 8,
};

constexpr bool IsSwiss(int type) { return type >= SWISS && type <= SWISS_321; }
constexpr bool IsRobin(int type) { return type >= ROBIN && type <= ROBIN_AR; }
constexpr bool IsAmerican(int type) { return type == SW_AMERICAIN || type == SW_AMERICAIN_DBL; }
constexpr bool IsAccelerated(int type) { return type == SWISS_ACCELERE; }
constexpr bool Is321(int type) { return type == SWISS_321; }
constexpr bool IsDouble(int type) {
    return type == SWISS_DBL || type == ROBIN_DBL || type == ROBIN_AR || type == SW_AMERICAIN_DBL;
}

// Result codes are single bits, always seen from the owner of the round entry.
enum ResultCode : int {
    RES_NONE = 0,
    RES_LOSS_FF = 1,
    RES_HALF_FF = 2,
    RES_WIN_FF = 4,
    RES_DOUBLE_FF = 8,
    RES_BYE_0 = 16,
    RES_BYE_HALF = 32,
    RES_BYE_1 = 64,
    RES_ZERO_HALF = 256,
    RES_HALF_ZERO = 512,
    RES_ZERO_ZERO = 1024,
    RES_LOSS = 4096,
    RES_DRAW = 8192,
    RES_WIN = 16384,
};
inline constexpr int RES_BYE_MASK = 0xF0;

// The opponent's entry of the same game holds the mirrored code.
constexpr int MirrorResult(int code) {
    switch (code) {
    case RES_WIN: return RES_LOSS;
    case RES_LOSS: return RES_WIN;
    case RES_WIN_FF: return RES_LOSS_FF;
    case RES_LOSS_FF: return RES_WIN_FF;
    case RES_HALF_ZERO: return RES_ZERO_HALF;
    case RES_ZERO_HALF: return RES_HALF_ZERO;
    default: return code;
    }
}

inline constexpr int TABLE_BYE = 0x1000;
inline constexpr int TABLE_FORFEIT = 0x2000;
inline constexpr int TABLE_ABSENT = 0x4000;
inline constexpr int TABLE_NOT_PAIRED = -1;
inline constexpr int HANDY_TABLE_SET = 1000;

enum Presence : int { ABSENT_FORFEIT = 1, ABSENT_ABSENT = 2, ABSENT_PRESENT = 4 };
enum Fee : int { PAYE_NON = 0, PAYE_OUI = 1, PAYE_GRATUIT = 2 };

enum TieBreakCode : int {
    TB_AUCUN = 0,
    TB_BUCHOLTZ = 1,
    TB_BUCHOLTZ_MED1 = 2,
    TB_BUCHOLTZ_MED2 = 3,
    TB_BUCHOLTZ_CUT1 = 4,
    TB_BUCHOLTZ_CUT2 = 5,
    TB_SONNEBORN = 6,
    TB_CUMULATIF = 7,
    TB_BETWEEN = 8,
    TB_KOYA = 9,
    TB_NB_VICTOIRES = 10,
    TB_PERFORMANCE = 11,
    TB_ARO = 12,
    TB_ARO_CUT = 13,
    TB_BLACK_PLAYED = 14,
    TB_BLACK_WINNED = 15,
};
inline constexpr int kTieBreakCount = 16;
inline constexpr int kTieBreakSlots = 5;

using TieBreakList = std::array<int, kTieBreakSlots>;
inline constexpr TieBreakList kSwissTieBreaks{TB_BUCHOLTZ_CUT1, TB_BUCHOLTZ, TB_SONNEBORN, TB_CUMULATIF, TB_BETWEEN};
inline constexpr TieBreakList kRobinTieBreaks{TB_BETWEEN, TB_NB_VICTOIRES, TB_SONNEBORN, TB_KOYA, TB_BLACK_PLAYED};

// Origin of the tie-break list (TbPersonel).
inline constexpr int TB_PERSO_USER = 0;
inline constexpr int TB_PERSO_ROBIN = 1;
inline constexpr int TB_PERSO_SWISS = 2;

// Modifie: who changed the tournament since it was last saved.
inline constexpr int MODIFIE_NON = 0;
inline constexpr int MODIFIE_USER = 1;
inline constexpr int MODIFIE_PROGRAM = 2;

inline constexpr int kFideRegistrations = 16;
inline constexpr int kCategoryTexts = 13;
inline constexpr int kExtraPointBrackets = 4;
inline constexpr std::size_t kDateSlotChars = 11;

} // namespace kelo
