#pragma once
// The shell views' system image lists: item k of a list is the icon of the
// system index k (platform/shell/ShellIcons), made on first need from the
// icon theme's PNG of that size, or drawn here (a folder or a page) when
// the theme has none. Small and large lists share their indexes; their
// overlay 0 is the shared folder's emblem and overlay 1 the link's.

#include "skin/controls/images/SkAlphaImageList.h"

class TxShellImages {
public:
    static constexpr int SharedOverlay = 0;
    static constexpr int LinkOverlay = 1;

    // The list of a size (16: small, 32: large), made on first use.
    static TSkAlphaImageList& List(int size);
    // Makes sure the list holds item `index` (and all before it); gives the index.
    static int Ensure(TSkAlphaImageList& list, int size, int index);
    // The program's own picture for an index the theme lacks, as a 32-bit BMP file.
    static std::string OwnArt(int size, bool folder);
    // The program's own emblem: a link's arrow or a shared folder's mark, in the bottom-left corner.
    static std::string OwnOverlayArt(int size, bool link);
};
