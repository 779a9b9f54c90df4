/*
 * Gives a non-visual report object its place on the design surface and its fixed look there. The
 * size is set on construction and again on each draw, so only the position is really variable.
 * That position is stored through two defined properties as whole numbers, and drawing rounds it
 * in the same way. The wrapped component is owned here but supplied by derived kinds.
 */
#include "report/dialogs/DialogComponent.h"

#include "platform/gdi/FrameDrawing.h"
#include "report/design/ObjectRegistry.h"
#include "report/resources/Resources.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/Rounding.h"
#include "ui/core/Writer.h"
#include "ui/graphics/Canvas.h"

namespace {

constexpr int kNameGap = 4;
// The registered picture sits inside the raised box.
constexpr int kIconInset = 6;
constexpr int kNameFontSize = 8;
constexpr const char* kNameFontName = "Tahoma";

}  // namespace

const TClassInfo& TrpDialogComponent::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpDialogComponent>("TrpDialogComponent", TrpReportComponent::StaticClass()).Build();
    return info;
}

TrpDialogComponent::TrpDialogComponent(TComponent* owner) : TrpReportComponent(owner) {
    // Dialog components stay out of prepared pages.
    RemoveStyleFlag(kStyleToPreparedPages);
    SetWidth(kBoxSize);
    SetHeight(kBoxSize);
}

// Derived parts are already gone when this runs, so the component's destructor must not reach back
// into them.
TrpDialogComponent::~TrpDialogComponent() { component_.reset(); }

void TrpDialogComponent::DefineProperties(TFiler& filer) {
    TrpReportComponent::DefineProperties(filer);
    // The flag governs writing only; both readers are registered in either case. Values are
    // rounded on the way out, so a left of 10.6 is written as 11 and is 11 when read back.
    const bool inReport = Report() != nullptr;
    filer.DefineProperty(
        "pLeft", [this](TReader& reader) { SetLeft(static_cast<double>(reader.ReadInteger())); },
        [this](TWriter& writer) { writer.WriteInteger(Round(Left())); }, inReport);
    filer.DefineProperty(
        "pTop", [this](TReader& reader) { SetTop(static_cast<double>(reader.ReadInteger())); },
        [this](TWriter& writer) { writer.WriteInteger(Round(Top())); }, inReport);
}

void TrpDialogComponent::Draw(TCanvas& canvas, double, double, double, double) {
    // Undoes any size assigned since the last draw, so the object's bounds match the box painted
    // below.
    SetWidth(kBoxSize);
    SetHeight(kBoxSize);
    const int left = static_cast<int>(Round(Left()));
    const int top = static_cast<int>(Round(Top()));
    TRect box(left, top, static_cast<int>(Round(Left() + kBoxSize)), static_cast<int>(Round(Top() + kBoxSize)));
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(box);
    platform::RECT edge = box;
    platform::DrawEdge(canvas.Handle(), &edge, platform::EDGE_RAISED, platform::BF_RECT);
    // An index of -1 means that the class has no registered picture, and the box stays blank.
    if (const int icon = rpObjectRegistry().ImageIndexOf(ClassType()); icon != -1)
        rpResourceManager().DrawObjectIcon(canvas, box.Left + kIconInset, box.Top + kIconInset, icon);
    canvas.Font()->SetName(kNameFontName);
    canvas.Font()->SetSize(kNameFontSize);
    canvas.Font()->SetColor(clBlack);
    canvas.Font()->SetStyle({});
    // Measured only after the font is set, since the width depends on it. A 40 pixel name starts 6
    // pixels left of the box, a 15 pixel name 6 pixels right of its left edge.
    const int textWidth = canvas.TextWidth(Name());
    canvas.Brush()->SetColor(clWindow);
    // Centred under the box (the division rounds toward zero).
    canvas.TextOut(box.Left - (textWidth - kBoxSize) / 2, box.Bottom + kNameGap, Name());
}
