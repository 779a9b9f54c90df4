/*
 * Prints a band that does not fit in the room left by spreading its objects over several pages or
 * columns. Each pass sorts the pending objects into those that go out now, whole or as a part, and
 * those that wait; then it puts the band on the page with only the first group visible and moves
 * on to a new column. Tops are measured from the band's start on the current page, so they are
 * reduced after each pass by the room that page had. The loop ends when nothing is pending, when
 * the report is terminated, or with an exception when passes stop making progress.
 */
#include "report/engine/Engine.h"

#include "report/bands/Band.h"
#include "report/bands/Subreport.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double kTolerance = 0.0001;

// What a stretchable object had at the start of the current pass, and how much of its height is
// still to be printed. The object's own Height cannot hold this, as it is overwritten with the
// room left on the page.
struct PartState {
    double savedTop = 0;
    double savedHeight = 0;
    double remaining = 0;
};

}  // namespace

void TrpEngine::SplitBand(TrpBand* band) {
    // Objects not printed in this pass are hidden; what is visible is what goes on the page.
    // A hidden object takes its room all the same: what lies under it moves with it.
    std::vector<TrpComponent*> pending;
    // Subreports are left out of the pending list, so showOnly hides them in each pass.
    for (TrpComponent* object : band->Objects())
        if (!dynamic_cast<TrpSubreport*>(object)) pending.push_back(object);
    std::unordered_map<TrpComponent*, PartState> parts;
    for (TrpComponent* object : pending)
        if (auto* stretchable = dynamic_cast<TrpStretcheable*>(object)) {
            stretchable->StartParts();
            parts[object] = {object->Top(), object->Height(), object->Height()};
        }
    std::vector<TrpComponent*> all = band->Objects();
    std::vector<bool> wasVisible;
    for (TrpComponent* object : all) wasVisible.push_back(object->Visible());
    // Visibility is put back even when the loop throws. Tops and heights are not: they stay as the
    // last pass left them.
    ScopeExit restore([&] {
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetVisible(wasVisible[i]);
    });
    auto showOnly = [&](const std::vector<TrpComponent*>& shown) {
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i]->SetVisible(wasVisible[i] && std::find(shown.begin(), shown.end(), all[i]) != shown.end());
    };

    double free = FreeSpace();
    bool anyPart = false;
    int passes = 0, idlePasses = 0;
    while (!pending.empty()) {
        if (Application) Application->ProcessMessages();
        if (Report()->Terminated()) break;
        // Two passes in a row without progress end the split at the start of the next one, and so
        // does going over the pass limit. The current pass has not been done yet, hence the count
        // less one in the message.
        if (++passes > kMaxSplitPasses || idlePasses > 1)
            throw Exception("Полоса «" + band->Name() +
                            "» не помещается ни на одну страницу: её не удалось разбить за " +
                            std::to_string(passes - 1) + " проходов");
        // An object still below this page's end only waits for its page: the
        // pass does not count as one where nothing could be placed.
        const bool waiting = std::any_of(pending.begin(), pending.end(),
                                         [free](const TrpComponent* object) { return object->Top() >= free; });
        std::vector<TrpComponent*> output;
        std::unordered_set<TrpComponent*> pushed;
        bool progress = false;
        // Moves down the pending objects that start at or below the bottom of the given one and
        // share some of its width. The pushed set lets an object move once per pass at most, even
        // if it lies under several that grew.
        auto pushDown = [&](TrpComponent* from, double by) {
            const double bottom = from->Top() + from->Height();
            for (TrpComponent* other : pending) {
                if (other == from || pushed.count(other) || other->Top() < bottom) continue;
                const double overlap = std::min(from->Left() + from->Width(), other->Left() + other->Width()) -
                                       std::max(from->Left(), other->Left());
                if (overlap <= kTolerance) continue;
                other->SetTop(other->Top() + by);
                pushed.insert(other);
            }
        };
        for (std::size_t i = 0; i < pending.size();) {
            TrpComponent* object = pending[i];
            auto* stretchable = dynamic_cast<TrpStretcheable*>(object);
            const double top = object->Top();
            double height = object->Height();
            double slack = 0;
            bool more = false;
            if (stretchable) {
                PartState& state = parts[object];
                state.savedTop = top;
                if (top < free) {
                    // The object is cut to the room between its top and the page's end, and
                    // CutPart reports how much of that room stayed unused. For a top of 50 and 200
                    // free, the part is 150 high.
                    object->SetHeight(free - top);
                    slack = stretchable->CutPart();
                    more = stretchable->HasMoreParts();
                }
                // The decision below needs the height still to be printed, not the cut height that
                // was just set.
                height = state.remaining;
            }
            // Enough height alone does not finish a stretchable object: while it reports more
            // parts it stays pending.
            if (free >= top + height && !more) {
                object->SetHeight(height);
                output.push_back(object);
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                progress = true;
                continue;
            }
            if (stretchable && top < free) {
                PartState& state = parts[object];
                const double partHeight = free - top;
                // The cut height makes the object's bottom equal to the page's end, so only
                // objects starting beyond it are moved, by the slack the rest will need in
                // addition.
                pushDown(object, slack);
                // The slack equals the whole part, so not even one piece went in. The object is
                // put off to the next page with its remaining height intact.
                if (std::fabs(slack - partHeight) <= kTolerance) {
                    object->SetTop(free);
                    object->SetHeight(state.remaining);
                } else {
                    output.push_back(object);
                    // Only what was really printed is taken off: 300 remaining, a part of 150 and
                    // a slack of 10 leave 160.
                    state.remaining = state.remaining - partHeight + slack;
                    anyPart = true;
                    progress = true;
                }
            } else if (!stretchable) {
                // An object that cannot be cut but fits a whole page waits for the next one. With
                // a top of 150 and 200 free it moves to 200, and what lies under it moves down by
                // the same 50.
                if (object->Height() <= PageHeight() - FootersHeight()) {
                    if (top < free) {
                        pushDown(object, free - top);
                        object->SetTop(free);
                    }
                } else {
                    // It is higher than a page can hold, so waiting would not help; it goes out
                    // here in full, past the page's end.
                    output.push_back(object);
                    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                    progress = true;
                    continue;
                }
            }
            ++i;
        }
        idlePasses = progress || waiting ? 0 : idlePasses + 1;

        double bottom = 0;
        for (TrpComponent* object : output) bottom = std::max(bottom, object->Top() + object->Height());
        band->SetHeight(bottom);
        // Alignment to the bottom and stretching to the full height need the band's final height,
        // which is known only when nothing is left over.
        if (pending.empty())
            for (TrpComponent* object : output) {
                auto* view = dynamic_cast<TrpView*>(object);
                if (view && view->Align() == TrpAlign::baBottom) object->SetTop(bottom - object->Height());
                auto* stretchable = dynamic_cast<TrpStretcheable*>(object);
                if (stretchable && stretchable->StretchMode() == TrpStretchMode::smMaxHeight)
                    object->SetHeight(bottom - object->Top());
            }
        band->SetLeft(CurX());
        band->SetTop(CurY());
        showOnly(output);
        PreviewPages()->PutOnPage(band);
        SetCurY(CurY() + band->Height());
        activeBand_ = band;
        if (!pending.empty()) NewColumn();
        for (TrpComponent* object : pending) {
            // Here free is still the room of the page just left, so it may be read anew only after
            // this loop. An object put off to a top equal to free lands at 0, and one at 350 with
            // 200 free lands at 150.
            object->SetTop(object->Top() - free);
            auto found = parts.find(object);
            if (found != parts.end() && !anyPart) {
                object->SetTop(std::max(0.0, found->second.savedTop - free));
                object->SetHeight(found->second.savedHeight);
            }
        }
        free = FreeSpace();
    }
}
