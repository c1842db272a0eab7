#include "base/RatingDatabase.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <variant>

#include <sqlite3.h>

#include "base/Context.h"
#include "base/Translator.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace kelo {

struct RatingDatabases::Connection {
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_close(fide);
        sqlite3_close(national);
    }

    sqlite3* national = nullptr;
    sqlite3* fide = nullptr;
};

namespace {

// The old record's field sizes without their terminating zero.
namespace kWidth {
constexpr std::size_t IdNumber = 7, Name = 32, Sex = 1, Club = 7, Birthday = 11, Elo = 4, Title = 3, Country = 3,
                      FideId = 11, Rating = 4;
} // namespace kWidth

constexpr const char* kNationalById = "select IdNumber,Name,Sex,Club,NatFideSign,Birthday, "
                                      "Elo,FideId,Died,G,Affiliated from players where IdNumber=?";
constexpr const char* kNationalByFideId = "select IdNumber,Name,Sex,Club,NatFideSign,Birthday, "
                                          "Elo,FideId,Died,G,Affiliated from players where FideId=?";
constexpr const char* kFideIdKnown = "select IdNumber,Name from players where FideId=?";
constexpr const char* kFideById = "select IdNumber,SRtng,RRtng,BRtng,Name,Fed,BDay,Tit,Sex from fide where IdNumber=?";
constexpr const char* kNationalByName = "select IdNumber,Name,Sex,Club,NatFideSign,Birthday,Elo,FideId,Died,G,"
                                        "Affiliated from players where Name like ? limit ?";
constexpr const char* kFideByName = "select IdNumber,SRtng,RRtng,BRtng,Name,Fed,BDay, Tit,Sex from fide "
                                    "where Name like ? limit ?";
constexpr const char* kNationalByClub = "select IdNumber,Name,Sex,Club,NatFideSign,Birthday,Elo,FideId,Died,G,"
                                        "Affiliated from players where Club=?";
// The lists need not be indexed on the ids: the FIDE ids of a whole search are
// looked up in one pass over the table rather than one pass per hit.
constexpr const char* kFideByIds =
    "select IdNumber,SRtng,RRtng,BRtng,Name,Fed,BDay,Tit,Sex from fide where IdNumber in (";
constexpr const char* kFideIdsKnown = "select FideId from players where FideId in (";
constexpr std::size_t kIdsPerStatement = 500;

using Param = std::variant<int, std::string>;
using Row = std::vector<std::string>;

bool Checked(sqlite3* db, int rc, std::string& error) {
    error = rc == SQLITE_OK ? std::string() : Utf8ToCp1252ForDisplay(sqlite3_errmsg(db));
    return rc == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
    // The lists are UTF-8; an older list in the code page reads as it is.
    return Utf8ToCp1252ForDisplay(std::string_view(reinterpret_cast<const char*>(text), size));
}

// The rows of one statement; nullopt, with the database's message in error, when
// it could not be prepared or bound. Texts are bound, never pasted into the SQL.
std::optional<std::vector<Row>> Query(sqlite3* db, const std::string& sql, const std::vector<Param>& params,
                                      std::string& error) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    if (!Checked(db, prepared, error)) return std::nullopt;
    std::vector<std::string> utf8; // bound without a copy: kept until the statement is done
    utf8.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const int* number = std::get_if<int>(&params[i])) {
            rc = sqlite3_bind_int(stmt.get(), index, *number);
        } else {
            const std::string& text = utf8.emplace_back(Cp1252ToUtf8(std::get<std::string>(params[i])));
            rc = sqlite3_bind_text(stmt.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!Checked(db, rc, error)) return std::nullopt;
    }
    std::vector<Row> rows;
    const int columns = sqlite3_column_count(stmt.get());
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            row.push_back(ColumnText(stmt.get(), c));
    }
    return rows;
}

// "select ... in (?,?,?)" for the ids, in slices that stay under SQLite's limit on parameters.
std::vector<Row> QueryIds(sqlite3* db, const char* head, const std::set<int>& ids, std::string& error) {
    std::vector<Row> rows;
    std::vector<Param> slice;
    const auto run = [&] {
        std::string sql = head;
        for (std::size_t i = 0; i < slice.size(); ++i)
            sql += i == 0 ? "?" : ",?";
        if (auto part = Query(db, sql + ")", slice, error)) rows.insert(rows.end(), part->begin(), part->end());
        slice.clear();
    };
    for (int id : ids) {
        slice.emplace_back(id);
        if (slice.size() == kIdsPerStatement) run();
    }
    if (!slice.empty()) run();
    return rows;
}

