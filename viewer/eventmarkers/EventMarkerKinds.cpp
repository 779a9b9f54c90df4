/*
 * Keeps choice, colour and enabled state by event code and tells the attached view, if there is
 * one, when they change. Choices and colours go through SetChecked and SetColor; KeepKindsAsSaved
 * takes the copy that RestoreSavedKinds later puts back through the same two methods. A pointer
 * shared in this file names the instance made last, which Active and Shared hand out.
 */
#include "viewer/eventmarkers/EventMarkerKinds.h"

#include "viewer/eventmarkers/EventMarkerPlacement.h"
#include "viewer/eventmarkers/HeaderSettingsFields.h"

namespace {

TEventMarkerKinds* activeMarkerKinds = nullptr;

}  // namespace

TEventMarkerKinds::TEventMarkerKinds(TComponent* owner) : TComponent(owner) {
    for (int code = 1; code <= kMarkerKindCount; ++code)
        table_[Index(code)].Color = DefaultMarkerColor(MarkerControlOfCode(code));
    // The entries must exist from here on: later reads and writes use at(), which throws for a
    // missing key.
    for (const HeaderValueField& field : HeaderValueFields()) values_[field.LabelNumber] = SheetValue{};
    for (const HeaderFlagField& flag : HeaderFlagFields())
        if (!flag.SwitchCaption.empty()) switches_[flag.PageByte] = true;
    activeMarkerKinds = this;
}

TEventMarkerKinds::~TEventMarkerKinds() {
    // A newer instance may have taken the pointer over, and it must stay registered.
    if (activeMarkerKinds == this) activeMarkerKinds = nullptr;
}

TEventMarkerKinds* TEventMarkerKinds::Active() { return activeMarkerKinds; }

TEventMarkerKinds& TEventMarkerKinds::Shared(TComponent* owner) {
    return activeMarkerKinds ? *activeMarkerKinds : *new TEventMarkerKinds(owner);
}

int TEventMarkerKinds::CheckedKindCount() const {
    int count = 0;
    for (const MarkerKind& kind : table_) count += kind.Checked ? 1 : 0;
    return count;
}

void TEventMarkerKinds::ShowKind(int code) const {
    if (view_) view_->ShowKind(code);
}

void TEventMarkerKinds::SetChecked(int code, bool checked) {
    MarkerKind& kind = table_.at(Index(code));
    if (kind.Checked == checked) return;
    kind.Checked = checked;
    KindsModified = true;
    ShowKind(code);
    // The count already includes this kind: with ten chosen, an eleventh gives 11 > 10 and is
    // taken back. The nested call passes false, so it ends at this test.
    if (!MarkerWindowShown || !checked || CheckedKindCount() <= static_cast<int>(kEventMarkerLimit)) return;
    if (view_) view_->WarnKindRefused(code);
    SetChecked(code, false);
}

void TEventMarkerKinds::SetColor(int code, TColor color) {
    table_.at(Index(code)).Color = color;
    ShowKind(code);
}

void TEventMarkerKinds::KeepKindsAsSaved() {
    for (MarkerKind& kind : table_) {
        kind.SavedChecked = kind.Checked;
        kind.SavedColor = kind.Color;
    }
}

void TEventMarkerKinds::RestoreSavedKinds() {
    // Unchecked first, so that the kinds being put back never count beyond the limit on the way.
    for (int code = 1; code <= kMarkerKindCount; ++code)
        if (!KindOfCode(code).SavedChecked) SetChecked(code, false);
    for (int code = 1; code <= kMarkerKindCount; ++code) {
        if (KindOfCode(code).SavedChecked) SetChecked(code, true);
        SetColor(code, KindOfCode(code).SavedColor);
    }
    // Must come last, because the SetChecked calls above set the flag again.
    KindsModified = false;
}

const TEventMarkerKinds::SheetValue& TEventMarkerKinds::ValueOfLabel(int labelNumber) const {
    return values_.at(labelNumber);
}

bool TEventMarkerKinds::SwitchEnabled(std::size_t pageByte) const { return switches_.at(pageByte); }
