/*
 * Prints a band from its break decision to its place on the page. ShowBand puts the keep block,
 * the child band and the totals around PlaceBand, which makes room, writes the band out at the
 * current position and moves that position on. PrepareBand and UnprepareBand form a pair around
 * the output: the first fills, stretches and shifts the band's own design objects in place, the
 * second restores them. How far an object moves when something above it grows comes from dependent
 * lists that BuildShiftTree keeps per band in shiftDependents_.
 */
#include "report/engine/Engine.h"

#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/engine/ShiftDependents.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/utils/Conversions.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

// Sorting key of a position: "%9.2f", compared as text.
std::string PositionKey(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%9.2f", value);
    return text;
}

// A dot-matrix text printing a bottom frame line, which takes the character row below it.
bool HasBottomFrameRow(const TrpComponent* object) {
    // A null object answers false; PrepareBand relies on this when no object reaches below the
    // band's top.
    const auto* text = dynamic_cast<const TrpDMPMemoView*>(object);
    return text && text->Frame()->Typ().Contains(TrpFrameType::ftBottom);
}

TrpShiftBox BoxOf(const TrpComponent& object) {
    return {object.AbsLeft(), object.AbsTop(), object.AbsLeft() + object.Width(), object.AbsTop() + object.Height()};
}

}  // namespace

void TrpEngine::FireEvent(TrpComponent* object, const std::string& eventName) {
    if (!eventName.empty()) Report()->DoNotifyEvent(object, eventName);
}

void TrpEngine::MakeLinesCurrent(const TrpBand* band) {
    SetCurLine(band->LineNo);
    SetCurLineThrough(band->RunningLineNo);
}

void TrpEngine::ShowBand(TrpBand* band) {
    if (!band || !page_) return;
    // Vertical bands are laid across a band already placed: nothing of them is kept together.
    const bool keepChild = band->KeepChild() && !band->Vertical();
    // The block opens before the band is placed and closes after its child, so both lie inside it.
    if (keepChild) StartKeeping(band, 0);
    PlaceBand(band);
    if (band->Child() && (band->Visible() || band->PrintChildIfInvisible())) ShowBand(band->Child());
    if (keepChild) StopKeeping(band);
    // The values are added after the band and its chain of children are done, and for a hidden
    // data band too.
    if (dynamic_cast<TrpDataBand*>(band) && !band->Vertical()) totals_.AddValue(band, 0);
}

void TrpEngine::PlaceBand(TrpBand* band) {
    if (band->Vertical()) {
        PlaceVerticalBand(band);
        return;
    }
    const auto* dataBand = dynamic_cast<TrpDataBand*>(band);
    const bool multiColumn = dataBand && dataBand->Columns() > 1;
    // Data bands and group headers break only from their second line on, so LineNo 1 stays on the
    // page it finds. Nothing breaks while a page is being started or while subreport output is
    // collected for a parent band.
    if (!inPageStart_ && !subreportSink_ && band->Visible() && band->StartNewPage() &&
        !((dataBand || dynamic_cast<TrpGroupHeader*>(band)) && band->LineNo == 1)) {
        breakingBand_ = band;
        if (auto* group = dynamic_cast<TrpGroupHeader*>(band); group && group->ResetPageNumbers)
            PreviewPages()->EndLogicalNumbering();
        NewPage();
        breakingBand_ = nullptr;
    }
    bool split = false;
    const bool crossed = band->CrossedByVertical && !dynamic_cast<TrpPageHeader*>(band);
    TrpBand* const outerCross = crossMaster_;
    // Declared outside the block below, so it runs after UnprepareBand, which still compares the
    // band with crossMaster_. It also cleans up when the crossing itself fails.
    ScopeExit endCrossing([&] {
        if (!crossed) return;
        FreeAddedObjects(band);
        crossMaster_ = outerCross;
    });
    // The crossing comes before PrepareBand, whose measuring of the band takes in the copied
    // cells.
    if (crossed) RunVerticalBands(band);
    {
        // The guard stands before PrepareBand, so a failure halfway through preparing still
        // restores the design state.
        ScopeExit unprepare([&] { UnprepareBand(band); });
        PrepareBand(band);
        // Kept apart because Height returns to the design value when the band is unprepared.
        band->PrintedHeight = band->Height();
        const bool free = dynamic_cast<TrpOverlay*>(band) || dynamic_cast<TrpNullBand*>(band);
        if (band->Visible() && !free && !multiColumn && !subreportSink_ && band->Height() > FreeSpace()) {
            // With a page height of 1000 and footers of 100, a band of 950 fits on no page and is
            // split even without AllowSplit, unless it is crossed. A band of 600 with 300 free
            // goes whole to the next column, unless it may split and no keep block is open.
            const bool tallerThanPage = band->Height() > PageHeight() - FootersHeight();
            if ((band->AllowSplit() && !keepActive_) || (tallerThanPage && !crossed)) {
                // A band that must be split against its setting first gets a fresh column, except
                // on its first running line or when StartNewPage already deals with its page.
                if (!band->AllowSplit() && band->RunningLineNo > 1 && !band->StartNewPage()) {
                    activeBand_ = band;
                    NewColumn();
                }
                // A band spread over several pages cannot be held together, so an open keep block
                // ends first.
                StopKeeping(keepOwner_);
                SplitBand(band);
                split = true;
            } else {
                if (!keepActive_) ReprintSuppressed(band);
                // A child of the page header is placed even where it does not fit; breaking here
                // could start a new page while its header is still printing.
                if (!(dynamic_cast<TrpChild*>(band) && inPageHeader_)) {
                    activeBand_ = band;
                    NewColumn();
                }
            }
        }
        if (!split && band->Visible()) {
            if (!dynamic_cast<TrpNullBand*>(band)) {
                // A multi-column band adds its own Left: with Left 200 and CurX 40 it lands at
                // 240.
                band->SetLeft(crossed ? 0 : multiColumn ? band->Left() + CurX() : CurX());
                band->SetTop(CurY());
            }
            if (subreportSink_) CopyIntoSink(band);
            else if (crossed) OutputVerticalPages(band);
            else if (!inPageStart_ || !PreviewPages()->PageHasBand(band)) PreviewPages()->PutOnPage(band);
            // The position moves on even when the page start found the band on the page already
            // and did not write it again. The null band takes no room.
            if (!dynamic_cast<TrpNullBand*>(band)) SetCurY(CurY() + band->Height());
        }
    }
    // The reset waits until UnprepareBand has run the after-print events, so they still find the
    // totals of this band.
    totals_.ResetFor(band);
    if (band->Visible() && !subreportSink_) ShowSubreports(band);
}

