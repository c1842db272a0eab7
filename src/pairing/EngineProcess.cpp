#include "pairing/EngineProcess.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Context.h"
#include "model/TextUtil.h"

namespace kelo {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDefaultEngine = "kelo-dutch";
constexpr std::size_t kVersionLineChars = 255;

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsExecutableFile(const fs::path& path) { return IsRegularFile(path) && ::access(path.c_str(), X_OK) == 0; }

bool EndsWithJar(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    ToLower(tail);
    return tail == ".jar";
}

std::string PathVariable() {
    const char* value = std::getenv("PATH");
    return value != nullptr ? value : "";
}

fs::path LocateEngine(const Context& ctx, const std::string& command) {
    if (command.empty()) return ProgramFolder() / kDefaultEngine;
    const fs::path path(command);
    if (path.is_absolute()) return path;
    const fs::path inData = ctx.folders.data / path;
    if (path.has_parent_path() || IsRegularFile(inData)) return inData;
    return FindOnPath(command, PathVariable()).value_or(inData);
}

// The file actions of one child, released however the start ends.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

} // namespace

EngineProgram ResolveEngine(const Context& ctx, const std::string& engineOverride) {
    const std::string command = TrimCopy(engineOverride.empty() ? ctx.config.PairingEngine : engineOverride);
    return {LocateEngine(ctx, command), EndsWithJar(command)};
}

bool IsEngineFile(const EngineProgram& engine) {
    return engine.jar ? IsRegularFile(engine.file) : IsExecutableFile(engine.file);
}

std::optional<fs::path> FindOnPath(std::string_view name, std::string_view pathValue) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::size_t from = 0;
    while (from <= pathValue.size()) {
        const std::size_t to = std::min(pathValue.find(':', from), pathValue.size());
        const std::string_view folder = pathValue.substr(from, to - from);
        const fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / std::string(name);
        if (IsExecutableFile(candidate)) return candidate;
        from = to + 1;
    }
    return std::nullopt;
}

std::optional<fs::path> FindWorkingJava(const fs::path& workFolder) {
    const std::optional<fs::path> java = FindOnPath("java", PathVariable());
    if (!java) return std::nullopt;
    const fs::path answer = workFolder / "java_version.txt";
    if (RunProgram({java->string(), "-version"}, workFolder, answer).spawnError != 0) return std::nullopt;
    std::ifstream in(answer, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (line.size() > kVersionLineChars) line.resize(kVersionLineChars);
    return line.find("version") != std::string::npos ? java : std::nullopt;
}

std::vector<std::string> EngineArguments(const EngineProgram& engine, const std::optional<fs::path>& java,
                                         const fs::path& input, const fs::path& output) {
    std::vector<std::string> argv;
    if (engine.jar) argv = {java.value_or("java").string(), "-jar"};
    for (const std::string& arg : {engine.file.string(), input.string(), std::string("-p"), output.string(),
                                   std::string("-l")})
        argv.push_back(arg);
    return argv;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const fs::path& workFolder, const fs::path& outputFile) {
    ProgramRun run;
    if (argv.empty()) {
        run.spawnError = EINVAL;
        return run;
    }
    std::vector<std::string> storage(argv);
    std::vector<char*> args;
    for (std::string& arg : storage) args.push_back(arg.data());
    args.push_back(nullptr);

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(actions.get(), workFolder.c_str());
    pid_t pid = 0;
    run.spawnError = posix_spawn(&pid, args.front(), actions.get(), nullptr, args.data(), environ);
    if (run.spawnError != 0) return run;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return run;
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

} // namespace kelo
