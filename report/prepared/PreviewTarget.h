#pragma once
// What the prepared-page store asks of the preview showing its pages while
// it answers the pointer and exports: status texts, the object hint, page
// jumps, repainting and preparing again. The preview sets itself as the
// store's Preview; without one these requests go nowhere.

#include <string>

// The status texts of SetStatusText.
inline constexpr int kUrlStatusText = 0;
inline constexpr int kHintStatusText = 1;

class TrpPreviewTarget {
public:
    virtual ~TrpPreviewTarget() = default;

    // Status text 0 shows an object's URL, 1 the long part of its hint.
    virtual void SetStatusText(int index, const std::string& text) = 0;
    virtual bool ShowsHints() const = 0;
    // The short part of a hint shown by the pointer, or the hint hidden.
    virtual void ShowObjectHint(const std::string& text) = 0;
    virtual void HideObjectHint() = 0;
    // Shows page `pageNo` (from 1) scrolled to `top` pixels of the page.
    virtual void ShowPage(int pageNo, int top) = 0;
    // The page shown, from 1.
    virtual int CurrentPageNo() const = 0;
    // Draws the pages again.
    virtual void RepaintPages() = 0;
    // Prepares the report again and shows the new pages.
    virtual void PrepareAgain() = 0;
    // While locked the preview does not draw the pages it is changing.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
