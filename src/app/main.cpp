/*
 * Parses the command line and hands the options to the launcher; a nonzero exit code goes through
 * Refused with the message, zero returns at once.
 */
#include <iostream>
#include <sstream>  // the refusal is kept as well as printed

#include "app/CommandLine.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    std::ostringstream refusal;
    const ws::CommandLine::Result parsed = ws::CommandLine::Parse(argc, argv, std::cout, refusal);
    std::cerr << refusal.str();
    if (parsed.exitCode) return *parsed.exitCode == 0 ? 0 : ws::Launcher::Refused(refusal.str(), *parsed.exitCode);
    return ws::Launcher::Run(parsed.options);
}
