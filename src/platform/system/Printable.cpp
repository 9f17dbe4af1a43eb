/*
 * Copies text byte by byte, expanding control bytes to four characters, so a newline becomes \x0a;
 * bytes from 0x80 up, as in UTF-8, pass unchanged.
 */
#include "platform/system/Printable.h"

#include <cstdio>

namespace ws {

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace ws
