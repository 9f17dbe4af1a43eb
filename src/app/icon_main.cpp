// whetstone_icon SIZE FILE: writes the game's home-screen icon as a PNG (the browser build's icons).
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "app/AppIcon.h"
#include "platform/render/Texture.h"
#include "platform/window/PngWriter.h"

int main(int argc, char** argv) {
    int size = 0;
    // With the wrong argument count the text stays empty, so argv[1] is read only when it exists.
    const std::string_view text = argc == 3 ? argv[1] : "";
    // from_chars stops without an error at the first character it can't use: "64px" gives 64 with
    // end at the p, which the end check below refuses.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 4096) {
        std::cerr << "usage: whetstone_icon SIZE FILE (SIZE in pixels, 16 to 4096)\n";
        return 2;
    }
    const std::shared_ptr<ws::Texture> icon = ws::AppIcon::Paint(size);
    std::string problem;
    if (!ws::PngWriter::Write(argv[2], size, size, icon->pixels(), problem)) {
        std::cerr << "whetstone_icon: " << problem << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[2] << "\n";
    return 0;
}
