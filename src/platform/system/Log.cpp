/*
 * Sends each line to up to three places: stderr, an open file and a sink. The three level methods
 * all go through `Write`, which reads its targets from one shared state.
 */
#include "platform/system/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace ws {
namespace {

struct LogState {
    std::ofstream file;
    Log::Level stderrLevel = Log::Level::Info;
    Log::Sink sink = nullptr;
    void* sinkContext = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    LogState& s = state();
    // Relies on the enum running from least to most severe.
    if (level >= s.stderrLevel) {
        std::cerr << prefix(level) << line << '\n';
        std::cerr.flush();
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << line << '\n';
        s.file.flush();
    }
    // The sink gets the level as a value and the line without a prefix, whatever the stderr
    // threshold.
    if (s.sink) s.sink(level, line, s.sinkContext);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& s = state();
    s.file.close();
    // Closing a stream that has no open file sets its fail bit, so it is cleared before reopening.
    s.file.clear();
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) {
        // The earlier file is already closed, so this line reaches only stderr and the sink.
        Error("cannot open the log file " + file.string());
        return false;
    }
    return true;
}

void Log::CloseFile() { state().file.close(); }

void Log::stderrLevel(Level level) { state().stderrLevel = level; }

void Log::sink(Sink sink, void* context) {
    state().sink = sink;
    state().sinkContext = context;
}

}  // namespace ws