std::string Cut(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

// printf's "%-N.Ns".
std::string Padded(std::string_view text, std::size_t width) {
    std::string field = Cut(text, width);
    field.resize(width, ' ');
    return field;
}

std::string CutAtBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

bool IsTrue(const std::string& flag) { return flag == "true" || flag == "1"; }

// Columns 8, 9, 10: Died, G, Affiliated.
std::string StatusLetter(const Row& row) {
    if (IsTrue(row[8])) return "D";
    if (IsTrue(row[10])) return "A";
    if (IsTrue(row[9])) return "G";
    return "N";
}

void FillNational(const Row& row, RECPLAY& rec) {
    rec.IdNumber = Cut(row[0], kWidth::IdNumber);
    rec.Name = NameCase(Padded(row[1], kWidth::Name));
    rec.Sex = Cut(row[2], kWidth::Sex);
    rec.Club = Cut(row[3], kWidth::Club);
    rec.Country = Cut(row[4], kWidth::Country);
    rec.Birthday = Cut(row[5], kWidth::Birthday);
    rec.Elo = Cut(row[6], kWidth::Elo);
    rec.FideId = Cut(row[7], kWidth::FideId);
    rec.Status = StatusLetter(row);
    rec.Title = CutAtBlank(rec.Title);
}

void FillFide(const Row& row, RECPLAY& rec) {
    rec.FideId = Cut(row[0], kWidth::FideId);
    for (std::size_t k = 0; k < rec.Ratings.size(); ++k)
        rec.Ratings[k] = Cut(row[1 + k], kWidth::Rating);
    rec.FideName = NameCase(Padded(row[4], kWidth::Name));
    rec.Fed = Padded(row[5], kWidth::Country);
    rec.FideBirth = Padded(row[6], 4) + "/01/01"; // the list knows the year only
    rec.FideTitle = Padded(row[7], kWidth::Title);
    rec.FideSex = Padded(row[8], kWidth::Sex);
    rec.Country = rec.Fed;
    rec.Title = CutAtBlank(rec.FideTitle);
    if (rec.FideSex != "M" && rec.FideSex != "F") rec.Sex = rec.FideSex == "w" ? "F" : "M";
}

// Quotes would end the old pattern's literal and "%" would widen it: both match one character.
std::string NamePattern(std::string_view name) {
    std::string pattern(name);
    std::replace_if(
        pattern.begin(), pattern.end(), [](char c) { return c == '"' || c == '\'' || c == '%'; }, '_');
    return pattern + "%";
}

std::string TypeLetter(const RECPLAY& rec) {
    if (LeadingInt(rec.IdNumber) <= 0 && LeadingInt(rec.FideId) > 0) return "F";
    return rec.Status == "A" ? "P" : rec.Status;
}

std::string JoinTabs(std::initializer_list<std::string_view> fields) {
    std::string line;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) line += '\t';
        line += field;
        first = false;
    }
    return line;
}

// An empty path is refused as a missing file would be: SQLite would make a temporary database of it.
sqlite3* OpenReadOnly(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = sqlite3_errstr(SQLITE_CANTOPEN);
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return db;
    error = Utf8ToCp1252ForDisplay(db ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_NOMEM));
    sqlite3_close(db);
    return nullptr;
}

// Code page 1252: a-z, à-þ (not ÷), š œ ž and ÿ have capitals; ƒ ª µ º ß are caseless letters.
constexpr bool HasUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || c == 0x9A || c == 0x9C || c == 0x9E ||
           c == 0xFF;
}
constexpr bool HasLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E ||
           c == 0x9F;
}
constexpr bool IsLetter(unsigned char c) {
    return HasUpper(c) || HasLower(c) || c == 0x83 || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF;
}
constexpr char ToUpper(unsigned char c) {
    if (!HasUpper(c)) return static_cast<char>(c);
    if (c == 0xFF) return static_cast<char>(0x9F);
    return static_cast<char>(c >= 0x9A && c <= 0x9E ? c - 0x10 : c - 0x20);
}
constexpr char ToLower(unsigned char c) {
    if (!HasLower(c)) return static_cast<char>(c);
    if (c == 0x9F) return static_cast<char>(0xFF);
    return static_cast<char>(c >= 0x8A && c <= 0x8E ? c + 0x10 : c + 0x20);
}

} // namespace

std::vector<std::string> SplitIds(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \t:;,", start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

void RECPLAY::CopyFideOverNational() {
    Name = FideName;
    Sex = FideSex;
    Birthday = FideBirth;
    Title = CutAtBlank(FideTitle);
    Country = Fed;
}

RECPLAY RecplayFromCsv(const RECCSV& csv) {
    RECPLAY rec;
    rec.IdNumber = Cut(Format("%d", csv.IdNumber), kWidth::IdNumber);
    rec.Name = Cut(csv.Name, kWidth::Name);
    rec.Sex = Cut(csv.Sex, kWidth::Sex);
    rec.Club = Cut(csv.Club, kWidth::Club);
    rec.Birthday = Cut(csv.Birthday, kWidth::Birthday);
    rec.Elo = Cut(Format("%d", csv.Elo), kWidth::Elo);
    rec.Title = Cut(csv.Title, kWidth::Title);
    rec.Country = Cut(csv.Country, kWidth::Country);
    return rec;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToUpper(static_cast<unsigned char>(c));
    return out;
}

std::string NameCase(std::string_view text) {
    std::string out = UpperCase(text);
    bool afterLetter = false;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (afterLetter) c = ToLower(byte);
        afterLetter = IsLetter(byte);
    }
    return out;
}

