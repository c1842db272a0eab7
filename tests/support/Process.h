#pragma once
// Runs a program with an argument vector (no shell) and collects what it printed.

#include <map>
#include <string>
#include <vector>

namespace kelo::test {

struct ProcessResult {
    int status = -1; // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// extraEnv is added to (and overrides) the test's own environment.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv = {});

// The lines of a command's output split at their tabs.
[[nodiscard]] std::vector<std::vector<std::string>> TabSeparatedRows(const std::string& out);

// kelo-cli with a data folder of its own and English texts; extraEnv is added, for the engine
// it runs.
ProcessResult RunKeloCli(const std::string& home, std::vector<std::string> args,
                         const std::map<std::string, std::string>& extraEnv = {});

} // namespace kelo::test
