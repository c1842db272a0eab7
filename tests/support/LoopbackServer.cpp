#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Process.h"

namespace kelo::test {
namespace {

std::filesystem::path ServerScript(const std::string& name) {
    return std::filesystem::path(KELO_TEST_SUPPORT_DIR) / "servers" / name;
}

// The first line the server prints: its port. A server that cannot start
// prints nothing and the test fails here instead of waiting.
int ReadPort(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line.empty() ? 0 : std::stoi(line);
}

} // namespace

LoopbackServer::LoopbackServer(const std::string& script, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> argv{KELO_PYTHON_PATH, ServerScript(script).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that dies never leaves its server running.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    port_ = ReadPort(pipeFds[0]);
    ::close(pipeFds[0]);
    if (port_ == 0) throw std::runtime_error("the test server " + script + " did not start");
}

LoopbackServer::~LoopbackServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

FederationServer::FederationServer(const std::filesystem::path& folder, bool tls)
    : logs_(folder / "server-log"), files_(folder / "server-files"), listing_(folder / "listing.json") {
    std::filesystem::create_directories(logs_);
    std::filesystem::create_directories(files_);
    std::ofstream(listing_) << "[]";
    std::vector<std::string> args{"--log-dir", logs_.string(), "--files", files_.string(), "--listing",
                                  listing_.string()};
    if (tls) {
        certificate_ = folder / "server.crt";
        const auto key = folder / "server.key";
        const ProcessResult made =
            RunProcess({KELO_OPENSSL_PATH, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key.string(), "-out",
                        certificate_.string()});
        if (made.status != 0) throw std::runtime_error("openssl: " + made.err);
        args.insert(args.end(), {"--cert", certificate_.string(), "--key", key.string()});
    }
    server_ = std::make_unique<LoopbackServer>("federation_server.py", args);
    address_ = (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(server_->Port()) + "/";
}

std::vector<nlohmann::json> FederationServer::Requests() const {
    std::vector<nlohmann::json> requests;
    std::ifstream log(logs_ / "requests.jsonl");
    for (std::string line; std::getline(log, line);)
        requests.push_back(nlohmann::json::parse(line));
    return requests;
}

std::string FederationHttpIni(const std::string& base, const std::string& reportAnswer,
                              const std::string& resultAnswer) {
    return "[KELO]\nKeloUrl=" + base + "\nNataUrl=" + base +
           "\nKeloGestionKelo=$KELO\n[DIRS]\nLogosDirKELO=$KELO/Logos/\nFlagsDirKELO=$KELO/Flags/\n"
           "SigleDirNATA=$NATA/sigles/\n[BASES]\nInfosFile=" + base + "/infos.txt\nPlayerBase=" + base +
           "/p.zip\nFideBase=" + base + "/f.zip\n[SCRIPTS]\nKeloTournamentUpload=$KELO/ok/tournament.php\n"
           "SMTP_Script=$KELO/ok/smtp.php\n[API]\nAPI_ListDirScript=$KELO/list.php\nAPI_UploadElo=$KELO/" +
           reportAnswer + "/upload_elo.php\nAPI_UploadTournament=$KELO/" + resultAnswer + "/upload_tournament.php\n";
}

std::string RefusingAddress() {
    // Bind a port and close it again: nothing listens there for a while.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

} // namespace kelo::test
