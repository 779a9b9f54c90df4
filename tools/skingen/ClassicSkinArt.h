#pragma once
// The generated skins as code: the options text and the two pictures its
// values point to, drawn in a look, so the art can be reviewed and made
// again. The internal skin (ClassicSkinName) is its classic look.

#include "skin/core/package/SkinPackage.h"
#include "skin/internal/InternalSkin.h"

#include <vector>

struct TSkinLook;

// "Options.dat", "ButtonHuge.bmp" and "Master.bmp", in the package's order.
std::vector<TSkPackageEntry> SkinEntries(const TSkinLook& look);
std::vector<TSkPackageEntry> ClassicSkinEntries();
// The options text: 61 sections in a fixed order, with parent links,
// one-state sections and the values the program relies on.
std::string SkinOptions(const TSkinLook& look);
