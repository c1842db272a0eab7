#include "net/Upload.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/Context.h"
#include "model/Codes.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

using Json = nlohmann::json;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Server texts come as UTF-8; the user is shown code page 1252.
std::string Shown(const std::string& text) { return Utf8ToCp1252ForDisplay(text); }

std::string StringMember(const Json& item, const char* key) {
    if (!item.is_object()) return {};
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string Rejected(const Context& ctx, const char* reasonKey) {
    return Format("\n%s  (%s)\n\n", ctx.Translate("_ENVOI_STATIC_ENVOI_NOK").c_str(), ctx.Translate(reasonKey).c_str());
}

UploadResult Success(const Context& ctx) { return {UploadStatus::Sent, ctx.Translate("_ENVOI_STATIC_ENVOI_OK")}; }

UploadResult TransferFailed(const Context& ctx, const TransferOutcome& answer) {
    return {UploadStatus::Failed, Format("%s.   r_code=%ld\nhttps_error=%s\nstrerror=%s",
                                         ctx.Translate("_ENVOI_STATIC_ENVOI_NOK").c_str(), answer.status,
                                         Shown(answer.detail).c_str(), Shown(answer.Described()).c_str())};
}

UploadResult ScriptError(const Context& ctx, const TransferOutcome& answer) {
    return {UploadStatus::ScriptError, Format("%s (%s)\n\n", ctx.Translate("_ENVOI_STATIC_ENVOI_NOK").c_str(),
                                              ctx.Translate("_ENVOI_PHP_ERREUR").c_str()) +
                                           Shown(answer.body)};
}

// A parse error knows where it happened; a number out of range does not.
UploadResult ParseFailed(const Context& ctx, const Json::exception& e, std::size_t byte) {
    return {UploadStatus::Unparsable,
            Format("message: %s\n exeption id: %d\n byte position of error: %d", e.what(), e.id,
                   static_cast<int>(byte)) +
                Rejected(ctx, "_ENVOI_PARSING_ERROR")};
}

// One line a remark, in the form of the caller.
std::string RemarkLines(const Json& remarks, const char* form) {
    std::string text;
    const auto add = [&](const Json& item) {
        text += Format(form, Shown(StringMember(item, "message")).c_str(), Shown(StringMember(item, "value")).c_str());
    };
    if (remarks.is_array())
        for (const Json& item : remarks) add(item);
    else
        add(remarks);
    return text;
}

bool IsJson(const TransferOutcome& answer) { return answer.contentType.rfind("application/json", 0) == 0; }

// The remarks of a report or page upload: a JSON list from its first "[{" on
// (a script may print a warning before it).
UploadResult ReadRemarks(const Context& ctx, const TransferOutcome& answer) {
    const auto start = answer.body.find("[{");
    if (!IsJson(answer) || start == std::string::npos) return ScriptError(ctx, answer);
    try {
        const Json remarks = Json::parse(answer.body.substr(start));
        return {UploadStatus::Remarks, RemarkLines(remarks, " msg=%s val=%s\n") + Rejected(ctx, "_ENVOI_PARAMETRE")};
    } catch (const Json::parse_error& e) {
        return ParseFailed(ctx, e, e.byte);
    } catch (const Json::exception& e) {
        return ParseFailed(ctx, e, 0);
    }
}

// An answer of 400 or more is a failure whatever it says; what it says is shown.
UploadResult HttpError(const Context& ctx, const TransferOutcome& answer) {
    if (answer.body.empty()) return TransferFailed(ctx, answer);
    UploadResult read = ReadRemarks(ctx, answer);
    if (read.status == UploadStatus::Unparsable) read = ScriptError(ctx, answer);
    read.text = Format("HTTP %ld\n", answer.status) + read.text;
    return read;
}

std::optional<UploadResult> MissingFile(const Context& ctx, const std::filesystem::path& file,
                                        std::unique_ptr<std::FILE, FileClose>& opened, std::uint64_t& size) {
    opened.reset(std::fopen(file.c_str(), "rb"));
    std::error_code ec;
    size = opened ? std::filesystem::file_size(file, ec) : 0;
    if (opened && !ec) return std::nullopt;
    return UploadResult{UploadStatus::Remarks, Format("%s (%s)", ctx.Translate("_ENVOI_FICHIER_INCONNU").c_str(),
                                                      Shown(file.string()).c_str())};
}

template <typename Read>
UploadResult Put(const Context& ctx, const std::string& url, const std::filesystem::path& file,
                 const TransferSettings& settings, Read read) {
    std::unique_ptr<std::FILE, FileClose> opened;
    std::uint64_t size = 0;
    if (auto missing = MissingFile(ctx, file, opened, size)) return *missing;
    return read(ctx, HttpPut(url, opened.get(), size, settings));
}

} // namespace

UploadResult ReadReportAnswer(const Context& ctx, const TransferOutcome& answer) {
    if (!answer.Transferred()) return TransferFailed(ctx, answer);
    if (answer.status >= 400) return HttpError(ctx, answer);
    if (answer.body == "null" || answer.body.empty()) return Success(ctx);
    return ReadRemarks(ctx, answer);
}

UploadResult ReadResultAnswer(const Context& ctx, const TransferOutcome& answer) {
    if (!answer.Transferred()) return TransferFailed(ctx, answer);
    if (answer.status >= 400) return HttpError(ctx, answer);
    if (answer.body.empty()) return Success(ctx);
    if (!IsJson(answer)) return ScriptError(ctx, answer);
    try {
        const Json remarks = Json::parse(answer.body);
        if (remarks.is_object())
            return {UploadStatus::Remarks,
                    RemarkLines(remarks, " msg='%s'\n val='%s'\n") + Rejected(ctx, "_ENVOI_PARAMETRE")};
        if (remarks.is_array())
            return {UploadStatus::Remarks, RemarkLines(remarks, " msg=%s\n val=%s\n") + Rejected(ctx, "_ENVOI_PARAMETRE")};
        return ScriptError(ctx, answer);
    } catch (const Json::parse_error& e) {
        return ParseFailed(ctx, e, e.byte);
    } catch (const Json::exception& e) {
        return ParseFailed(ctx, e, 0);
    }
}

UploadResult HttpPutFile(const Context& ctx, const std::string& url, const std::filesystem::path& file,
                         const std::string& name, const TransferSettings& settings) {
    return Put(ctx, url + EscapeQuery(name), file, settings, ReadReportAnswer);
}

UploadResult HtmlPutFile(const Context& ctx, const std::string& script, const std::filesystem::path& file,
                         const std::string& folder, const TransferSettings& settings) {
    TransferSettings page = settings;
    page.userAgent = std::string("apiKeloHtmlUpload/Kelo ") + kFormatVersion;
    const std::string url =
        script + "?file=" + EscapeQuery(file.filename().string()) + "&dir=" + EscapeQuery(folder);
    return Put(ctx, url, file, page, ReadReportAnswer);
}

UploadResult ResultPutFile(const Context& ctx, const std::string& url, const std::filesystem::path& file,
                           const TransferSettings& settings) {
    return Put(ctx, url, file, settings, ReadResultAnswer);
}

} // namespace kelo
