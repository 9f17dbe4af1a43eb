#pragma once

#include <filesystem>  // the log file's path
#include <string_view>

namespace ws {

/// The debug log: every line goes to stderr and, once a file is opened, to that file too.
/// Main thread only. Lines are written whole and flushed at once, so a crash keeps them.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    /// Appends every later line to `file` (its folder must exist); false, with an error line, when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    /// Lines at or above `level` reach stderr; the file gets every line. Tests raise it to keep their output clean.
    static void stderrLevel(Level level);

    /// Hands every line to `sink` as well while it is set (tests read what was logged); nullptr removes it.
    using Sink = void (*)(Level, std::string_view, void* context);
    static void sink(Sink sink, void* context);
};

}  // namespace ws
