// The settings snapshot of a log's header page, for the event-marker
// window's sheet and the kinds it enables.

#include "viewer/eventmarkers/EventMarkerKinds.h"

#include "viewer/eventmarkers/HeaderSettingsFields.h"

void TEventMarkerKinds::ShowHeaderSettings(const LogHeaderPage& header) {
    const LogPage& page = header.Bytes();
    const auto& values = HeaderValueFields();
    const auto& flags = HeaderFlagFields();
    // Values and flags interleaved in page byte order: a flag may depend on
    // what an earlier one enabled.
    std::size_t v = 0, f = 0;
    while (v < values.size() || f < flags.size()) {
        if (f == flags.size() || (v < values.size() && values[v].PageByte < flags[f].PageByte)) {
            values_.at(values[v].LabelNumber).Text = HeaderValueText(page, values[v]);
            ++v;
        } else {
            ShowHeaderFlag(page, f++);
        }
    }
    if (view_) view_->ShowSheetValues();
}

void TEventMarkerKinds::ShowHeaderFlag(const LogPage& page, std::size_t flagIndex) {
    const HeaderFlagField& flag = HeaderFlagFields()[flagIndex];
    const bool on = HeaderFlagOn(page, flag);
    const bool enabled = on && (flag.RequiresKindEnabled == 0 || KindOfCode(flag.RequiresKindEnabled).Enabled);
    if (!flag.SwitchCaption.empty()) switches_.at(flag.PageByte) = enabled;
    for (int label : flag.RowLabels) values_.at(label).Enabled = enabled;
    for (int code : flag.KindCodes) {
        table_.at(Index(code)).Enabled = enabled;
        ShowKind(code);
        if (flag.Rule == FlagKindRule::CheckedAsFlag) SetChecked(code, on);
        if (flag.Rule == FlagKindRule::UncheckWhenOff && !enabled) SetChecked(code, false);
    }
}
