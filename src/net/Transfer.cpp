#include "net/Transfer.h"

#include <curl/curl.h>
#include <memory>

#include "base/Context.h"
#include "model/Codes.h"

namespace kelo {
namespace {

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Handle = std::unique_ptr<CURL, CurlFree>;

struct Exchange {
    const TransferSettings* settings = nullptr;
    std::FILE* sink = nullptr;
    std::FILE* source = nullptr;
    std::string body;
    std::uint64_t received = 0;
    bool cancelled = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const std::size_t bytes = size * count;
    if (exchange.sink != nullptr) {
        if (std::fwrite(data, 1, bytes, exchange.sink) != bytes) return 0;
    } else {
        exchange.body.append(data, bytes);
    }
    exchange.received += bytes;
    return bytes;
}

std::size_t Supply(char* buffer, std::size_t size, std::size_t count, void* user) {
    return std::fread(buffer, 1, size * count, static_cast<Exchange*>(user)->source);
}

int Progress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    auto& exchange = *static_cast<Exchange*>(user);
    const auto& progress = exchange.settings->progress;
    if (!progress) return 0;
    const bool uploading = upTotal > 0;
    const auto done = static_cast<std::uint64_t>(uploading ? upNow : downNow);
    std::uint64_t expected = uploading ? static_cast<std::uint64_t>(upTotal) : exchange.settings->expected;
    if (expected == 0) expected = static_cast<std::uint64_t>(downTotal);
    if (progress(done, expected)) return 0;
    exchange.cancelled = true;
    return 1;
}

// What every transfer shares. The certificate checks are libcurl's defaults,
// set here so that no later change can turn them off by accident.
Handle Prepare(const std::string& url, const TransferSettings& s, Exchange& exchange, char* errorBuffer) {
    Handle curl(curl_easy_init());
    if (!curl) return curl;
    CURL* c = curl.get();
    exchange.settings = &s;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, s.connectSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, s.stallSeconds);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
    if (!s.userAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, s.userAgent.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &exchange);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    return curl;
}

void SetUpload(CURL* c, Exchange& exchange, std::FILE* file, std::uint64_t size) {
    exchange.source = file;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Supply);
    curl_easy_setopt(c, CURLOPT_READDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
}

TransferOutcome Perform(const Handle& curl, Exchange& exchange, const char* errorBuffer) {
    TransferOutcome out;
    if (!curl) {
        out.code = CURLE_FAILED_INIT;
        out.error = curl_easy_strerror(CURLE_FAILED_INIT);
        return out;
    }
    const CURLcode code = curl_easy_perform(curl.get());
    out.code = code;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &out.status);
    const char* type = nullptr;
    if (curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        out.contentType = type;
    out.body = std::move(exchange.body);
    out.received = exchange.received;
    out.cancelled = exchange.cancelled;
    if (code != CURLE_OK) {
        out.error = curl_easy_strerror(code);
        out.detail = errorBuffer;
    }
    return out;
}

} // namespace

std::string TransferOutcome::Described() const {
    if (code == 0) return "HTTP " + std::to_string(status);
    return detail.empty() || detail == error ? error : error + " (" + detail + ")";
}

TransferSettings SettingsOf(const Context& ctx) {
    TransferSettings s;
    s.connectSeconds = static_cast<long>(ctx.config.NetConnectWait);
    s.stallSeconds = static_cast<long>(ctx.config.NetStallWait);
    s.caFile = ctx.config.CaFile;
    s.userAgent = std::string("Kelo/") + kFormatVersion;
    return s;
}

std::string EscapeQuery(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

TransferOutcome HttpGet(const std::string& url, const TransferSettings& settings, std::FILE* sink) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Exchange exchange;
    exchange.sink = sink;
    const Handle curl = Prepare(url, settings, exchange, errorBuffer);
    if (curl) {
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
        // A redirection may not lead a download anywhere but to the web.
        curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // A download's error page must not be taken for the file.
        curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, sink != nullptr ? 1L : 0L);
    }
    return Perform(curl, exchange, errorBuffer);
}

TransferOutcome HttpPut(const std::string& url, std::FILE* file, std::uint64_t size, const TransferSettings& settings) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Exchange exchange;
    const Handle curl = Prepare(url, settings, exchange, errorBuffer);
    if (curl) SetUpload(curl.get(), exchange, file, size);
    return Perform(curl, exchange, errorBuffer);
}

TransferOutcome FtpUpload(const std::string& url, const std::string& user, const std::string& password,
                          std::FILE* file, std::uint64_t size, const TransferSettings& settings) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Exchange exchange;
    const Handle curl = Prepare(url, settings, exchange, errorBuffer);
    if (curl) {
        SetUpload(curl.get(), exchange, file, size);
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        curl_easy_setopt(curl.get(), CURLOPT_FTP_USE_EPSV, 1L); // passive
    }
    return Perform(curl, exchange, errorBuffer);
}

bool Answers(const std::string& url, const TransferSettings& settings) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Exchange exchange;
    const Handle curl = Prepare(url, settings, exchange, errorBuffer);
    if (!curl) return false;
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

} // namespace kelo
