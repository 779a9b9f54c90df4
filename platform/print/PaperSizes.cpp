/*
 * Keeps the standard papers in two constant tables, sizes in tenths of a millimetre and display
 * names, joined by the paper code. Papers are looked up by code or by measured size, and a shown
 * name is put together from both tables. Each table is built on first use and not changed
 * afterwards, so references to it stay valid until the program ends.
 */
#include "platform/print/PaperSizes.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

// How far a printer's paper may differ from a standard one and still be it:
// printers give sizes rounded from inches or points.
constexpr LONG SameSizeTolerance = 10;  // a millimetre
constexpr LONG TenthsPerMm = 10;

// Millimetres from tenths, with the program's decimal comma when not whole.
std::string Millimetres(LONG tenths) {
    // 2970 gives "297" and 2159 gives "215,9". The table sizes passed in are positive, so the
    // remainder is a single digit without a sign.
    std::string whole = std::to_string(tenths / TenthsPerMm);
    return tenths % TenthsPerMm == 0 ? whole : whole + "," + std::to_string(tenths % TenthsPerMm);
}

// The names must differ from each other: codes 1, 2 and 18 share one size, so only the name tells
// them apart in a list.
const std::map<short, const char*>& PaperNames() {
    static const std::map<short, const char*> names = {
        {1, "Letter"}, {2, "Letter малый"}, {3, "Tabloid"}, {4, "Ledger"}, {5, "Legal"}, {6, "Statement"},
        {7, "Executive"}, {8, "A3"}, {9, "A4"}, {10, "A4 малый"}, {11, "A5"}, {12, "B4 (JIS)"}, {13, "B5 (JIS)"},
        {14, "Folio"}, {15, "Quarto"}, {16, "10x14"}, {17, "11x17"}, {18, "Note"}, {19, "Конверт #9"},
        {20, "Конверт #10"}, {21, "Конверт #11"}, {22, "Конверт #12"}, {23, "Конверт #14"}, {24, "Лист C"},
        {25, "Лист D"}, {26, "Лист E"}, {27, "Конверт DL"}, {28, "Конверт C5"}, {29, "Конверт C3"},
        {30, "Конверт C4"}, {31, "Конверт C6"}, {32, "Конверт C65"}, {33, "Конверт B4"}, {34, "Конверт B5"},
        {35, "Конверт B6"}, {36, "Конверт Italy"}, {37, "Конверт Monarch"}, {38, "Конверт 6 3/4"},
        {39, "US Std Fanfold"}, {40, "German Std Fanfold"}, {41, "German Legal Fanfold"}, {42, "B4 (ISO)"},
        {43, "Японская открытка"}, {44, "9x11"}, {45, "10x11"}, {46, "15x11"}, {47, "Конверт Invite"},
        {50, "Letter Extra"}, {51, "Legal Extra"}, {52, "Tabloid Extra"}, {53, "A4 Extra"}, {54, "Letter поперёк"},
        {55, "A4 поперёк"}, {56, "Letter Extra поперёк"}, {57, "Super A"}, {58, "Super B"}, {59, "Letter Plus"},
        {60, "A4 Plus"}, {61, "A5 поперёк"}, {62, "B5 (JIS) поперёк"}, {63, "A3 Extra"}, {64, "A5 Extra"},
        {65, "B5 (ISO) Extra"}, {66, "A2"}, {67, "A3 поперёк"}, {68, "A3 Extra поперёк"},
    };
    return names;
}

}  // namespace

// The order matters to StandardPaperOfSize, which takes the first match: where sizes coincide, the
// entry placed earlier wins, as 9 does over 10 and 55.
const std::vector<PaperSize>& StandardPaperSizes() {
    static const std::vector<PaperSize> papers = {
        {1, 2159, 2794}, {2, 2159, 2794}, {3, 2794, 4318}, {4, 4318, 2794}, {5, 2159, 3556}, {6, 1397, 2159},
        {7, 1842, 2667}, {8, 2970, 4200}, {9, 2100, 2970}, {10, 2100, 2970}, {11, 1480, 2100}, {12, 2500, 3540},
        {13, 1820, 2570}, {14, 2159, 3302}, {15, 2150, 2750}, {16, 2540, 3556}, {17, 2794, 4318}, {18, 2159, 2794},
        {19, 984, 2254}, {20, 1048, 2413}, {21, 1143, 2635}, {22, 1207, 2794}, {23, 1270, 2921}, {24, 4318, 5588},
        {25, 5588, 8636}, {26, 8636, 11176}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240},
        {31, 1140, 1620}, {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500}, {35, 1760, 1250}, {36, 1100, 2300},
        {37, 984, 1905}, {38, 920, 1651}, {39, 3778, 2794}, {40, 2159, 3048}, {41, 2159, 3302}, {42, 2500, 3530},
        {43, 1000, 1480}, {44, 2286, 2794}, {45, 2540, 2794}, {46, 3810, 2794}, {47, 2200, 2200}, {50, 2355, 3048},
        {51, 2355, 3810}, {52, 2969, 4572}, {53, 2354, 3223}, {54, 2101, 2794}, {55, 2100, 2970}, {56, 2355, 3048},
        {57, 2270, 3560}, {58, 3050, 4870}, {59, 2159, 3223}, {60, 2100, 3300}, {61, 1480, 2100}, {62, 1820, 2570},
        {63, 3220, 4450}, {64, 1740, 2350}, {65, 2010, 2760}, {66, 4200, 5940}, {67, 2970, 4200}, {68, 3220, 4450},
    };
    return papers;
}

// Searched by code rather than indexed, since the codes start at 1 and skip 48 and 49. The answer
// is a copy of the table's entry.
std::optional<PaperSize> StandardPaperSize(short code) {
    const auto& papers = StandardPaperSizes();
    auto found = std::find_if(papers.begin(), papers.end(), [code](const PaperSize& p) { return p.code == code; });
    if (found == papers.end()) return std::nullopt;
    return *found;
}

// Each side is compared on its own and the sides are not swapped: 2100 × 2970 gives code 9, while
// 2970 × 2100 gives none. A caller with a turned paper has to turn it back first.
std::optional<PaperSize> StandardPaperOfSize(LONG width, LONG height) {
    for (const PaperSize& p : StandardPaperSizes()) {
        // A difference of exactly 10 still matches: 2110 × 2960 is code 9, 2111 × 2960 is not.
        if (std::labs(p.width - width) <= SameSizeTolerance && std::labs(p.height - height) <= SameSizeTolerance)
            return p;
    }
    return std::nullopt;
}

// A code needs an entry in both tables, so a paper added to only one of them gets an empty name.
// Code 1 gives "Letter 215,9 × 279,4 мм".
std::string StandardPaperName(short code) {
    auto paper = StandardPaperSize(code);
    auto name = PaperNames().find(code);
    if (!paper || name == PaperNames().end()) return {};
    return std::string(name->second) + " " + Millimetres(paper->width) + " × " + Millimetres(paper->height) + " мм";
}

}  // namespace platform
