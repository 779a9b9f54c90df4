// Tabs in rows: without MultiLine one row (scrolled by its up-down); with
// it, a tab that would pass the control's end starts a new row, and the
// rows turn round so that the chosen tab's row lies next to the pages.

#include "ui/controls/TabControls.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// The gap before a row's first tab, and after its last.
constexpr int kTabRowMargin = 2;

}  // namespace

void TCustomTabControl::SetMultiLine(bool value) {
    if (value == multiLine_) return;
    multiLine_ = value;
    if (HandleAllocated()) {
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE));
        platform::SetWindowLongPtr(Handle(), platform::GWL_STYLE,
                                   value ? style | platform::TCS_MULTILINE : style & ~platform::TCS_MULTILINE);
    }
    TabsChanged();
}

std::vector<TCustomTabControl::TTabPlace> TCustomTabControl::TabPlaces(const std::vector<std::string>& captions,
                                                                       int& rows) const {
    const int count = static_cast<int>(captions.size());
    std::vector<TTabPlace> places(static_cast<std::size_t>(count));
    const int rowEnd = (Vertical() ? Height() : Width()) - kTabRowMargin;
    int row = 0, at = kTabRowMargin;
    for (int k = 0; k < count; ++k) {
        const int length = TabLength(captions, k);
        // A tab longer than any row still gets a row of its own.
        if (multiLine_ && at > kTabRowMargin && at + length > rowEnd) {
            ++row;
            at = kTabRowMargin;
        }
        places[static_cast<std::size_t>(k)] = {row, at};
        at += length;
    }
    rows = row + 1;
    if (rows > 1) {
        // The chosen tab's row moves next to the pages; the rows after it go round to the outside.
        const int chosen = tabIndex_ >= 0 && tabIndex_ < count ? places[static_cast<std::size_t>(tabIndex_)].Depth
                                                               : rows - 1;
        for (TTabPlace& place : places) place.Depth = (place.Depth + rows - 1 - chosen) % rows;
    }
    return places;
}

int TCustomTabControl::RowCount() const {
    if (!multiLine_) return 1;
    measure_.SetFont(Font());
    int rows = 1;
    TabPlaces(TabCaptions(), rows);
    return rows;
}
