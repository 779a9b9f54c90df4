/*
 * Holds a border whose colour, style and width are copied to its four sides whenever they are set,
 * after which a side may be given its own. The frame's values must therefore be set before those
 * of the sides, or they overwrite them. Both the published properties and the difference text
 * build on this: a side's value is left out where setting the frame already produces it.
 */
#include "report/objects/Frame.h"

#include "report/xml/XmlText.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"

#include <cmath>

namespace {

// Widths within this distance count as equal, so rounding in a calculation or conversion does not
// make them look changed: 1 and 1.00005 are the same, 1 and 1.001 differ.
constexpr double kFrameTolerance = 0.0001;

const TEnumInfo& FrameTypeInfo() {
    // The names follow the order of the TrpFrameType enumerators, which is left, right, top,
    // bottom and not the order in which the sides are handled elsewhere.
    static const TEnumInfo info("TrpFrameType", {"ftLeft", "ftRight", "ftTop", "ftBottom"}, "TrpFrameTypes");
    return info;
}

bool Differs(double a, double b) { return std::fabs(a - b) > kFrameTolerance; }

}  // namespace

const TEnumInfo& TrpFrameStyleInfo() {
    static const TEnumInfo info("TrpFrameStyle", {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot",
                                                  "fsDouble", "fsAltDot", "fsSquare"});
    return info;
}

const TClassInfo& TrpFrameLine::StaticClass() {
    using L = TrpFrameLine;
    // The sides have no fixed defaults. Each value is compared with the owning frame's present
    // one, so changing the frame's own value can change what a side stores.
    static const TClassInfo info =
        TPublished<L>("TrpFrameLine", TPersistent::StaticClass())
            .Integer("Color", &L::Color, &L::SetColor)
            .Stored([](const L& l) { return l.color_ != l.frame_.Color(); })
            .Enumeration("Style", TrpFrameStyleInfo(), &L::Style, &L::SetStyle)
            .Stored([](const L& l) { return l.style_ != l.frame_.Style(); })
            .Float("Width", &L::Width, &L::SetWidth)
            .Stored([](const L& l) { return Differs(l.width_, l.frame_.Width()); })
            .Build();
    return info;
}

void TrpFrameLine::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpFrameLine*>(source);
    if (!other) return TPersistent::Assign(source);
    // Only the values are copied. frame_ is a reference bound at construction, so the side still
    // belongs to its own frame and is compared with that one.
    color_ = other->color_;
    style_ = other->style_;
    width_ = other->width_;
}

const TClassInfo& TrpFrame::StaticClass() {
    using F = TrpFrame;
    // The four lines come after the frame's Color, Style and Width. Applied in the opposite order,
    // the frame's setters would wipe out the sides' own values.
    static const TClassInfo info =
        TPublished<F>("TrpFrame", TPersistent::StaticClass())
            .Integer("Color", &F::Color, &F::SetColor, clBlack)
            .Boolean("DropShadow", &F::DropShadow, &F::SetDropShadow, false)
            .Integer("ShadowColor", &F::ShadowColor, &F::SetShadowColor, clBlack)
            .Float("ShadowWidth", &F::ShadowWidth, &F::SetShadowWidth)
            .Stored([](const F& f) { return Differs(f.shadowWidth_, kDefaultShadowWidth); })
            .Enumeration("Style", TrpFrameStyleInfo(), &F::Style, &F::SetStyle, 0)
            .Set("Typ", FrameTypeInfo(), &F::Typ, &F::SetTyp, 0)
            .Float("Width", &F::Width, &F::SetWidth)
            .Stored([](const F& f) { return Differs(f.width_, kDefaultWidth); })
            .Object("LeftLine", &TrpFrameLine::StaticClass, [](F& f) { return f.LeftLine(); }, &F::SetLeftLine)
            .Object("TopLine", &TrpFrameLine::StaticClass, [](F& f) { return f.TopLine(); }, &F::SetTopLine)
            .Object("RightLine", &TrpFrameLine::StaticClass, [](F& f) { return f.RightLine(); }, &F::SetRightLine)
            .Object("BottomLine", &TrpFrameLine::StaticClass, [](F& f) { return f.BottomLine(); }, &F::SetBottomLine)
            .Build();
    return info;
}

