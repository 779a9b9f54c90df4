#pragma once
// A window's picture as the display shows it, written as a PNG file `name`
// into VELZAR_DUMP_DIR when that is set, for a person to look at.

#include "platform/display/DisplayTesting.h"
#include "tests/support/PngDump.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline void DumpWindowForAPerson(platform::HWND window, const std::string& name) {
    const char* dir = std::getenv("VELZAR_DUMP_DIR");
    auto surface = dir ? platform::testing::WindowPixels(window) : nullptr;
    if (!surface) return;
    std::vector<std::uint32_t> rows;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x) rows.push_back(surface->Get(x, y));
    png_dump::WritePng(std::string(dir) + "/" + name, rows.data(), surface->Width(), surface->Height(), surface->Width());
}
