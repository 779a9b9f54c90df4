#pragma once
// The wrapper of another component family's data trees, reached only
// through what they publish: the three "ExplorerColors" text colours take
// the section's font colour, the header ("Header": "Color", "Font",
// "Options" with "hoOwnerDraw") and "PaintInfoColumn" the skin's colours,
// and the column header is painted from "COLHEADER" (else "BUTTON")
// through the tree's own header-drawing events, installed only where the
// tree has none. Letting go gives back what was saved and takes out only
// the handlers the wrapper installed.

#include "skin/forms/wrappers/EditWnd.h"

#include "ui/graphics/Canvas.h"

#include <functional>

// What such a tree hands its header-drawing events.
struct TxHeaderPaintInfo {
    TCanvas* TargetCanvas = nullptr;
    TObject* Column = nullptr;  // none: the area right of the last column
    TRect PaintRectangle;
    TRect TextRectangle;
    bool IsHoverIndex = false;
    bool IsDownIndex = false;
    bool ShowSortGlyph = false;
    TPoint SortGlyphPos;
};
// Header element bits: 1 background, 2 text, 8 sort glyph, 16 text (drawn apart from the background).
using TxHeaderQueryElementsEvent = std::function<void(TObject* Sender, TxHeaderPaintInfo& PaintInfo, int& Elements)>;
using TxAdvancedHeaderDrawEvent = std::function<void(TObject* Sender, TxHeaderPaintInfo& PaintInfo, int Elements)>;

class TxOwnerDataTreeWnd : public TxEditWnd {
public:
    static constexpr int HeaderElements = 27;  // background, text, sort glyph and text again

    using TxEditWnd::TxEditWnd;

    void SaveControlParams() override;
    ~TxOwnerDataTreeWnd() override;
    void RestoreControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;

    void HeaderQueryElements(TObject* sender, TxHeaderPaintInfo& info, int& elements);
    void HeaderDraw(TObject* sender, TxHeaderPaintInfo& info, int elements);

    TColor SavedCompressedTextColor = clNone;
    TColor SavedFileTextColor = clNone;
    TColor SavedFolderTextColor = clNone;
    bool SavedOwnerDraw = false;

private:
    // The tree paints its header in the non-client area between the frame
    // and the rows, so the skinned frame keeps to the border's own width.
    void PaintTreeFrame(TMessage& message);
    void PrintTree(TMessage& message);
    void CopyTreeFrame(platform::HDC dc);
    // The tree reads the dragged place from its scroll information and
    // shows its rows, header and bars again in one redraw.
    void TrackTreeScroll(TMessage& message);
    // Height of the visible header the tree keeps above its rows; 0 without one.
    int VisibleHeaderHeight() const;

    bool installedHeaderDraw_ = false;
    bool installedQueryElements_ = false;
};
