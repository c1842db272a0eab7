#pragma once
// kelo-cli export FILE KIND: one row per kind of file, each written by a function of its own.

#include "cli/Commands.h"

namespace kelo::cli {

struct ExportKind {
    const char* name;
    int (*run)(Session&, const ParsedArgs&); // positional: FILE KIND
};

[[nodiscard]] const std::vector<ExportKind>& ExportKinds();

// The HTML pages (PageExport.cpp).
int RunPageExport(Session& s, const ParsedArgs& args);

} // namespace kelo::cli
