#pragma once
// One libcurl transfer with what every transfer of the program shares:
// certificates checked, a connect and a stall timeout, and a way to cancel.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

class Context;

struct TransferSettings {
    long connectSeconds = 15;
    long stallSeconds = 30; // no byte for this long ends the transfer
    std::string caFile;     // empty: the system's certificates
    std::string userAgent;
    // Bytes so far and expected (0 when unknown); false cancels the transfer.
    std::function<bool(std::uint64_t done, std::uint64_t expected)> progress;
    std::uint64_t expected = 0;
};

// The timeouts and certificates of the configuration, the agent "Kelo/<version>".
[[nodiscard]] TransferSettings SettingsOf(const Context& ctx);

struct TransferOutcome {
    int code = 0;    // libcurl's result
    long status = 0; // the HTTP (or FTP) response code
    std::string contentType;
    std::string body;  // kept in memory unless the transfer wrote to a file
    std::string error;  // libcurl's text of its result
    std::string detail; // what its error buffer adds
    bool cancelled = false;
    std::uint64_t received = 0;

    [[nodiscard]] bool Transferred() const { return code == 0; }
    // A refused, cut or timed-out transfer, or an HTTP error whatever its body.
    [[nodiscard]] bool Failed() const { return code != 0 || status >= 400; }
    // "text (detail)", or the HTTP status when the transfer itself went well.
    [[nodiscard]] std::string Described() const;
};

// A query value with every character outside the unreserved set percent-encoded.
[[nodiscard]] std::string EscapeQuery(std::string_view value);

// GET url; the body goes to sink when given, else into the outcome.
TransferOutcome HttpGet(const std::string& url, const TransferSettings& settings, std::FILE* sink = nullptr);
// PUT the size bytes of file to url; the answer's body comes back in the outcome.
TransferOutcome HttpPut(const std::string& url, std::FILE* file, std::uint64_t size, const TransferSettings& settings);
// Upload to an ftp:// address; the login is given apart from the address so it
// never appears in a trace. TLS is asked for when the server offers it.
TransferOutcome FtpUpload(const std::string& url, const std::string& user, const std::string& password,
                          std::FILE* file, std::uint64_t size, const TransferSettings& settings);
// Whether the host of url accepts a connection (nothing is requested).
[[nodiscard]] bool Answers(const std::string& url, const TransferSettings& settings);

} // namespace kelo
