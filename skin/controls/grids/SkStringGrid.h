#pragma once
// The skinned string grid: the grid wrapper paints its skinned frame and
// scroll bars and recolours its fixed cells, lines and fonts from the skin;
// the cells take the skin section's colours. Without a skin the grid is the
// plain one, in its standard colours.

#include "skin/controls/common/SkinnedControl.h"
#include "skin/forms/wrappers/GridWnd.h"

#include "ui/controls/Grids.h"

#include <memory>

class TSkStringGrid : public TStringGrid {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 8;

    explicit TSkStringGrid(TComponent* owner);
    ~TSkStringGrid() override;

    TSkCtrlSkinData* SkinData() const { return parts_.SkinData.get(); }
    TxGridWnd* GridWrapper() const { return gridWrapper_.get(); }

    void Loaded() override;
    void WndProc(TMessage& message) override;

private:
    bool SkinCommandStage(TMessage& message);
    void SkinnedStage(TMessage& message);
    // Attaches the wrapper while the skin is there, lets it go when it is not.
    void UpdateGridWrapper();
    void TakeSectionColors();

    TSkControlParts parts_;
    std::unique_ptr<TxGridWnd> gridWrapper_;
};
