#pragma once
// A panel showing a grid of colour cells, one colour per line of `Colors`
// (RRGGBB in hexadecimal), the picked one framed; a click picks the cell
// under it, or none between the cells' reach.

#include "skin/controls/panels/SkPanel.h"

#include "ui/core/Events.h"
#include "ui/core/StringList.h"

#include <memory>
#include <vector>

struct TSkColorItem {
    int Index = 0;
    TColor Color = clWhite;
    TRect Rect;
    bool Selected = false;
};

class TSkColorsPanel : public TSkPanel {
    DECLARE_CLASS_INFO
public:
    explicit TSkColorsPanel(TComponent* owner);
    ~TSkColorsPanel() override;

    TStrings* Colors() const { return colors_.get(); }
    void SetColors(const TStrings* value);
    int ColCount() const { return colCount_; }
    void SetColCount(int value) { SetGrid(colCount_, value); }
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value) { SetGrid(rowCount_, value); }
    int ItemWidth() const { return itemWidth_; }
    void SetItemWidth(int value) { SetGrid(itemWidth_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { SetGrid(itemHeight_, value); }
    int ItemMargin() const { return itemMargin_; }
    void SetItemMargin(int value) { SetGrid(itemMargin_, value); }
    int ItemIndex() const { return itemIndex_; }
    // -1 or a cell's index; one beyond the last cell becomes -1.
    void SetItemIndex(int value);
    int PreviousIndex() const { return previousIndex_; }
    // The picked cell's colour, white with none.
    TColor SelectedColor() const;
    const std::vector<TSkColorItem>& ColorItems() const { return items_; }
    // The first cell whose rectangle grown by ItemMargin holds the point, -1 for none.
    int ItemAtPoint(TPoint p) const;
    // The cells made again from Colors, white ones added for missing lines.
    void UpdateColors();

    TNotifyEvent OnChange;

    void Loaded() override;
    void WndProc(TMessage& message) override;
    void PaintPanel(platform::HDC dc, bool notify) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool RebuildCache() override;
    bool UsesCache() const override { return true; }
    void Paint() override;

private:
    void SetGrid(int& field, int value);
    // A cell is selected: ItemIndex names one of the cells the grid now has.
    bool SelectionShown() const;
    void PaintColors(platform::HDC dc) const;
    void PaintSelection(platform::HDC dc) const;
    void PaintSkinned(platform::HDC dc, bool notify);

    std::unique_ptr<TStringList> colors_;
    std::vector<TSkColorItem> items_;
    int colCount_ = 5;
    int rowCount_ = 2;
    int itemWidth_ = 21;
    int itemHeight_ = 21;
    int itemMargin_ = 6;
    int itemIndex_ = -1;
    int previousIndex_ = -1;
};
