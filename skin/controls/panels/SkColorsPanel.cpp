/*
 * Turns a list of hexadecimal lines into a grid of cells and keeps track of the selected one.
 * UpdateColors() is the one place where cells are made: the constructor, loading, a new list and a
 * change of any grid measure all lead there. It also lengthens the list to the number of cells, so
 * the list never has fewer lines than the grid after it. The selection is kept as an index apart
 * from the cells, which lets it outlive a rebuild.
 */
#include "skin/controls/panels/SkColorsPanel.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/utils/SkinText.h"

#include "ui/core/PublishedProperties.h"

#include <string_view>

namespace {

constexpr int kDefaultWidth = 140, kDefaultHeight = 60;
constexpr const char* kWhiteLine = "FFFFFF";

// The line's first word, up to a blank, CR or LF.
std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find_first_of(" \r\n")); }

}  // namespace

const TClassInfo& TSkColorsPanel::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkColorsPanel>("TSkColorsPanel", TSkPanel::StaticClass())
            .Object("Colors", &TStringList::StaticClass, &TSkColorsPanel::Colors, &TSkColorsPanel::SetColors)
            .Integer("ColCount", &TSkColorsPanel::ColCount, &TSkColorsPanel::SetColCount, 5)
            .Integer("RowCount", &TSkColorsPanel::RowCount, &TSkColorsPanel::SetRowCount, 2)
            .Integer("ItemWidth", &TSkColorsPanel::ItemWidth, &TSkColorsPanel::SetItemWidth, 21)
            .Integer("ItemHeight", &TSkColorsPanel::ItemHeight, &TSkColorsPanel::SetItemHeight, 21)
            .Integer("ItemMargin", &TSkColorsPanel::ItemMargin, &TSkColorsPanel::SetItemMargin, 6)
            .Integer("ItemIndex", &TSkColorsPanel::ItemIndex, &TSkColorsPanel::SetItemIndex, -1)
            .Event("OnChange", &TSkColorsPanel::OnChange, &TSkColorsPanel::OnChange)
            .Build();
    return info;
}

TSkColorsPanel::TSkColorsPanel(TComponent* owner) : TSkPanel(owner), colors_(std::make_unique<TStringList>()) {
    SetCaption(" ");
    SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
    UpdateColors();
}

TSkColorsPanel::~TSkColorsPanel() = default;

void TSkColorsPanel::Loaded() {
    TSkPanel::Loaded();
    // Builds the cells once more when all stored properties are in, whatever order they were read
    // in.
    UpdateColors();
}

void TSkColorsPanel::SetColors(const TStrings* value) {
    colors_->Assign(value);
    UpdateColors();
    SkinData()->InvalidateOwner(false);
}

void TSkColorsPanel::SetGrid(int& field, int value) {
    if (field == value) return;
    // The field is one of the five grid measures. ItemIndex is not touched: with cell 9 selected,
    // going from two rows to one hides the selection, and going back shows it again.
    field = value;
    UpdateColors();
    SkinData()->InvalidateOwner(false);
}

// Cells run row by row. Three lines in a grid of 5 by 2 give three coloured cells and seven white
// ones, with seven lines added to the list. Lines beyond the last cell stay in the list unused.
void TSkColorsPanel::UpdateColors() {
    items_.clear();
    int i = 0;
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c, ++i) {
            TSkColorItem item;
            item.Index = i;
            if (i < colors_->Count()) {
                // The line has red first while a TColor keeps red in its lowest byte, so the bytes
                // are reversed: "FF8000" becomes 0x0080FF.
                const auto rgb = static_cast<std::uint32_t>(HexToInt64(FirstWord(colors_->Strings(i))));
                item.Color = static_cast<TColor>(ReverseRgb(rgb));
            } else {
                item.Color = clWhite;
                colors_->Add(kWhiteLine);
            }
            item.Selected = i == itemIndex_;
            // A margin precedes each cell and each row. With the default sizes cell 7, in column 2
            // of row 1, starts at 6 + 27 * 2 = 60 and 6 + 27 = 33.
            const int left = itemMargin_ + (itemWidth_ + itemMargin_) * c;
            const int top = itemMargin_ + (itemHeight_ + itemMargin_) * r;
            item.Rect = TRect(left, top, left + itemWidth_, top + itemHeight_);
            items_.push_back(item);
        }
}

int TSkColorsPanel::ItemAtPoint(TPoint p) const {
    for (const TSkColorItem& item : items_) {
        const TRect& r = item.Rect;
        // Neighbours grown by the margin overlap, and the earlier cell wins. By default x = 30
        // lies between cells 0 and 1 and gives cell 0.
        if (TRect(r.Left - itemMargin_, r.Top - itemMargin_, r.Right + itemMargin_, r.Bottom + itemMargin_).Contains(p))
            return item.Index;
    }
    return -1;
}

bool TSkColorsPanel::SelectionShown() const {
    return itemIndex_ >= 0 && itemIndex_ < static_cast<int>(items_.size());
}

void TSkColorsPanel::SetItemIndex(int value) {
    // A selection the grid shrank away from is no selection any more.
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    // Together with the test above, this keeps both indexes inside items_ or negative before they
    // are used. OnChange comes after the new state is in place, so a handler reads the new
    // selection and PreviousIndex().
    if (value >= static_cast<int>(items_.size())) value = -1;
    if (value == itemIndex_) return;
    if (itemIndex_ >= 0) items_[static_cast<std::size_t>(itemIndex_)].Selected = false;
    previousIndex_ = itemIndex_;
    itemIndex_ = value;
    if (itemIndex_ >= 0) items_[static_cast<std::size_t>(itemIndex_)].Selected = true;
    FireEvent(OnChange, this);
    Repaint();
}

TColor TSkColorsPanel::SelectedColor() const {
    return SelectionShown() ? items_[static_cast<std::size_t>(itemIndex_)].Color : clWhite;
}

void TSkColorsPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSkPanel::MouseDown(button, shift, x, y);
    if (CanFocus()) SetFocus();
    SetItemIndex(ItemAtPoint({x, y}));
}

void TSkColorsPanel::WndProc(TMessage& m) {
    TSkPanel::WndProc(m);
    // The focus rectangle around the selected cell comes and goes with the focus.
    if ((m.Msg == platform::WM_SETFOCUS || m.Msg == platform::WM_KILLFOCUS) && itemIndex_ >= 0) Repaint();
}
