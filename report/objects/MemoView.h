#pragma once
// Memo views: the text objects of a report. Their text may hold bracketed
// expressions with format suffixes, takes a display format, highlight and
// suppression of repeats, and is laid out and drawn by the report's text
// layout (600 dpi, the same line breaks at every scale); a memo can grow
// to its text's width and be cut across pages.

#include "report/layout/DrawText.h"
#include "report/objects/DisplayFormat.h"
#include "report/objects/Highlight.h"
#include "report/objects/View.h"
#include "report/text/WideStrings.h"
#include "ui/variant/Variant.h"

#include <string>

const TEnumInfo& TrpHAlignInfo();
const TEnumInfo& TrpVAlignInfo();

class TrpStyleItem;

class TrpCustomMemoView : public TrpStretcheable {
    DECLARE_CLASS_INFO
public:
    explicit TrpCustomMemoView(TComponent* owner);

    TWideStrings* Memo() { return &memo_; }
    const TWideStrings& Memo() const { return memo_; }
    void SetMemo(TWideStrings* lines) { memo_.Assign(lines); }
    // The text as 8-bit text in the code page of the font's character set;
    // with the default set, the program's own UTF-8. What the code page has
    // no place for reads as "?"; a code page that cannot convert raises
    // Exception rather than give or set empty text.
    std::string AnsiText() const;
    void SetAnsiText(std::string_view text);
    // The same as the script's UTF-8 text: what the set's code page holds
    // of the memo's text, and text taken through that code page.
    std::string ScriptAnsiText() const;
    void SetScriptAnsiText(std::string_view text);

    // Expansion of the text.
    bool AllowExpressions = true;
    std::string ExpressionDelimiters = "[,]";
    bool HideZeros = false;
    bool SuppressRepeated = false;
    TrpFormat* DisplayFormat() { return &displayFormat_; }
    const TrpFormat& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(TrpFormat* format) { displayFormat_.Assign(format); }
    TrpHighlight* Highlight() { return &highlight_; }
    void SetHighlight(TrpHighlight* highlight) { highlight_.Assign(highlight); }

    // Layout.
    bool AllowHTMLTags = false;
    bool AutoWidth = false;
    double CharSpacing = 0;
    bool Clipped = true;
    double GapX = 2;
    double GapY = 1;
    TrpHAlign HAlign = TrpHAlign::haLeft;
    TrpVAlign VAlign = TrpVAlign::vaTop;
    double LineSpacing = 2;
    double ParagraphGap = 0;
    bool RTLReading = false;
    bool Underlines = false;
    bool UseDefaultCharset = false;
    bool WordBreak = false;
    bool WordWrap = true;
    bool Wysiwyg = true;
    bool FirstParaBreak = false;
    bool LastParaBreak = false;
    int Rotation() const { return rotation_; }
    // The remainder keeps the sign: -90 stays -90.
    void SetRotation(int degrees) { rotation_ = degrees % 360; }

    // The memo that takes the text this one has no room for.
    TrpCustomMemoView* FlowTo() const { return flowTo_; }
    void SetFlowTo(TrpCustomMemoView* memo);
    // The name of the report's style the memo follows; naming a style the
    // report has takes its look at once.
    const std::string& Style() const { return style_; }
    void SetStyle(const std::string& value);
    // Copies the style's colour, font and frame.
    void TakeStyle(TrpStyleItem& style);

    // Set by printing (printer dots per report unit are in the scales).
    double PrintScale = 1;
    // The text with its first "[TotalPages]" filled (when expressions are allowed).
    std::string ComponentText() const override;
    int TotalPages = 0;
    int CopyNo = 0;
    const Variant& Value() const { return value_; }

    // The text from the data field, or with its expressions replaced by their values.
    void FetchData() override;
    // The template text is kept for the time of one print.
    void PrintStart() override;
    void PrintEnd() override;
    // One bracketed expression with its optional " #" format suffix.
    std::u16string EvaluateEmbedded(const std::u16string& expression);
    // The value as the format (the memo's DisplayFormat when none) shows it.
    std::u16string FormatValue(const Variant& value, const TrpFormat* format) const;
    // The page-total and copy-name markers get their values.
    void FillPageTotals();
    void ResetLastValue() { lastShownValue_ = Variant(std::string()); }

    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    // Whole report units the text needs at scale 1, gaps and frame included.
    double CalcHeight() override;
    virtual double CalcWidth();
    // Cutting across pages: the part that fits stays, the rest waits in PartText.
    void StartParts() override;
    double CutPart() override;
    bool HasMoreParts() override { return !partText_.empty(); }
    const std::u16string& PartText() const { return partText_; }
    // The text rectangle in device pixels at the scales, frame and gaps left out.
    TRect TextRectAt(double scaleX, double scaleY, double offsetX, double offsetY) const;

    std::string DifferenceText(const TrpComponent& reference) const override;
    // A memo sized to its text takes its width again from the text when read back.
    bool GivesWidth() const override { return !AutoWidth; }
    std::string DescriptionText() const override { return TableText("obText"); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TrpDrawText& Layout() const;
    // Font, options and spacing of the memo given to the layout.
    void SetUpLayout(TrpDrawText& layout);
    void SetUpDrawText(TrpDrawText& layout, double scaleX, double scaleY, double offsetX, double offsetY);
    // One line under each text line, from `first` down by `step` to the bottom.
    void DrawUnderlines(TCanvas& canvas, double first, double step);
    double HorizontalFrameAndGaps() const;
    double VerticalFrameAndGaps() const;
    void ExpandExpressions();
    void FetchField();

    TWideStrings memo_;
    TrpFormat displayFormat_;
    TrpHighlight highlight_;
    int rotation_ = 0;
    Variant value_ = Variant::Null();
    Variant lastShownValue_ = Variant::Null();
    std::u16string partText_;
    // The last drawn layout, reused while text, bounds and font stay.
    TrpLaidText laidText_;
    std::u16string savedText_;
    TrpCustomMemoView* flowTo_ = nullptr;
    std::string style_;
};

class TrpMemoView : public TrpCustomMemoView {
    DECLARE_CLASS_INFO
public:
    using TrpCustomMemoView::TrpCustomMemoView;
};

// A system text (page numbers, dates): the memo with a reduced set of
// published properties.
class TrpSysMemoView : public TrpCustomMemoView {
    DECLARE_CLASS_INFO
public:
    using TrpCustomMemoView::TrpCustomMemoView;
    std::string DescriptionText() const override { return TableText("obSysText"); }
};
