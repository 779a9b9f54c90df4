// Writes the source that holds the icon art in the window icon sizes, drawn
// here at build time so that the program's start does not draw it.

#include "app/start/WindowIconPixels.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call and 1 a failed write, so a build step can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: velzar-window-icons <source file>\n");
        return 2;
    }
    std::ofstream source(argv[1]);
    source << "// Written by velzar-window-icons from the icon art; not edited by hand.\n"
              "#include \"app/start/WindowIconPixels.h\"\n\n#include <array>\n\nnamespace {\n";
    // One array per size, named after it (kWindowIcon16, kWindowIcon24); the table written below
    // refers to these names, so both loops walk the same list.
    for (int size : kWindowIconSizes) {
        source << "constexpr std::uint32_t kWindowIcon" << size << "[] = {";
        const TIconImage art = DrawVelzarIcon(size);
        // Eight pixels go on a line. The stream keeps its number base, so without std::dec the
        // next size, 24, would be written as 18.
        for (std::size_t at = 0; at < art.Pixels.size(); ++at)
            source << (at % 8 == 0 ? "\n    " : " ") << "0x" << std::hex << WindowIconPixel(art.Pixels[at]) << std::dec << "u,";
        source << "\n};\n";
    }
    source << "}  // namespace\n\nstd::span<const DrawnWindowIcon> DrawnWindowIcons() {\n"
              "    static constexpr std::array<DrawnWindowIcon, "
           << std::size(kWindowIconSizes) << "> kIcons{{";
    for (int size : kWindowIconSizes) source << "\n        {" << size << ", kWindowIcon" << size << "},";
    source << "\n    }};\n    return kIcons;\n}\n";
    // Closing flushes what is buffered, so the check below sees a late write error as well as a
    // failed open.
    source.close();
    if (!source) {
        std::fprintf(stderr, "velzar-window-icons: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