RatingDatabases::RatingDatabases() = default;
RatingDatabases::~RatingDatabases() = default;

void RatingDatabases::SetPaths(std::string national, std::string fide) {
    if (national != nationalPath_ || fide != fidePath_) reopen_ = true;
    nationalPath_ = std::move(national);
    fidePath_ = std::move(fide);
}

void RatingDatabases::SetMode(BaseMode mode) {
    mode_ = mode;
    nationalEnabled_ = mode != BaseMode::Csv;
    fideEnabled_ = mode == BaseMode::NationalAndFide;
}

// Only a national file that cannot be opened leaves an error text.
bool RatingDatabases::Open() {
    if (reopen_) {
        db_.reset();
        reopen_ = false;
    }
    if (db_ || (!nationalEnabled_ && !fideEnabled_)) return db_ != nullptr;
    auto connection = std::make_unique<Connection>();
    connection->national = OpenReadOnly(nationalPath_, lastError_);
    if (!connection->national) return false;
    std::string ignored;
    connection->fide = OpenReadOnly(fidePath_, ignored);
    if (!connection->fide) return false;
    db_ = std::move(connection);
    hits_.clear();
    hits_.reserve(kSearchLimit);
    return true;
}

void RatingDatabases::StartLookUp(RECPLAY& rec) {
    lastError_.clear();
    rec = RECPLAY{};
}

bool RatingDatabases::ReadFide(int fideId, RECPLAY& rec) {
    const auto rows = Query(db_->fide, kFideById, {fideId}, lastError_);
    if (!rows || rows->empty()) return false;
    FillFide(rows->front(), rec);
    return true;
}

bool RatingDatabases::ReadNational(const char* sql, int id, RECPLAY& rec) {
    const auto rows = Query(db_->national, sql, {id}, lastError_);
    if (!rows || rows->empty()) return false;
    FillNational(rows->front(), rec);
    return true;
}

// The FIDE half of every record that names a FIDE id found in the list.
void RatingDatabases::ReadFideHalves(std::vector<RECPLAY>& recs) {
    std::set<int> ids;
    for (const RECPLAY& rec : recs)
        if (const int id = LeadingInt(rec.FideId); id > 0) ids.insert(id);
    if (ids.empty()) return;
    std::unordered_map<int, Row> byId;
    for (Row& row : QueryIds(db_->fide, kFideByIds, ids, lastError_))
        byId.try_emplace(LeadingInt(row[0]), std::move(row));
    for (RECPLAY& rec : recs)
        if (const auto found = byId.find(LeadingInt(rec.FideId)); found != byId.end()) FillFide(found->second, rec);
}

int RatingDatabases::sqliteReadMatricule(int nationalId, RECPLAY& rec) {
    StartLookUp(rec);
    rec.IdNumber = Cut(Format("%6d", nationalId), kWidth::IdNumber);
    if (!Open() || !ReadNational(kNationalById, nationalId, rec)) return 0;
    const int fideId = LeadingInt(rec.FideId);
    if (fideId <= 0) return 1;
    // The FIDE read comes last: country and title are the FIDE ones.
    return ReadFide(fideId, rec) ? 1 : 2;
}

int RatingDatabases::sqliteReadFideMat(int fideId, RECPLAY& rec) {
    StartLookUp(rec);
    if (!fideEnabled_ || !Open() || !ReadFide(fideId, rec)) return 0;
    // The national read comes last: the country is the national one.
    if (!ReadNational(kNationalByFideId, fideId, rec)) return kFideOnly;
    return rec.Status == "A" ? kFideAndNationalAffiliated : kFideAndNational;
}

bool RatingDatabases::ReadFideOnly(int fideId, RECPLAY& rec) {
    lastError_.clear();
    return Open() && ReadFide(fideId, rec);
}

bool RatingDatabases::ReadNationalByFideId(int fideId, RECPLAY& rec) {
    lastError_.clear();
    return Open() && ReadNational(kNationalByFideId, fideId, rec);
}

bool RatingDatabases::IsFideIdInPlayers(int fideId) {
    lastError_.clear();
    if (!Open()) return false;
    const auto rows = Query(db_->national, kFideIdKnown, {fideId}, lastError_);
    return rows && !rows->empty();
}

