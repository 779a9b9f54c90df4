#pragma once
// Standard paper sizes by the system's paper number, in millimetres.

struct TrpPaperDimensions {
    double Width = 0;
    double Height = 0;
};

// False for a number that is not a standard paper (256, the custom size, included).
bool PaperDimensions(int paper, TrpPaperDimensions& size);
// A length in millimetres as a mode record gives paper sizes: in tenths.
short MmToTenths(double mm);
