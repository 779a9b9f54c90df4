// What marks and their per-point items publish, the "Items" stream of the
// items, and the marks' class made by name from form data.

#include "chart/marks/SeriesMarks.h"

#include "chart/core/ChartCustomShapePosition.h"
#include "chart/core/detail/ShapeLook.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/Stream.h"
#include "ui/core/Writer.h"

#include <cstdint>

// Being a function-local static, the list is built on the first call, so code that asks for it
// during program start-up does not depend on the order in which files are initialised. The names
// are the spellings by which form data knows a style, so renaming one breaks data that uses the
// old name.
const TEnumInfo& SeriesMarksStyleInfo() {
    static const TEnumInfo info(
        "TSeriesMarksStyle",
        {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend", "smsPercentTotal",
         "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle", "smsPointIndex", "smsPercentRelative"});
    return info;
}

// A Stored call qualifies the property named just before it, so the two must stay together when
// the chain is reordered. Objects have a null setter: form data is read into the object the marks
// already hold, and nothing replaces it. Callout, Gradient, Symbol and Picture are written only
// when their test says there is something to keep.
const TClassInfo& TSeriesMarks::StaticClass() {
    using M = TSeriesMarks;
    TPublished<M> p("TSeriesMarks", TPersistent::StaticClass());
    // ArrowLength can be read through its setter, but its Stored test is false, so it is not
    // written back.
    p.Integer("Angle", &M::Angle, &M::SetAngle, 0)
        .Object("Arrow", &TPen::StaticClass, [](M& m) { return &m.Arrow(); }, nullptr)
        .Integer("ArrowLength", [](const M& m) { return m.ArrowLength(); }, &M::SetArrowLength)
        .Stored([](const M&) { return false; })
        .Integer("BackColor", &M::BackColor, &M::SetBackColor, clInfoBk);
    // ShapeLook receives the builder with the first four properties already in it and returns it
    // for the rest of the chain.
    static const TClassInfo info =
        ShapeLook(p)
            .Object("Brush", &TBrush::StaticClass, [](M& m) { return &m.Brush(); }, nullptr)
            .Object("Callout", &TMarksCallout::StaticClass, [](M& m) { return &m.Callout(); }, nullptr)
            .Stored([](const M& m) { return m.HasCallout(); })
            .Boolean("Clip", &M::Clip, &M::SetClip, false)
            .Integer("Color", &M::Color, &M::SetColor, clInfoBk)
            .Integer("DrawEvery", &M::DrawEvery, &M::SetDrawEvery, 1)
            .Object("Font", &TFont::StaticClass, [](M& m) { return &m.Font(); }, nullptr)
            .Object("Frame", &TPen::StaticClass, [](M& m) { return &m.Frame(); }, nullptr)
            .Object("Gradient", &TChartGradient::StaticClass,
                    [](M& m) { return &m.Gradient(); }, nullptr)
            .Stored([](const M& m) { return m.HasGradient(); })
            .Object("Margins", &TMargins::StaticClass, [](M& m) { return &m.Margins(); },
                    nullptr)
            .Boolean("MultiLine", &M::MultiLine, &M::SetMultiLine, false)
            .Object("Picture", &TPicture::StaticClass, [](M& m) { return &m.Picture(); }, nullptr)
            .Stored([](const M& m) { return m.PictureStored(); })
            .Object("Shadow", &TChartShadow::StaticClass, [](M& m) { return &m.Shadow(); },
                    nullptr)
            .Enumeration("ShapeStyle", ChartObjectShapeStyleInfo(), &M::ShapeStyle, &M::SetShapeStyle, fosRectangle)
            .Enumeration("Style", SeriesMarksStyleInfo(), &M::Style, &M::SetStyle, smsLabel)
            .Object("Symbol", &TSeriesMarksSymbol::StaticClass, [](M& m) { return &m.Symbol(); }, nullptr)
            .Stored([](const M& m) { return m.HasSymbol(); })
            .Enumeration("TextAlign", AlignmentInfo(), &M::TextAlign, &M::SetTextAlign,
                         static_cast<int>(TAlignment::taCenter))
            .Integer("Transparency", &M::Transparency, &M::SetTransparency, 0)
            .Boolean("Transparent", &M::Transparent, &M::SetTransparent, false)
            .Boolean("Visible", &M::Visible, &M::SetVisible, false)
            .Build();
    return info;
}

// The binary layout of "Items" is a 32-bit count, then one property list for each index. With
// three entries and the middle one empty, the data is 3, a list, an empty list, a list. The reader
// and writer lambdas must change together, and the last argument offers the data for writing only
// when there are items.
void TSeriesMarks::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    DefineShapeProperties(filer);
    filer.DefineBinaryProperty(
        "Items",
        [this](TStream& stream) {
            std::int32_t count = 0;
            stream.ReadBuffer(&count, sizeof count);
            items_.Clear();
            // Only data that really holds items sets the flag; a count of 0 just leaves the list
            // cleared.
            if (count > 0) itemsLoaded_ = true;
            // The count is taken from the raw stream first, so the reader starts at the first
            // item's list.
            TReader reader(stream);
            for (int i = 0; i < count; ++i) {
                reader.ReadListBegin();
                TMarksItem& item = items_.Get(i);
                while (!reader.EndOfList()) reader.ReadProperty(item);
                reader.ReadListEnd();
            }
        },
        [this](TStream& stream) {
            const std::int32_t count = items_.Count();
            stream.WriteBuffer(&count, sizeof count);
            TWriter writer(stream);
            for (int i = 0; i < count; ++i) {
                writer.WriteListBegin();
                // An empty entry still gets its begin and end marks; without them the later items
                // would move down one index on loading.
                if (TMarksItem* item = items_.At(i)) writer.WriteProperties(*item);
                writer.WriteListEnd();
            }
        },
        items_.Count() > 0);
}

namespace {

// Marks can be made by name from form data while the engine is loaded.
struct MarksClassRegistration {
    // Only the address of StaticClass is passed here, so the class information need not exist yet
    // while static objects are being constructed. The destructor must name the same pair.
    MarksClassRegistration() { RegisterClassByName("TSeriesMarks", &TSeriesMarks::StaticClass); }
    ~MarksClassRegistration() { UnRegisterClassByName("TSeriesMarks", &TSeriesMarks::StaticClass); }
} marksPropertiesRegistration;
}  // namespace
