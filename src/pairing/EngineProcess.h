#pragma once
// Running the Swiss engine: which program it is, the Java it may need, and the
// child process itself, always started from an argument vector, never a shell.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class Context;

struct EngineProgram {
    std::filesystem::path file; // a program, or a ".jar" file that java runs
    bool jar = false;
};

// The engine named by the override, else by the setting, else kelo-dutch
// beside the running program. A relative name is looked for in the data
// folder, then (a bare name) on the PATH.
[[nodiscard]] EngineProgram ResolveEngine(const Context& ctx, const std::string& engineOverride);
[[nodiscard]] bool IsEngineFile(const EngineProgram& engine);

// The first executable file of this name in the folders of a PATH value.
[[nodiscard]] std::optional<std::filesystem::path> FindOnPath(std::string_view name, std::string_view pathValue);

// Java found on the PATH and answering "java -version" with a version line
// (written to "java_version.txt" in the work folder).
[[nodiscard]] std::optional<std::filesystem::path> FindWorkingJava(const std::filesystem::path& workFolder);

// ENGINE INPUT -p OUTPUT -l, or java -jar ENGINE INPUT -p OUTPUT -l.
[[nodiscard]] std::vector<std::string> EngineArguments(const EngineProgram& engine,
                                                       const std::optional<std::filesystem::path>& java,
                                                       const std::filesystem::path& input,
                                                       const std::filesystem::path& output);

struct ProgramRun {
    int spawnError = 0;  // 0 when the program was started
    int exitStatus = -1; // -1 when it did not exit normally
};

// Runs argv[0] in the work folder with everything it prints going to the
// output file, and waits for it to end.
[[nodiscard]] ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& workFolder,
                                    const std::filesystem::path& outputFile);

} // namespace kelo
