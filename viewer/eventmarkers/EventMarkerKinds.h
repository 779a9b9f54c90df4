#pragma once
// What the event-marker window holds, kept apart from the window so that it
// outlives any one window: the 21 kinds' choice and
// colours (read from settings.ini at start, read by the chart's markers),
// which kinds and rows the log's header page enabled, and the header's
// values the window's sheet shows. The program has one, made at start;
// the window, while it exists, shows it and feeds the user's changes in.

#include "ui/core/Component.h"
#include "ui/graphics/Colors.h"
#include "viewer/eventmarkers/MarkerKinds.h"
#include "viewer/log/LogRecordSteps.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>

// Told of every change while it shows the kinds.
class EventMarkerKindsView {
public:
    virtual ~EventMarkerKindsView() = default;
    // The kind's choice, colour or enabled state changed.
    virtual void ShowKind(int code) = 0;
    // The header's values and the rows and captions they enable changed.
    virtual void ShowSheetValues() = 0;
    // A choice beyond the limit: the warning at the kind's box.
    virtual void WarnKindRefused(int code) = 0;
};

class TEventMarkerKinds : public TComponent, public LogRecordSteps {
public:
    explicit TEventMarkerKinds(TComponent* owner);
    ~TEventMarkerKinds() override;

    // The kinds there are, else new ones owned by `owner`.
    static TEventMarkerKinds& Shared(TComponent* owner);
    // The kinds last made, while they live.
    static TEventMarkerKinds* Active();

    // By event code 1 to 21.
    struct MarkerKind {
        bool Checked = false;
        TColor Color = clBlack;
        bool Enabled = true;
        // As last applied (or shown), for undoing changes not applied.
        bool SavedChecked = false;
        TColor SavedColor = clBlack;
    };
    const MarkerKind& KindOfCode(int code) const { return table_.at(Index(code)); }
    int CheckedKindCount() const;

    // A changed choice runs what a click on the kind's box runs: the kinds
    // are marked modified and, once the window was shown, an eleventh kind
    // is refused with a warning.
    void SetChecked(int code, bool checked);
    void SetColor(int code, TColor color);
    void KeepKindsAsSaved();
    void RestoreSavedKinds();

    // A kind was changed and not applied.
    bool KindsModified = false;
    // From the first show on, at most ten kinds may be chosen.
    bool MarkerWindowShown = false;

    // [EasyMarker] of the settings file: colours and choices of kinds 1-20
    // by control number. A missing file or key gives the defaults.
    void LoadMarkerSettings(const std::string& settingsPath);
    // Raises EIniFileException when the file cannot be written.
    void SaveMarkerSettings(const std::string& settingsPath) const;

    // The settings snapshot of a log's header page, in page byte order:
    // values for their labels, flags enabling or disabling their rows and
    // kinds.
    void ShowHeaderSettings(const LogHeaderPage& header);
    void ShowHeader(const LogHeaderPage& header) override { ShowHeaderSettings(header); }
    unsigned TakenRecordCalls() const override { return 0; }

    struct SheetValue {
        std::string Text = "0";
        bool Enabled = true;
    };
    // By value label number (6 to 42, where the sheet has one).
    const SheetValue& ValueOfLabel(int labelNumber) const;
    // The caption standing for a header flag's switch, by page byte.
    bool SwitchEnabled(std::size_t pageByte) const;

    void SetView(EventMarkerKindsView* view) { view_ = view; }
    EventMarkerKindsView* View() const { return view_; }

private:
    static std::size_t Index(int code) { return static_cast<std::size_t>(code - 1); }
    void ShowHeaderFlag(const LogPage& page, std::size_t flagIndex);
    void ShowKind(int code) const;

    std::array<MarkerKind, kMarkerKindCount> table_;
    std::map<int, SheetValue> values_;
    std::map<std::size_t, bool> switches_;
    EventMarkerKindsView* view_ = nullptr;
};
