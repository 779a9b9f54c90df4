#pragma once
// The wrapper of a grid: the edit wrapper's frame and skinned bars, and the
// grid recoloured through whichever of the colour properties it publishes
// (fixed cells, title and fixed fonts, grid lines, gradients, selection,
// footer, indicator), one grid family's names or another's; each property
// it changes gets its own value back when the wrapper lets go.

#include "skin/forms/wrappers/EditWnd.h"

#include <vector>

class TxGridWnd : public TxEditWnd {
public:
    using TxEditWnd::TxEditWnd;

    void SaveControlParams() override;
    ~TxGridWnd() override;
    void RestoreControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;

    // A colour property, by its path from the grid ("ControlLook.FixedGradientFrom"), as it was at attach.
    struct TxSavedColor {
        std::string Path;
        TColor Value = clNone;
    };
    const std::vector<TxSavedColor>& SavedColors() const { return savedColors_; }

protected:
    // Saves the colours of these paths the grid publishes, in that order.
    void SaveColors(const std::vector<std::string>& paths);
    // The saved colour of a path, clNone when the grid lacks it.
    TColor SavedColorOf(const std::string& path) const;

private:
    void PrintGrid(TMessage& message);
    void TrackDataBoundSlider(TMessage& message);

    std::vector<TxSavedColor> savedColors_;
};

// The grid family with row colours, line parameters and a detail panel:
// alternating row colours stay as they are when they were one colour.
class TxExtGridWnd : public TxGridWnd {
public:
    using TxGridWnd::TxGridWnd;

    void SaveControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;
};

// SetPropertyIfExists and ColorPropertyRGB of the grid wrappers, by a path
// of object properties ending in an ordinal one ("TitleFont.Color").
bool SetGridColorProperty(TObject& grid, const std::string& path, TColor value);
// ColorToRGB of the property; 0 when a step of the path is missing.
std::uint32_t GridColorPropertyRGB(TObject& grid, const std::string& path);
