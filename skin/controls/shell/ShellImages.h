#pragma once
// The shell views' system image lists: item k of a list is the icon of the
// system index k (platform/shell/ShellIcons), made on first need from the
// icon theme's PNG of that size, or drawn here (a folder or a page) when
// the theme has none. Small and large lists share their indexes.

#include "skin/controls/images/SkAlphaImageList.h"

class TxShellImages {
public:
    // The list of a size (16: small, 32: large), made on first use.
    static TSkAlphaImageList& List(int size);
    // Makes sure the list holds item `index` (and all before it); gives the index.
    static int Ensure(TSkAlphaImageList& list, int size, int index);
    // The program's own picture for an index the theme lacks, as a 32-bit BMP file.
    static std::string OwnArt(int size, bool folder);
};