void TrpEngine::ShowNullBand() {
    std::vector<TrpComponent*> borrowed;
    std::vector<int> places;
    // The places are noted before any object is lent out, because changing the parent changes this
    // list.
    const std::vector<TrpComponent*>& objects = page_->Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!dynamic_cast<TrpBand*>(objects[i]) && dynamic_cast<TrpView*>(objects[i])) {
            borrowed.push_back(objects[i]);
            places.push_back(static_cast<int>(i));
        }
    TrpNullBand band(nullptr);
    band.SetWidth(PageWidth());
    band.SetHeight(PageHeight());
    const double savedY = CurY();
    // The page keeps its objects: the band at the page's corner only carries
    // them while it prints, and hands them back however the printing ends.
    band.SetParent(page_);
    for (TrpComponent* object : borrowed) object->SetParent(&band);
    ScopeExit giveBack([&] {
        for (TrpComponent* object : borrowed) object->SetParent(page_);
        // Ascending order matters: with places 0 and 2, the first object must be back at 0 before
        // index 2 means what it did at the start.
        for (std::size_t i = 0; i < borrowed.size(); ++i) borrowed[i]->SetIndexInParent(places[i]);
        band.SetParent(nullptr);
        // The band lives on the stack, and a later one may get the same address; a list left here
        // would make BuildShiftTree skip the new band.
        shiftDependents_.erase(&band);
        SetCurY(savedY);
    });
    ShowBand(&band);
}

void TrpEngine::BuildShiftTree(TrpBand* band) {
    if (shiftDependents_.count(band)) return;
    std::vector<std::pair<std::string, TrpComponent*>> keyed;
    for (TrpComponent* object : OwnObjects(band)) keyed.emplace_back(PositionKey(object->Top()), object);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A line just above the band stands first, so the topmost objects depend on the band.
    std::vector<TrpShiftBox> boxes{
        {band->AbsLeft(), band->AbsTop() - 2, band->AbsLeft() + band->Width(), band->AbsTop() - 1}};
    // `owners` runs parallel to `boxes`, with the band at index 0, so the indexes that
    // ShiftDependents answers can be turned back into objects.
    std::vector<TrpComponent*> owners{band};
    for (const auto& [key, object] : keyed) {
        boxes.push_back(BoxOf(*object));
        owners.push_back(object);
    }
    const TrpShiftDependents dependents = ShiftDependents(boxes);
    std::vector<std::shared_ptr<const std::vector<TrpComponent*>>> lists;
    lists.reserve(dependents.lists.size());
    for (const std::vector<std::size_t>& indexes : dependents.lists) {
        auto list = std::make_shared<std::vector<TrpComponent*>>();
        list->reserve(indexes.size());
        for (std::size_t c : indexes) list->push_back(owners[c]);
        lists.push_back(std::move(list));
    }
    for (std::size_t a = 0; a < owners.size(); ++a) shiftDependents_[owners[a]] = lists[dependents.listOf[a]];
}

