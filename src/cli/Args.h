#pragma once
// A small option parser: "--name value", "--flag", and positional arguments.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelo::cli {

struct OptionSpec {
    std::set<std::string> flags;       // options without a value
    std::set<std::string> withValue;   // options followed by a value
};

struct ParsedArgs {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::map<std::string, std::string> values;
    std::string error; // the offending argument, empty when all is well

    [[nodiscard]] bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
    [[nodiscard]] std::optional<std::string> Value(const std::string& name) const;
};

[[nodiscard]] ParsedArgs ParseArgs(const std::vector<std::string>& args, const OptionSpec& spec);

} // namespace kelo::cli