TrpFrame::TrpFrame() = default;

void TrpFrame::SetColor(TColor value) {
    color_ = value;
    // There is no test for an unchanged value, so setting the same colour again also resets any
    // side that had its own. Style and width behave alike.
    for (TrpFrameLine* line : {&left_, &top_, &right_, &bottom_}) line->SetColor(value);
}

void TrpFrame::SetStyle(TrpFrameStyle value) {
    style_ = value;
    for (TrpFrameLine* line : {&left_, &top_, &right_, &bottom_}) line->SetStyle(value);
}

void TrpFrame::SetWidth(double value) {
    width_ = value;
    for (TrpFrameLine* line : {&left_, &top_, &right_, &bottom_}) line->SetWidth(value);
}

void TrpFrame::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpFrame*>(source);
    if (!other) return TPersistent::Assign(source);
    // The fields are written directly and not through the setters, which would first spread the
    // frame's values over the sides. The sides are then copied one by one, so their own values
    // survive.
    color_ = other->color_;
    dropShadow_ = other->dropShadow_;
    shadowColor_ = other->shadowColor_;
    shadowWidth_ = other->shadowWidth_;
    style_ = other->style_;
    typ_ = other->typ_;
    width_ = other->width_;
    left_.Assign(&other->left_);
    top_.Assign(&other->top_);
    right_.Assign(&other->right_);
    bottom_.Assign(&other->bottom_);
}

std::string TrpFrame::DifferenceText(const TrpFrame& r) const {
    std::string text;
    // These three flags are also needed for the sides below: a frame value that is written will
    // replace that value on all four sides when it is applied through the setter.
    bool colorWritten = color_ != r.color_, styleWritten = style_ != r.style_,
         widthWritten = Differs(width_, r.width_);
    if (colorWritten) text += AttributeText("Frame.Color", std::to_string(color_));
    if (dropShadow_ != r.dropShadow_) text += AttributeText("Frame.DropShadow", dropShadow_ ? "1" : "0");
    if (shadowColor_ != r.shadowColor_) text += AttributeText("Frame.ShadowColor", std::to_string(shadowColor_));
    if (Differs(shadowWidth_, r.shadowWidth_)) text += AttributeText("Frame.ShadowWidth", FloatToStr(shadowWidth_));
    if (styleWritten) text += AttributeText("Frame.Style", std::to_string(static_cast<int>(style_)));
    if (typ_ != r.typ_) text += AttributeText("Frame.Typ", std::to_string(static_cast<int>(typ_.Mask())));
    if (widthWritten) text += AttributeText("Frame.Width", FloatToStr(width_));
    // A side is compared with the frame when the frame's own value went out,
    // else with the reference's same side.
    const struct {
        const char* name;
        const TrpFrameLine& line;
        const TrpFrameLine& reference;
    } sides[] = {{"Frame.LeftLine", left_, r.left_},
                 {"Frame.TopLine", top_, r.top_},
                 {"Frame.RightLine", right_, r.right_},
                 {"Frame.BottomLine", bottom_, r.bottom_}};
    for (const auto& side : sides) {
        const std::string name = side.name;
        // Take a reference with width 1 throughout and a frame of width 2 whose left side is 3.
        // Frame.Width is written as 2, the left side differs from 2 and is written as 3, and the
        // other sides equal 2 and are left out. A side that equals its reference is still written
        // if the frame's new value would replace it.
        if (side.line.Color() != (colorWritten ? color_ : side.reference.Color()))
            text += AttributeText(name + ".Color", std::to_string(side.line.Color()));
        if (side.line.Style() != (styleWritten ? style_ : side.reference.Style()))
            text += AttributeText(name + ".Style", std::to_string(static_cast<int>(side.line.Style())));
        if (Differs(side.line.Width(), widthWritten ? width_ : side.reference.Width()))
            text += AttributeText(name + ".Width", FloatToStr(side.line.Width()));
    }
    return text;
}
