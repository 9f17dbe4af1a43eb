#include "app/CommandLine.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    const ws::CommandLine::Result parsed = ws::CommandLine::Parse(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    return ws::Launcher::Run(parsed.options);
}
