#pragma once
// A report of one page with bands and in-memory data sets, prepared into a
// store without a preview window, and what each prepared page holds.

#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/DataBand.h"
#include "report/data/UserDataSet.h"
#include "report/engine/Engine.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/utils/ReportUnits.h"

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine_fixture {

using Store = THeadlessPreviewPages;

// A store that answers the pointer is the library's own; the others leave it to no preview.
enum class StoreKind { Headless, Pointer };

struct Makers {
    explicit Makers(StoreKind kind = StoreKind::Headless) {
        RegisterReportClasses();
        TrpReport::SetEngineMakers([](TrpReport& r) { return std::make_unique<TrpEngine>(&r); },
                                   [kind](TrpReport& r) -> std::unique_ptr<TrpCustomPreviewPages> {
                                       if (kind == StoreKind::Pointer) return std::make_unique<TrpPreviewPages>(&r);
                                       return std::make_unique<Store>(&r);
                                   });
    }
    ~Makers() { TrpReport::SetEngineMakers(nullptr, nullptr); }
};

// A report of one page `height` pixels high, the fields answered per record of `data`.
struct Fixture {
    Makers makers;
    TrpReport report{nullptr};
    TrpReportPage* page;
    // Field name → its data set and its value by record number.
    std::map<std::string, std::pair<TrpUserDataSet*, std::function<Variant(int)>>> fields;
    std::map<const TrpUserDataSet*, std::string> setNames;  // as made, before any read-back

    explicit Fixture(double height, StoreKind kind = StoreKind::Headless) : makers(kind) {
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        // A sheet without margins whose printable area is `height` pixels (a hair more, never less).
        constexpr double kSafe = 1e-7;
        page->SetPaperWidth(700 / fr01cm);
        page->SetPaperHeight(height / fr01cm + kSafe);
        report.OnGetValue = [this](const std::string& name, Variant& value) {
            auto field = fields.find(name);
            if (field == fields.end()) return;
            // A preparation reads the template back, so a set made here is found by its name.
            TrpUserDataSet* set = field->second.first;
            auto named = setNames.find(set);
            if (named != setNames.end()) set = dynamic_cast<TrpUserDataSet*>(report.FindObject(named->second));
            if (set) value = field->second.second(set->RecNo());
        };
    }

    TrpUserDataSet* Data(const std::string& name, int records) {
        auto* set = new TrpUserDataSet(&report);
        set->SetName(name);
        setNames[set] = name;
        set->SetRangeEnd(TrpRangeEnd::reCount);
        set->SetRangeEndCount(records);
        return set;
    }

    template <class Band>
    Band* AddBand(const std::string& name, double top, double height) {
        auto* band = new Band(page);
        band->SetName(name);
        band->SetBounds(0, top, 700, height);
        return band;
    }

    TrpMemoView* Memo(TrpComponent* parent, const std::string& name, const std::u16string& text, double left = 0,
                      double top = 0, double height = 20) {
        auto* memo = new TrpMemoView(parent);
        memo->SetName(name);
        memo->SetBounds(left, top, 200, height);
        memo->Memo()->SetText(text);
        return memo;
    }

    Store& Pages() { return *static_cast<Store*>(report.PreviewPages()); }
};

// What a prepared page holds: each band with its top and its memos' texts.
struct Placed {
    std::string band;
    double top;
    std::u16string texts;
    // Positions come from millimetres: equal within a thousandth of a pixel.
    bool operator==(const Placed& other) const {
        return band == other.band && std::fabs(top - other.top) < 1e-3 && texts == other.texts;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
    std::string texts;
    for (char16_t c : p.texts) texts += c < 128 ? static_cast<char>(c) : '?';
    return out << "{" << p.band << " @" << p.top << " '" << texts << "'}";
}

// Every page instance carries the page's loose objects in a null band, an
// empty one when the page has none.
inline bool IsEmptyCarrier(const TrpComponent& object) {
    return object.ClassName() == "TrpNullBand" && object.Objects().empty();
}

inline std::vector<Placed> BandsOf(TrpReportPage& page) {
    std::vector<Placed> placed;
    for (TrpComponent* object : page.Objects()) {
        if (IsEmptyCarrier(*object)) continue;
        std::u16string texts;
        for (TrpComponent* child : object->Objects())
            if (auto* memo = dynamic_cast<TrpMemoView*>(child)) {
                std::u16string text = memo->Memo()->Text();
                while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
                texts += (texts.empty() ? u"" : u"|") + text;
            }
        placed.push_back({object->Name().empty() ? object->ClassName() : object->Name(), object->Top(), texts});
    }
    return placed;
}

// A band on a prepared page with its corner and its memos' texts.
struct Cell {
    std::string band;
    double left, top;
    std::u16string texts;
    bool operator==(const Cell& other) const {
        return band == other.band && std::fabs(left - other.left) < 1e-3 && std::fabs(top - other.top) < 1e-3 &&
               texts == other.texts;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Cell& c) {
    std::string texts;
    for (char16_t ch : c.texts) texts += ch < 128 ? static_cast<char>(ch) : '?';
    return out << "{" << c.band << " @" << c.left << "," << c.top << " '" << texts << "'}";
}

inline std::vector<Cell> CellsOf(TrpReportPage& page) {
    std::vector<Cell> cells;
    for (const Placed& placed : BandsOf(page)) cells.push_back({placed.band, 0, placed.top, placed.texts});
    std::size_t i = 0;
    for (TrpComponent* object : page.Objects())
        if (!IsEmptyCarrier(*object)) cells[i++].left = object->Left();
    return cells;
}

// An element with its attributes (without the blank before them) and children, as text.
inline std::string ElementText(TrpXMLItem& item) {
    const std::size_t first = item.Text.find_first_not_of(' ');
    std::string text = "<" + item.Name + " " + (first == std::string::npos ? "" : item.Text.substr(first)) + ">";
    for (int i = 0; i < item.Count(); ++i) text += ElementText(*item.Items(i));
    return text + "</>";
}

}  // namespace engine_fixture
