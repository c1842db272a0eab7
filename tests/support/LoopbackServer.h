#pragma once
// The test servers of tests/support/servers, started on 127.0.0.1 for one test
// and stopped (killed and waited for) when it ends.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelo::test {

class LoopbackServer {
  public:
    // script: a file of tests/support/servers; args follow it.
    LoopbackServer(const std::string& script, const std::vector<std::string>& args);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int Port() const { return port_; }

  private:
    int pid_ = -1;
    int port_ = 0;
};

// The federation's scripts over HTTP, or HTTPS with the given certificate.
class FederationServer {
  public:
    explicit FederationServer(const std::filesystem::path& folder, bool tls = false);

    // "http://127.0.0.1:PORT/" or "https://..."
    [[nodiscard]] std::string Address() const { return address_; }
    // The files it serves under "files/" and "short/", the listing under "list.php".
    [[nodiscard]] const std::filesystem::path& Files() const { return files_; }
    [[nodiscard]] const std::filesystem::path& ListingFile() const { return listing_; }
    // Its certificate (with tls).
    [[nodiscard]] const std::filesystem::path& Certificate() const { return certificate_; }
    // Every request so far, oldest first.
    [[nodiscard]] std::vector<nlohmann::json> Requests() const;

  private:
    std::filesystem::path logs_, files_, listing_, certificate_;
    std::unique_ptr<LoopbackServer> server_;
    std::string address_;
};

// "Kelo.Http.ini" with every script of the federation under base ("http://127.0.0.1:PORT",
// no final "/"); the report and result scripts answer as reportAnswer and resultAnswer
// ("null", "empty", "remarks", ...), the others with a page.
[[nodiscard]] std::string FederationHttpIni(const std::string& base, const std::string& reportAnswer = "null",
                                            const std::string& resultAnswer = "empty");

// An address on 127.0.0.1 where nothing listens.
[[nodiscard]] std::string RefusingAddress();

} // namespace kelo::test