// `amount` is how far the parent's lower edge moved. If A grew by 20 and B below it by 5, B moves
// down 20 and an object below B moves 25, as long as both shift always.
void TrpEngine::ShiftObjects(TrpComponent* parent, double amount) {
    auto it = shiftDependents_.find(parent);
    if (it == shiftDependents_.end()) return;
    const std::shared_ptr<const std::vector<TrpComponent*>> dependents = it->second;
    const bool parentIsBand = dynamic_cast<TrpBand*>(parent) != nullptr;
    for (TrpComponent* dependent : *dependents) {
        auto* view = dynamic_cast<TrpView*>(dependent);
        const TrpShiftMode mode = view ? view->ShiftMode() : TrpShiftMode::smAlways;
        // Deeper calls add entries to growBy_, but the reference stays good: an unordered_map does
        // not move its elements when it grows.
        double& grow = growBy_[dependent];
        double next = amount + grow;
        if (mode == TrpShiftMode::smAlways) {
            dependent->SetTop(dependent->Top() + amount);
        } else if (mode == TrpShiftMode::smWhenOverlapped) {
            // With the parent's bottom at 40, a dependent at 45 stays and passes on only its own
            // growth. One at 25 moves to 40 and passes on 15 plus its growth.
            if (parentIsBand || dependent->Top() >= parent->Top() + parent->Height()) {
                next = grow;
            } else {
                const double moved = parent->Top() + parent->Height() - dependent->Top();
                dependent->SetTop(parent->Top() + parent->Height());
                next = moved + grow;
            }
        }
        ShiftObjects(dependent, next);
        // Growth is handed on once; an object reached again through another parent passes on only
        // what that parent gave it.
        grow = 0;
    }
}

void TrpEngine::PrepareBand(TrpBand* band) {
    TrpReport& report = *Report();
    activeBand_ = band;
    // The dependents are worked out from the design places, before an event or a stretch can
    // change them.
    BuildShiftTree(band);
    report.CurrentObjectName = band->Name();
    band->PrintStart();
    report.DoBeforePrint(band, band->OnBeforePrint);
    bool grew = false;
    std::vector<TrpSubreport*> onParent;
    // Copies already in the band were made as they print, so they are not fetched or stretched
    // again.
    for (TrpComponent* object : OwnObjects(band)) {
        auto* view = dynamic_cast<TrpView*>(object);
        if (!view) continue;
        report.CurrentObjectName = object->Name();
        view->PrintStart();
        // Saved before handlers or FetchData can change it, for hidden bands too, so UnprepareBand
        // can put it back.
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(view)) designTexts_.emplace(memo, memo->Memo()->Text());
        if (!band->Visible()) continue;
        report.DoBeforePrint(view, view->OnBeforePrint);
        if (!view->Visible()) continue;
        view->FetchData();
        FireEvent(view, view->OnAfterData);
        if (auto* subreport = dynamic_cast<TrpSubreport*>(view); subreport && subreport->PrintOnParent)
            onParent.push_back(subreport);
        auto* stretchable = dynamic_cast<TrpStretcheable*>(view);
        if (!stretchable || stretchable->StretchMode() == TrpStretchMode::smDontStretch) continue;
        const double height = stretchable->CalcHeight();
        // Objects only grow here: a height of 20 stays when 18 is needed, and becomes 50 with a
        // growth of 30 when 50 is needed.
        if (height <= view->Height()) {
            growBy_[view] = 0;
        } else {
            growBy_[view] = height - view->Height();
            view->SetHeight(height);
            grew = true;
        }
    }
    if (!band->Visible()) return;
    // The band itself has not moved, hence 0; only the growth noted in growBy_ travels down.
    if (grew) ShiftObjects(band, 0);
    // Run after the shift and before the measuring below, so what the subreports print counts
    // towards the band's height.
    RunInBandSubreports(band, onParent);
    double bottom = 0;
    TrpComponent* lowest = nullptr;
    for (TrpComponent* object : band->Objects())
        if (object->Top() + object->Height() > bottom) {
            bottom = object->Top() + object->Height();
            lowest = object;
        }
    // A dot-matrix text's bottom frame line lies half a row below it: the band keeps a row for it.
    if (HasBottomFrameRow(lowest)) bottom += kDotMatrixCellHeight;
    // This can also lower the band: objects ending at 60 turn a height of 100 into 60.
    if (band->Stretched()) band->SetHeight(bottom);
    report.CurrentObjectName = band->Name();
    FireEvent(band, band->OnAfterCalcHeight);
    // Filled last, since the handler above may have changed the height. In a band of 80, an object
    // at 10 becomes 70 high, less one row for a bottom frame line.
    for (TrpComponent* object : band->Objects())
        if (auto* stretchable = dynamic_cast<TrpStretcheable*>(object);
            stretchable && stretchable->StretchMode() == TrpStretchMode::smMaxHeight)
            stretchable->SetHeight(band->Height() - stretchable->Top() -
                                   (HasBottomFrameRow(stretchable) ? kDotMatrixCellHeight : 0));
}

