#include <iostream>

#include "cli/Commands.h"

int main(int argc, char** argv) { return kelo::cli::RunCli(argc, argv, std::cout, std::cerr, std::cin); }
