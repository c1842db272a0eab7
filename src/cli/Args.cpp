#include "cli/Args.h"

namespace kelo::cli {

std::optional<std::string> ParsedArgs::Value(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const OptionSpec& spec) {
    ParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0 || arg == "--") {
            parsed.positional.push_back(arg);
        } else if (spec.flags.count(arg)) {
            parsed.flags.insert(arg);
        } else if (spec.withValue.count(arg) && i + 1 < args.size()) {
            parsed.values[arg] = args[++i];
        } else {
            parsed.error = arg;
            break;
        }
    }
    return parsed;
}

} // namespace kelo::cli
