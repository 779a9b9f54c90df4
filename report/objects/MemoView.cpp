/*
 * Builds the published property tables of the memo classes and ties a memo to its style, to the
 * memo its text flows into and to a reference component it is compared with. Each table is a
 * function-local static, built on the first request and shared from then on. The memo classes
 * share one table builder that can leave out part of the set. Writing a memo's differences also
 * moves its paragraph flags on for the next part, so that call is not a plain query.
 */
#include "report/objects/MemoView.h"

#include "report/data/DataSet.h"
#include "report/objects/Report.h"
#include "report/options/Styles.h"
#include "report/text/Utf16Text.h"
#include "report/xml/XmlText.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"

#include <cmath>

// These names serve the published HAlign property; DifferenceText writes the same setting as a
// number instead.
const TEnumInfo& TrpHAlignInfo() {
    static const TEnumInfo info("TrpHAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
    return info;
}

const TEnumInfo& TrpVAlignInfo() {
    static const TEnumInfo info("TrpVAlign", {"vaTop", "vaBottom", "vaCenter"});
    return info;
}

namespace {

// These repeat the member initialisers in the class and must change together with them. Otherwise
// an untouched memo would be stored needlessly, or a value equal to the old default would be
// judged by the wrong rule.
constexpr const char* kDefaultDelimiters = "[,]";
constexpr double kDefaultGapX = 2, kDefaultGapY = 1, kDefaultLineSpacing = 2;
// Used by DifferenceText alone; the stored test below compares exactly. A GapX of 2.00005 is
// therefore stored as a property but gives no difference against 2.
constexpr double kMemoFloatTolerance = 0.0001;

// A real stored only away from its default.
template <class Builder>
Builder& FloatUnless(Builder& builder, const char* name, double TrpCustomMemoView::*field, double def) {
    // The member pointer is passed as both getter and setter, so the field is read and written
    // directly. The lambda copies the pointer and the default because it outlives this call.
    return builder.Float(name, field, field).Stored(
        [field, def](const TrpCustomMemoView& m) { return m.*field != def; });
}

}  // namespace

const TClassInfo& TrpCustomMemoView::StaticClass() {
    // The paragraph flags are published here, on the common base, so both the full and the reduced
    // memo have them.
    static const TClassInfo info =
        TPublished<TrpCustomMemoView>("TrpCustomMemoView", TrpStretcheable::StaticClass())
            .Boolean("FirstParaBreak", &TrpCustomMemoView::FirstParaBreak, &TrpCustomMemoView::FirstParaBreak, false)
            .Boolean("LastParaBreak", &TrpCustomMemoView::LastParaBreak, &TrpCustomMemoView::LastParaBreak, false)
            .Integer("Cursor", &TrpView::Cursor, &TrpView::SetCursor, 0)
            .String("TagStr", &TrpView::TagStr, &TrpView::SetTagStr)
            .String("URL", &TrpView::URL, &TrpView::SetURL)
            .Build();
    return info;
}

TrpCustomMemoView::TrpCustomMemoView(TComponent* owner) : TrpStretcheable(owner) {
    // The parent font is switched on from the start, which matches the published default of true
    // and keeps Font out of storage until the memo has a font of its own.
    RemoveStyleFlag(kStyleFullPreparedForm);
    SetParentFont(true);
}

namespace {

// The published memo properties in their declared order; a system text
// publishes only the reduced set (`full` false).
template <class V>
TClassInfo PublishMemo(const char* name, bool full) {
    using M = TrpCustomMemoView;
    // Each Stored condition belongs to the property declared just before it, so a property
    // inserted between the two would take over the condition.
    TPublished<V> b(name, TrpCustomMemoView::StaticClass());
    b.Boolean("AutoWidth", &M::AutoWidth, &M::AutoWidth, false);
    if (full)
        b.Boolean("AllowExpressions", &M::AllowExpressions, &M::AllowExpressions, true)
            .Boolean("AllowHTMLTags", &M::AllowHTMLTags, &M::AllowHTMLTags, false);
    b.Enumeration("BrushStyle", BrushStyleInfo(), &TrpView::BrushStyle, &TrpView::SetBrushStyle, 0);
    FloatUnless(b, "CharSpacing", &M::CharSpacing, 0);
    if (full) b.Boolean("Clipped", &M::Clipped, &M::Clipped, true);
    b.Integer("Color", &TrpView::Color, &TrpView::SetColor, clNone);
    if (full)
        b.String("DataField", &TrpView::DataField, &TrpView::SetDataField)
            .Object("DataSet", &TrpDataSet::StaticClass, [](V& m) -> TObject* { return m.DataSet(); },
                    &TrpView::SetDataSet)
            .String("DataSetName", &TrpView::DataSetName, &TrpView::SetDataSetName);
    b.Object("DisplayFormat", &TrpFormat::StaticClass, [](V& m) { return m.DisplayFormat(); }, &M::SetDisplayFormat);
    if (full)
        b.String("ExpressionDelimiters", &M::ExpressionDelimiters, &M::ExpressionDelimiters)
            .Stored([](const V& m) { return m.ExpressionDelimiters != kDefaultDelimiters; })
            .Object("FlowTo", &TrpCustomMemoView::StaticClass, [](V& m) -> TObject* { return m.FlowTo(); },
                    &M::SetFlowTo);
    // The font is stored only when it is not the parent's; storing a parent's font would fix a
    // copy of it in the memo.
    b.Object("Font", &TFont::StaticClass, [](V& m) { return m.Font(); }, &TrpComponent::SetFont)
        .Stored([](const V& m) { return !m.ParentFont(); })
        .Object("Frame", &TrpFrame::StaticClass, [](V& m) { return m.Frame(); }, &TrpView::SetFrame);
    FloatUnless(b, "GapX", &M::GapX, kDefaultGapX);
    FloatUnless(b, "GapY", &M::GapY, kDefaultGapY);
    // A highlight without a condition is not stored, even if its colour or font was changed. The
    // const_cast is needed because Highlight() has no const form; the condition is only read.
    b.Enumeration("HAlign", TrpHAlignInfo(), &M::HAlign, &M::HAlign, 0)
        .Boolean("HideZeros", &M::HideZeros, &M::HideZeros, false)
        .Object("Highlight", &TrpHighlight::StaticClass, [](V& m) { return m.Highlight(); }, &M::SetHighlight)
        .Stored([](const V& m) { return !const_cast<V&>(m).Highlight()->Condition.empty(); });
    if (full) FloatUnless(b, "LineSpacing", &M::LineSpacing, kDefaultLineSpacing);
    b.Object("Memo", &TWideStrings::StaticClass, [](V& m) { return m.Memo(); }, &M::SetMemo);
    if (full) FloatUnless(b, "ParagraphGap", &M::ParagraphGap, 0);
    b.Boolean("ParentFont", &TrpComponent::ParentFont, &TrpComponent::SetParentFont, true)
        .Integer("Rotation", &M::Rotation, &M::SetRotation, 0)
        .Boolean("RTLReading", &M::RTLReading, &M::RTLReading, false)
        .String("Style", &M::Style, &M::SetStyle)
        .Boolean("SuppressRepeated", &M::SuppressRepeated, &M::SuppressRepeated, false);
    if (full)
        b.Boolean("Underlines", &M::Underlines, &M::Underlines, false)
            .Boolean("UseDefaultCharset", &M::UseDefaultCharset, &M::UseDefaultCharset, false)
            .Boolean("WordBreak", &M::WordBreak, &M::WordBreak, false);
    // The reduced set declares VAlign before WordWrap, the full one last.
    if (!full) b.Enumeration("VAlign", TrpVAlignInfo(), &M::VAlign, &M::VAlign, 0);
    b.Boolean("WordWrap", &M::WordWrap, &M::WordWrap, true);
    if (full)
        b.Boolean("Wysiwyg", &M::Wysiwyg, &M::Wysiwyg, true)
            .Enumeration("VAlign", TrpVAlignInfo(), &M::VAlign, &M::VAlign, 0);
    return b.Build();
}

}  // namespace

const TClassInfo& TrpMemoView::StaticClass() {
    static const TClassInfo info = PublishMemo<TrpMemoView>("TrpMemoView", true);
    return info;
}

const TClassInfo& TrpSysMemoView::StaticClass() {
    static const TClassInfo info = PublishMemo<TrpSysMemoView>("TrpSysMemoView", false);
    return info;
}

// The name is kept even when there is no report or the report has no such style; the look then
// stays as it was. Setting the same name again is not skipped, so it applies the style once the
// report has it.
void TrpCustomMemoView::SetStyle(const std::string& value) {
    style_ = value;
    TrpReport* report = Report();
    if (!report) return;
    if (TrpStyleItem* style = report->Styles().Find(value)) TakeStyle(*style);
}

// Only these three are taken over; alignment, gaps, display format and highlight stay the memo's
// own.
void TrpCustomMemoView::TakeStyle(TrpStyleItem& style) {
    SetColor(style.Color());
    SetFont(style.Font());
    SetFrame(style.Frame());
}

void TrpCustomMemoView::SetFlowTo(TrpCustomMemoView* memo) {
    // A memo cannot flow into itself, and setting the present target again must not register
    // twice. Null is accepted and ends the link.
    if (memo == this || memo == flowTo_) return;
    // The old target is released before the pointer changes, since afterwards it could no longer
    // be reached. Registering with the new one is what lets Notification clear the link.
    if (flowTo_) flowTo_->RemoveFreeNotification(this);
    flowTo_ = memo;
    if (flowTo_) flowTo_->FreeNotification(this);
}

void TrpCustomMemoView::Notification(TComponent* component, TOperation operation) {
    TrpStretcheable::Notification(component, operation);
    // The link does not own its target, so it must be dropped when that memo goes away, or flowTo_
    // would point to a destroyed object.
    if (operation == TOperation::opRemove && component == flowTo_) flowTo_ = nullptr;
}

std::string TrpCustomMemoView::DifferenceText(const TrpComponent& reference) const {
    std::string text = TrpStretcheable::DifferenceText(reference);
    auto* r = dynamic_cast<const TrpCustomMemoView*>(&reference);
    // Against a reference that is not a memo only the inherited differences are given, and the
    // paragraph flags are not moved on.
    if (!r) return text;
    auto differs = [](double a, double b) { return std::fabs(a - b) > kMemoFloatTolerance; };
    auto flag = [](bool value) { return value ? "1" : "0"; };
    if (AutoWidth != r->AutoWidth) text += AttributeText("AutoWidth", flag(AutoWidth));
    if (differs(CharSpacing, r->CharSpacing)) text += AttributeText("CharSpacing", FloatToStr(CharSpacing));
    if (differs(GapX, r->GapX)) text += AttributeText("GapX", FloatToStr(GapX));
    if (differs(GapY, r->GapY)) text += AttributeText("GapY", FloatToStr(GapY));
    if (HAlign != r->HAlign) text += AttributeText("HAlign", std::to_string(static_cast<int>(HAlign)));
    // Only the active state is compared; a different highlight colour, font or condition gives no
    // attribute here.
    if (highlight_.Active != r->highlight_.Active) text += AttributeText("Highlight.Active", flag(highlight_.Active));
    if (differs(LineSpacing, r->LineSpacing)) text += AttributeText("LineSpacing", FloatToStr(LineSpacing));
    if (UseDefaultCharset != r->UseDefaultCharset)
        text += AttributeText("UseDefaultCharset", flag(UseDefaultCharset));
    // The text is added without comparing it with the reference. A single line is taken as it is;
    // several lines lose one closing line break, so "a\r\nb\r\n" becomes "a\r\nb". An empty memo
    // leaves it empty.
    std::u16string memoText;
    if (memo_.Count() == 1) memoText = memo_.Get(0);
    else if (memo_.Count() > 1) {
        memoText = memo_.Text();
        if (memoText.ends_with(u"\r\n")) memoText.resize(memoText.size() - 2);
    }
    text += AttributeText("u", EscapeAttrText(Utf16ToUtf8(memoText)));
    if (differs(ParagraphGap, r->ParagraphGap)) text += AttributeText("ParagraphGap", FloatToStr(ParagraphGap));
    if (rotation_ != r->rotation_) text += AttributeText("Rotation", std::to_string(rotation_));
    if (RTLReading != r->RTLReading) text += AttributeText("RTLReading", flag(RTLReading));
    if (Underlines != r->Underlines) text += AttributeText("Underlines", flag(Underlines));
    if (VAlign != r->VAlign) text += AttributeText("VAlign", std::to_string(static_cast<int>(VAlign)));
    if (WordWrap != r->WordWrap) text += AttributeText("WordWrap", flag(WordWrap));
    // The format's parts are compared one by one, so a memo that differs in the separator alone
    // writes just that attribute.
    const TrpFormat& f = displayFormat_;
    const TrpFormat& rf = r->displayFormat_;
    if (f.Kind != rf.Kind) text += AttributeText("DisplayFormat.Kind", std::to_string(static_cast<int>(f.Kind)));
    if (f.DecimalSeparator != rf.DecimalSeparator)
        text += AttributeText("DisplayFormat.DecimalSeparator", EscapeAttrText(f.DecimalSeparator));
    if (f.ThousandSeparator != rf.ThousandSeparator)
        text += AttributeText("DisplayFormat.ThousandSeparator", EscapeAttrText(f.ThousandSeparator));
    if (f.FormatStr != rf.FormatStr) text += AttributeText("DisplayFormat.FormatStr", EscapeAttrText(f.FormatStr));
    // The flags are tested by themselves, not against the reference, because they tell where this
    // part of a cut text begins and ends.
    if (FirstParaBreak) text += AttributeText("FirstParaBreak", "1");
    if (LastParaBreak) text += AttributeText("LastParaBreak", "1");
    // The next part of a cut memo continues the paragraph this one ended in.
    auto& self = const_cast<TrpCustomMemoView&>(*this);
    // The first flag must take the last one before that is cleared. With only LastParaBreak set,
    // one call writes LastParaBreak, a second writes FirstParaBreak and a third writes neither, so
    // call this once for each part.
    self.FirstParaBreak = LastParaBreak;
    self.LastParaBreak = false;
    return text;
}
