#pragma once
// The internal skin "Classic (внутренний)": the skin the program wears when
// no skin file is chosen. Its package is drawn and packed at build time by
// the skin generator (velzar-skingen, a tool), which writes the source that
// holds its bytes; this folder is its home in the program.

#include <string_view>

class TSkinManager;

constexpr const char* ClassicSkinName = "Classic (внутренний)";

// The package bytes, made by velzar-skingen at build time.
std::string_view ClassicInternalSkinPackage();
// Adds the internal skin to the manager's stored skins.
void AddClassicInternalSkin(TSkinManager& manager);
