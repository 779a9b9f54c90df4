/*
 * Turns a pointer move or click over a previewed page into a cursor, status texts, hints and
 * actions. HandlePointer looks for the topmost view under the pointer, then shows its link and
 * hint. A click follows the link through FollowUrl and runs the report's click handler, unless a
 * drill-down group header is involved: then a left click toggles the group and prepares the report
 * again.
 */
#include "report/prepared/PreviewPages.h"

#include "report/bands/Band.h"
#include "report/engine/CustomEngine.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/View.h"
#include "report/prepared/PreviewTarget.h"
#include "report/prepared/UrlLauncher.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/Rounding.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Application.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// "@5" opens page 5 and "#Total" goes to the anchor with the text Total; other links go to
// rpOpenUrl.
constexpr char kPageLink = '@';
constexpr char kAnchorLink = '#';

// The part of a hint after '|', or the whole hint without one.
std::string LongHint(const std::string& hint) {
    // The first bar splits, so "a|b|c" gives "b|c".
    const std::size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

int Scaled(double value, double scale) { return static_cast<int>(Round(value * scale)); }

// Compares in scaled pixels with both edges inside. Left 100, width 50, scale 1.5 and offset 30
// match X from 180 to 255.
bool IsUnder(const TrpComponent& object, const TrpPointerInput& pointer, double offsetX, double offsetY) {
    const double left = object.AbsLeft(), top = object.AbsTop();
    const double x = pointer.X - offsetX, y = pointer.Y - offsetY;
    return x >= Scaled(left, pointer.Scale) && x <= Scaled(left + object.Width(), pointer.Scale) &&
           y >= Scaled(top, pointer.Scale) && y <= Scaled(top + object.Height(), pointer.Scale);
}

TrpGroupHeader* DrillDownHeader(TrpComponent* object) {
    auto* header = dynamic_cast<TrpGroupHeader*>(object);
    return header && header->DrillDown ? header : nullptr;
}

}  // namespace

TCursor TrpPreviewPages::HandlePointer(const TrpPointerInput& pointer) {
    TCursor cursor = pointer.Cursor;
    if (pointer.PageIndex < 0 || pointer.PageIndex >= PageCount()) return cursor;
    // HoldPage builds a page anew on each call while the engine runs, and the page may still be
    // growing.
    if (Engine() && Engine()->Running()) return cursor;
    // Held: following a link and the click handlers may read other pages,
    // which can drop this one from the cache while its objects are in use.
    const std::shared_ptr<TrpReportPage> page = HoldPage(pointer.PageIndex);
    if (!page) return cursor;

    // Picks the margin PaintBuiltPage would use without swapping the page's own; if the two
    // differed, hits would be shifted from the drawing.
    const bool mirrored = page->MirrorMargins && pointer.PageIndex % 2 == 1;
    const double offsetX =
        pointer.OffsetX + pointer.Scale * (mirrored ? page->RightMargin : page->LeftMargin) * fr01cm;
    const double offsetY = pointer.OffsetY + pointer.Scale * page->TopMargin * fr01cm;
    if (Preview) {
        Preview->SetStatusText(kUrlStatusText, "");
        Preview->SetStatusText(kHintStatusText, "");
    }

    TrpGroupHeader* drillHeader = nullptr;
    TrpView* hit = nullptr;
    const std::vector<TrpComponent*> objects = page->AllObjects();
    // Goes backwards because objects later in the list are painted over earlier ones. A drill-down
    // header is noted before the view test, so it counts even if it is no view itself.
    for (auto it = objects.rbegin(); it != objects.rend() && !hit; ++it) {
        TrpComponent* object = *it;
        const bool under = IsUnder(*object, pointer, offsetX, offsetY);
        if (under && DrillDownHeader(object)) drillHeader = DrillDownHeader(object);
        auto* view = dynamic_cast<TrpView*>(object);
        if (!view) continue;
        if (!under) {
            // The hint of the view that is hit is shown after the loop, so this cannot hide it
            // again.
            if (view->ShowHint() && Preview && Preview->ShowsHints()) Preview->HideObjectHint();
            continue;
        }
        hit = view;
    }

    if (hit) {
        // Pointing at an object inside a drill-down header counts as pointing at the header, and
        // the parent takes precedence over one found by position.
        if (TrpGroupHeader* header = DrillDownHeader(hit->Parent())) drillHeader = header;
        if (hit->Cursor() != crDefault) cursor = hit->Cursor();
        if (!hit->URL().empty()) {
            if (Preview) Preview->SetStatusText(kUrlStatusText, hit->URL());
            if (cursor == crDefault) cursor = crHandPoint;
        }
        if (!hit->Hint().empty() && hit->ShowHint() && Preview && Preview->ShowsHints()) {
            Preview->SetStatusText(kHintStatusText, LongHint(hit->Hint()));
            Preview->ShowObjectHint(GetShortHint(hit->Hint()));
        }
        // A click over a drill-down header is reported as a mere move here, so it does not also
        // follow a link or run the click handler.
        if (!pointer.Click || drillHeader) {
            if (Report() && Report()->OnMouseOverObject) Report()->OnMouseOverObject(hit);
        } else {
            FollowUrl(hit->URL());
            bool modified = false;
            if (Report()) Report()->RunPreviewClick(hit, pointer.Button, pointer.Shift, modified, pointer.DoubleClick);
            if (modified) {
                // ReplacePage clears the cache; the hold taken above keeps the page and the hit
                // view alive.
                ReplacePage(pointer.PageIndex, page.get());
                if (Preview) Preview->RepaintPages();
            }
        }
    }

    if (drillHeader) {
        cursor = crHandPoint;
        if (pointer.Click && pointer.Button == TMouseButton::mbLeft && Report()) {
            // A name in the list is removed and a missing one added, so a second click undoes the
            // first. The report is prepared again only after the change, so that the new run finds
            // it.
            TStringList& state = Report()->DrillState();
            const int at = state.IndexOf(drillHeader->DrillName);
            if (at >= 0) state.Delete(at);
            else state.Add(drillHeader->DrillName);
            if (Preview) Preview->PrepareAgain();
        }
    }
    return cursor;
}

void TrpPreviewPages::FollowUrl(const std::string& url) {
    if (url.empty()) return;
    if (url[0] == kPageLink) {
        if (Preview) Preview->ShowPage(std::atoi(url.c_str() + 1), 0);
    } else if (url[0] == kAnchorLink) {
        const std::string name = url.substr(1);
        TrpXMLItem& anchors = Element("anchors");
        // Searches from the newest anchor, so among equal texts the last one added wins, as in
        // GetAnchorPage.
        for (int i = anchors.Count() - 1; i >= 0; --i) {
            const TrpXMLItem& anchor = *anchors.Items(i);
            if (!AnsiSameText(anchor.Prop("text"), name)) continue;
            // Anchors store pages from 0 while ShowPage counts from 1: a stored 4 shows page 5.
            if (Preview)
                Preview->ShowPage(std::atoi(anchor.Prop("page").c_str()) + 1, std::atoi(anchor.Prop("top").c_str()));
            break;
        }
    } else {
        rpOpenUrl(url);
    }
}