// The order is the views' after-print, the views' PrintEnd with their design texts, the band's
// after-print, and last the band's PrintEnd and the freeing of copies. A handler of the band
// therefore runs when its views are already restored.
void TrpEngine::UnprepareBand(TrpBand* band) {
    TrpReport& report = *Report();
    // The design bounds come back even when an event fails.
    ScopeExit endBand([&] {
        band->PrintEnd();
        FreeAddedObjects(band);
    });
    std::vector<TrpView*> views;
    for (TrpComponent* object : OwnObjects(band))
        if (auto* view = dynamic_cast<TrpView*>(object)) views.push_back(view);
    {
        ScopeExit endViews([&] {
            for (TrpView* view : views) {
                view->PrintEnd();
                // A memo that PrepareBand did not reach has no entry and keeps its text. Erasing
                // the entry lets the next PrepareBand save afresh, as emplace would keep the old
                // one.
                if (auto text = designTexts_.find(view); text != designTexts_.end()) {
                    static_cast<TrpCustomMemoView*>(view)->Memo()->SetText(text->second);
                    designTexts_.erase(text);
                }
            }
        });
        if (band->Visible()) {
            // The cells a crossing copied in print only here; what a subreport put on
            // the band had its after-print in the subreport's own bands already.
            const std::vector<TrpComponent*> printed = band == crossMaster_ ? band->Objects() : OwnObjects(band);
            for (TrpComponent* object : printed)
                if (auto* view = dynamic_cast<TrpView*>(object)) {
                    report.CurrentObjectName = view->Name();
                    report.DoAfterPrint(view, view->OnAfterPrint);
                }
        }
    }
    report.CurrentObjectName = band->Name();
    report.DoAfterPrint(band, band->OnAfterPrint);
}

std::vector<TrpComponent*> TrpEngine::OwnObjects(const TrpBand* band) const {
    std::vector<TrpComponent*> objects = band->Objects();
    // Copies stand behind the design objects, so cutting the list to the count leaves the design:
    // a count of 5 with 8 objects gives the first 5. A negative count means nothing is marked as
    // added.
    if (band->OwnObjectCount >= 0 &&
        objects.size() > static_cast<std::size_t>(band->OwnObjectCount))
        objects.resize(static_cast<std::size_t>(band->OwnObjectCount));
    return objects;
}

TrpComponent& TrpEngine::PrintedCopy(const TrpComponent& object, TrpComponent& parent, double left) {
    // The pointer owns the copy until it has a parent, so a failing Assign does not leak it. The
    // parent's OwnObjectCount must be set before copies are added, or FreeAddedObjects will not
    // remove them.
    std::unique_ptr<TrpComponent> copy(dynamic_cast<TrpComponent*>(object.ClassType().Create(nullptr)));
    if (!copy) throw Exception("Не удалось скопировать объект «" + object.Name() + "» отчёта");
    copy->Assign(&object);
    copy->SetLeft(left);
    copy->SetParent(&parent);
    return *copy.release();
}

void TrpEngine::FreeAddedObjects(TrpBand* band) {
    if (band->OwnObjectCount < 0) return;
    // Copies made during this run (vertical cells, subreport output) go; the design objects stay.
    while (static_cast<int>(band->Objects().size()) > band->OwnObjectCount) {
        // The map entries go before the object, as a later object could get the same address. The
        // loop counts on the deletion taking the object out of the band's list.
        TrpComponent* added = band->Objects().back();
        shiftDependents_.erase(added);
        growBy_.erase(added);
        delete added;
    }
    // Marks the band as free of copies, so a second call, as at the end of a crossing, does
    // nothing.
    band->OwnObjectCount = -1;
}

void TrpEngine::ReprintSuppressed(TrpBand* band) {
    bool any = false;
    for (TrpComponent* object : band->Objects())
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object); memo && memo->SuppressRepeated) {
            memo->ResetLastValue();
            any = true;
        }
    // A crossed band would lose the cells its crossing copied into it.
    if (!any || band->CrossedByVertical) return;
    // The band is undone and prepared anew so that the forgotten values print again after the
    // break. Its print events therefore run twice, and the flag marks the second PrepareBand; the
    // line numbers are set again before it.
    UnprepareBand(band);
    MakeLinesCurrent(band);
    SetSecondScriptCall(true);
    ScopeExit clear([&] { SetSecondScriptCall(false); });
    PrepareBand(band);
}
