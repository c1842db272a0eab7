#include "exchange/ImportReport.h"

#include "base/Context.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr const char* kWarningMark = "   Warning !!!!!!!!!!";

std::string Str(std::string_view text) { return std::string(text); }

} // namespace

ImportReport::ImportReport(const Context& ctx) : ctx_(ctx) {
    text_ = ctx.Translate("_CSV_MAUVAIS_FICHIER") + "\r\n\r\n" +
            Format("%-6.6s%-25.25s%-12.12s%-34.34s%-34.34s%s\r\n", ctx.Translate("_LIGNE").c_str(),
                   ctx.Translate("_CSV_FIELD").c_str(), ctx.Translate("_MATRICULE").c_str(), "csv", "players/fide",
                   ctx.Translate("_CSV_ACTION").c_str());
}

void ImportReport::Count(int line, std::string_view key, Severity severity) {
    events_.push_back({line, Str(key), severity});
    (severity == Severity::Error ? errors_ : warnings_)++;
}

void ImportReport::Field(int line, int field, std::string_view labelKey, int id, std::string_view fileText,
                         std::string_view baseText, std::string_view key, std::string_view action) {
    const std::string label = Format("(%d)%s", field, ctx_.Translate(labelKey).c_str());
    text_ += Format("%4d: %-25.25s%-12.12s%-34.34s%-34.34s%s%s\r\n", line, label.c_str(), std::to_string(id).c_str(),
                    Str(fileText).c_str(), Str(baseText).c_str(), Str(action).c_str(), kWarningMark);
    Count(line, key, Severity::Warning);
}

void ImportReport::LongField(int line, int field, std::string_view labelKey, int id, std::string_view text,
                             std::string_view key, std::string_view action) {
    const std::string label = Format("(%d)%s", field, ctx_.Translate(labelKey).c_str());
    text_ += Format("%4d: %-25.25s%-12.12s%-68.68s%s%s\r\n", line, label.c_str(), std::to_string(id).c_str(),
                    Str(text).c_str(), Str(action).c_str(), kWarningMark);
    Count(line, key, Severity::Warning);
}

void ImportReport::Message(int line, std::string_view key, std::string_view action, Severity severity,
                           std::string_view text) {
    const std::string message = text.empty() ? ctx_.Translate(key) : Str(text);
    text_ += Format("%4d: %-101.101s%s%s\r\n", line, message.c_str(), Str(action).c_str(),
                    severity == Severity::Warning ? kWarningMark : "");
    Count(line, key, severity);
}

void ImportReport::Line(int line, std::string_view key, std::string text, Severity severity) {
    text_ += std::move(text);
    Count(line, key, severity);
}

} // namespace kelo