int RatingDatabases::sqliteReadJoueur(std::string_view name) {
    lastError_.clear();
    hits_.clear();
    if (!Open()) return 0;
    const std::string pattern = NamePattern(name);
    const auto rows = Query(db_->national, kNationalByName, {pattern, kSearchLimit}, lastError_);
    if (!rows) return 0;
    std::vector<RECPLAY> recs(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i)
        FillNational((*rows)[i], recs[i]);
    ReadFideHalves(recs);
    for (const RECPLAY& rec : recs)
        AddHit(rec);
    if (fideEnabled_) AddFideOnlyHits(pattern);
    return static_cast<int>(hits_.size());
}

// Players of the FIDE list unknown to the national one, until more than the limit of lines exist.
void RatingDatabases::AddFideOnlyHits(const std::string& pattern) {
    const auto rows = Query(db_->fide, kFideByName, {pattern, kSearchLimit}, lastError_);
    if (!rows) return;
    std::set<int> ids;
    for (const Row& row : *rows)
        ids.insert(LeadingInt(row[0]));
    std::set<int> known;
    for (const Row& row : QueryIds(db_->national, kFideIdsKnown, ids, lastError_))
        known.insert(LeadingInt(row[0]));
    for (const Row& row : *rows) {
        if (hits_.size() > static_cast<std::size_t>(kSearchLimit)) break;
        if (known.contains(LeadingInt(row[0]))) continue;
        RECPLAY rec;
        FillFide(row, rec);
        rec.CopyFideOverNational();
        AddHit(rec);
    }
}

int RatingDatabases::sqliteReadClub(std::string_view club, bool excludeNonAffiliated) {
    lastError_.clear();
    hits_.clear();
    if (!Open()) return 0;
    const auto rows = Query(db_->national, kNationalByClub, {std::string(club)}, lastError_);
    if (!rows) return 0;
    std::vector<RECPLAY> recs;
    for (const Row& row : *rows) {
        RECPLAY rec;
        FillNational(row, rec);
        if (rec.Status == "D" || (excludeNonAffiliated && rec.Status == "N")) continue;
        recs.push_back(std::move(rec));
    }
    ReadFideHalves(recs);
    for (const RECPLAY& rec : recs)
        AddHit(rec);
    return static_cast<int>(hits_.size());
}

// Deceased players are never offered.
void RatingDatabases::AddHit(const RECPLAY& rec) {
    if (rec.Status == "D") return;
    const std::string& name = rec.Name.empty() ? rec.FideName : rec.Name;
    hits_.push_back(JoinTabs(
        {name, rec.IdNumber, rec.Elo, rec.Country, rec.Club, rec.FideId, rec.Ratings[0], rec.Fed, TypeLetter(rec)}));
}

std::string RatingDatabases::sqliteReadFideMatricule(std::string_view ids, const Translator& tr) {
    lastError_.clear();
    const std::vector<std::string> pieces = SplitIds(ids);
    if (pieces.empty() || !Open()) return {};
    const auto nameOf = [&](const std::string& id) {
        RECPLAY rec;
        return ReadFide(LeadingInt(id), rec) ? std::optional(TrimCopy(rec.FideName)) : std::nullopt;
    };
    if (pieces.size() == 1) return nameOf(pieces.front()).value_or("");
    std::string names;
    bool named = false;
    for (const std::string& id : pieces) {
        if (std::optional<std::string> name = nameOf(id)) {
            std::replace(name->begin(), name->end(), ',', ' ');
            names += (named ? ", " : "") + *name;
            named = true;
        } else {
            names += Format("%s: %s\n", id.c_str(), tr.Translate("_MATRICULE_FIDE_INEXISTANT").c_str());
        }
    }
    return names;
}

int RatingDatabases::SearchByName(std::string_view name) {
    if (mode_ != BaseMode::Csv) return sqliteReadJoueur(name);
    hits_ = csv_.SearchByName(name);
    return static_cast<int>(hits_.size());
}

int RatingDatabases::SearchByClub(std::string_view club, bool excludeNonAffiliated) {
    if (mode_ != BaseMode::Csv) return sqliteReadClub(club, excludeNonAffiliated);
    hits_ = csv_.SearchByClub(club);
    return static_cast<int>(hits_.size());
}

bool ShowSqliteError(Context& ctx, const RatingDatabases& db, const char* function) {
    if (db.LastError().empty()) return false;
    ctx.Tell("_SQLITE_ERROR",
             Format("function: %s\n%s\n%s", function, db.LastError().c_str(),
                    ctx.Translate("_DOWNLOAD_CONTACT_ADMIN").c_str()),
             Icon::Warning, ctx.Translate("_SQLITE_ERROR"));
    return true;
}

} // namespace kelo
