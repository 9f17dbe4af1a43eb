/*
 * Turns one file into a parsed JSON value, or throws a ContentError naming the file and, for a
 * fault in the text, its line and column. ContentFile::Read runs the helpers in a fixed order:
 * bytes, encoding check, parse, duplicate keys. The order matters: the duplicate scan has no guard
 * against unpaired brackets or open strings, because text that fails to parse has already thrown.
 * Offsets passed between the helpers are byte indexes into the text after any byte-order mark.
 */
#include "content/ContentFile.h"

#include <algorithm>
#include <cstdio>  // snprintf for the byte in hex
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include "content/ContentError.h"
#include "platform/system/Utf8.h"

namespace ws {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& file, std::string_view message) {
    throw ContentError(file.generic_string() + ": " + std::string(message));
}

[[noreturn]] void FailAt(const fs::path& file, std::string_view text, size_t offset, std::string_view message) {
    throw ContentError(file.generic_string() + ", " + ContentFile::Position(text, offset) + ": " +
                       std::string(message));
}

std::string ReadBytes(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // The status call can report an error for a file that is merely absent, so that one code falls
    // through to the plainer message below; others, such as a refused folder, keep the system's
    // words.
    if (!fs::exists(status) && error && error != std::errc::no_such_file_or_directory)
        Fail(file, "the file cannot be reached: " + error.message());
    if (!fs::exists(status)) Fail(file, "the file is missing");
    if (fs::is_directory(status)) Fail(file, "is a folder, where a file was expected");
    // Binary mode keeps line endings as they are on disk, so byte offsets match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "the file cannot be opened for reading");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail(file, "the file cannot be read");
    return bytes;
}

std::string Hex(unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(byte));
    return buffer;
}

void CheckText(const fs::path& file, std::string_view text) {
    if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
        Fail(file, "is UTF-16 text; save it as UTF-8");
    for (size_t i = 0; i < text.size();) {
        // Tested before the UTF-8 check because a zero byte is a valid one-byte UTF-8 character.
        if (text[i] == '\0') FailAt(file, text, i, "holds a zero byte: this is not a text file");
        const size_t length = Utf8::SequenceLength(text, i);
        if (length == 0)
            FailAt(file, text, i,
                   "is not UTF-8 text (byte " + Hex(static_cast<unsigned char>(text[i])) + "); save it as UTF-8");
        i += length;
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

void Parse(const fs::path& file, std::string_view text, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts bytes from 1 and may point past the end, hence the shift and the cap.
        // In {"a":1,} it reports 8, giving offset 7, the closing brace; the walk back then finds
        // the comma at 6, and that is the place shown.
        const size_t offset = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
        std::string detail = error.what();
        // The library's own position is in bytes; ours counts characters.
        const size_t column = detail.find("column ");
        const size_t colon = column == std::string::npos ? std::string::npos : detail.find(": ", column);
        if (colon != std::string::npos) detail = detail.substr(colon + 2);
        size_t before = offset;
        while (before > 0 && IsSpace(text[before - 1])) --before;
        const bool closing = offset < text.size() && (text[offset] == '}' || text[offset] == ']');
        if (closing && before > 0 && text[before - 1] == ',') {
            FailAt(file, text, before - 1, "a comma before the closing '" + std::string(1, text[offset]) +
                                               "': JSON allows no comma after the last entry");
        }
        FailAt(file, text, offset, "not valid JSON: " + detail);
    }
}

// The parser keeps the last of two equal keys without a word; a hand-edited file must not.
void CheckDuplicateKeys(const fs::path& file, std::string_view text) {
    std::vector<std::set<std::string>> objects;  // one per open object; arrays hold an empty entry
    std::vector<bool> isObject;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            objects.emplace_back();
        } else if (c == '}' || c == ']') {
            // The stack cannot be empty here: the text has parsed, so brackets pair up, and those
            // inside strings are stepped over below.
            isObject.pop_back();
            objects.pop_back();
        } else if (c == '"') {
            const size_t start = i;
            bool escaped = false;
            // Jumps over the character after a backslash so that an escaped quote does not end the
            // string; `i` stops on the closing quote.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') { escaped = true; ++i; }
            const size_t next = SkipSpace(text, i + 1);
            if (isObject.empty() || !isObject.back() || next >= text.size() || text[next] != ':') continue;
            std::string key(text.substr(start + 1, i - start - 1));
            if (escaped) key = nlohmann::json::parse(text.substr(start, i - start + 1)).get<std::string>();
            if (!objects.back().insert(key).second)
                FailAt(file, text, start, "\"" + key + "\" is given twice in one entry; keep one");
        }
    }
}

}  // namespace

std::string ContentFile::Position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    // UTF-8 continuation bytes (10xxxxxx) do not move the column: the colon in "é:" is at byte
    // offset 2 but in column 2, not 3.
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

nlohmann::json ContentFile::Read(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
    CheckText(file, text);
    nlohmann::json value;
    Parse(file, text, value);
    CheckDuplicateKeys(file, text);
    return value;
}

}  // namespace ws
