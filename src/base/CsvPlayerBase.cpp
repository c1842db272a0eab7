#include "base/CsvPlayerBase.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string>

#include "model/TextUtil.h"
#include "base/RatingDatabase.h"

namespace kelo {
namespace {

constexpr std::size_t kLineLimit = 1024; // the rest of a longer line is ignored
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kClubWidth = 8;
constexpr int kLastYear = 9999; // a date of more than ten characters does not fit the record
constexpr std::array<std::string_view, 8> kTitles = {"GM", "IM", "FM", "CM", "WGM", "WIM", "WFM", "WCM"};

// One line without its end, cut to kLineLimit bytes; false at the end of the input.
bool ReadLine(std::istream& in, std::string& line) {
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (auto c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
        any = true;
        if (Traits::to_char_type(c) == '\n') return true;
        if (line.size() < kLineLimit) line += Traits::to_char_type(c);
    }
    return any;
}

std::vector<std::string_view> SplitTrimmed(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(
            Trim(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// scanf's "%Nd" (width 0: no limit): blanks, then at most N characters of sign and digits.
class DateScanner {
  public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    bool Number(std::size_t width, int& value) {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        const std::size_t end = width == 0 ? text_.size() : std::min(text_.size(), pos_ + width);
        bool negative = false;
        if (pos_ < end && (text_[pos_] == '+' || text_[pos_] == '-')) negative = text_[pos_++] == '-';
        if (pos_ >= end || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return false;
        long long number = 0;
        for (; pos_ < end && std::isdigit(static_cast<unsigned char>(text_[pos_])); ++pos_)
            number = std::min<long long>(number * 10 + (text_[pos_] - '0'), kLastYear + 1);
        value = static_cast<int>(negative ? -number : number);
        return true;
    }
    // "%*c": any one character.
    bool Skip() {
        if (pos_ >= text_.size()) return false;
        ++pos_;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Year first when the fifth character is "/" ("1987/03/05"), day first when the
// third is ("05/03/87", two-digit years in the 1900s); anything else is no date.
std::string BirthDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    bool read = false;
    DateScanner scan(text);
    if (text.size() > 4 && text[4] == '/') {
        read = scan.Number(4, year) && scan.Skip() && scan.Number(2, month) && scan.Skip() && scan.Number(2, day);
    } else if (text.size() > 2 && text[2] == '/') {
        read = scan.Number(2, day) && scan.Skip() && scan.Number(2, month) && scan.Skip() && scan.Number(0, year);
        if (year < 100) year += 1900;
    }
    if (!read || year < 1900 || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return {};
    return Format("%04d/%02d/%02d", year, month, day);
}

std::string SexLetter(std::string_view text) {
    const std::string sex = UpperCase(text);
    return sex == "F" || sex == "W" || sex == "V" ? sex : "M";
}

std::string KnownTitle(std::string_view text) {
    const std::string title = UpperCase(text);
    return std::find(kTitles.begin(), kTitles.end(), title) != kTitles.end() ? title : std::string();
}

std::string CountryCode(std::string_view text) { return text.size() == 3 ? UpperCase(text) : std::string(); }

RECCSV ReadRecord(std::string_view line, char separator) {
    const std::vector<std::string_view> fields = SplitTrimmed(line, separator);
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    RECCSV r;
    r.IdNumber = LeadingInt(field(0));
    r.Name = field(1).substr(0, kNameWidth);
    r.Sex = SexLetter(field(2));
    r.Club = field(3).substr(0, kClubWidth);
    r.Birthday = BirthDate(field(4));
    r.Elo = LeadingInt(field(5));
    r.Title = KnownTitle(field(6));
    r.Country = CountryCode(field(7));
    return r;
}

bool NameBefore(const RECCSV& r, std::string_view name) { return std::string_view(r.Name) < name; }

} // namespace

std::string CsvHitLine(const RECCSV& r) {
    return Format("%s\t%d\t%04d\t%s\t%s\t%d\t%d\t%d\t%s", r.Name.c_str(), r.IdNumber, r.Elo, r.Country.c_str(),
                  r.Club.c_str(), 0, 0, 0, "-");
}

void CsvPlayerBase::SetSource(std::filesystem::path file, char separator) {
    if (file == file_ && separator == separator_) return;
    file_ = std::move(file);
    separator_ = separator;
    reloadPending_ = true;
}

void CsvPlayerBase::Load(std::istream& in, char separator) {
    std::vector<RECCSV> records;
    std::string line;
    while (ReadLine(in, line))
        records.push_back(ReadRecord(line, separator));
    std::stable_sort(records.begin(), records.end(), [](const RECCSV& a, const RECCSV& b) { return a.Name < b.Name; });
    records_ = std::move(records);
    reloadPending_ = false;
}

void CsvPlayerBase::LoadWhenPending() {
    if (!reloadPending_) return;
    std::ifstream in(file_, std::ios::binary);
    if (in) Load(in, separator_);
}

const std::vector<RECCSV>& CsvPlayerBase::Records() {
    LoadWhenPending();
    return records_;
}

const RECCSV* CsvPlayerBase::FindById(int id) {
    if (id == 0) return nullptr;
    const auto& records = Records();
    const auto found = std::find_if(records.begin(), records.end(), [id](const RECCSV& r) { return r.IdNumber == id; });
    return found == records.end() ? nullptr : &*found;
}

const RECCSV* CsvPlayerBase::FindByName(std::string_view name) {
    const auto& records = Records();
    const auto found = std::lower_bound(records.begin(), records.end(), name, NameBefore);
    return found != records.end() && found->Name == name ? &*found : nullptr;
}

std::vector<std::string> CsvPlayerBase::SearchByName(std::string_view typed) {
    std::vector<std::string> hits;
    if (typed.size() < kCsvNameSearchMinimum) return hits;
    const std::string prefix = NameCase(typed);
    const auto& records = Records();
    for (auto r = std::lower_bound(records.begin(), records.end(), prefix, NameBefore);
         r != records.end() && r->Name.starts_with(prefix); ++r)
        hits.push_back(CsvHitLine(*r));
    return hits;
}

std::vector<std::string> CsvPlayerBase::SearchByClub(std::string_view club) {
    std::vector<std::string> hits;
    for (const RECCSV& r : Records())
        if (r.Club == club) hits.push_back(CsvHitLine(r));
    return hits;
}

} // namespace kelo
