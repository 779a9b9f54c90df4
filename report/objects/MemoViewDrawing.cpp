/*
 * Measures, draws and cuts memo text through a layout object that the memos of a report share.
 * Each user holds the lock while it gives the layout font, options and spacing, then bounds, then
 * text, and only then reads sizes or paints; the results are good only until another memo is set
 * up. Parts are cut by StartParts, then CutPart while text remains.
 */
#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "report/data/DataSet.h"
#include "report/objects/detail/DeviceSelection.h"
#include "platform/gdi/Clipping.h"
#include "report/text/Utf16Text.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"

#include <cmath>

namespace {

// AutoWidth and the height and width measures lay the text out in this.
constexpr int kUnboundedSide = 10000;

using report_detail::Rnd;

// The layout for memos of no report.
TrpDrawText& SharedLayout() {
    static TrpDrawText layout;
    return layout;
}

// The destructor frees the lock on exceptions too; a copy would leave it twice.
struct LayoutLock {
    LayoutLock() { TrpDrawText::EnterLock(); }
    ~LayoutLock() { TrpDrawText::LeaveLock(); }
    LayoutLock(const LayoutLock&) = delete;
    LayoutLock& operator=(const LayoutLock&) = delete;
};

}  // namespace

TrpDrawText& TrpCustomMemoView::Layout() const {
    TrpReport* report = Report();
    return report ? report->DrawText() : SharedLayout();
}

TRect TrpCustomMemoView::TextRectAt(double scaleX, double scaleY, double offsetX, double offsetY) const {
    const TrpFrame& frame = *Frame();
    // Edges are rounded as absolute positions, not as position plus rounded width, so memos that
    // touch keep a common edge at any scale. With no side lines, left 10, width 100, GapX 2 and
    // scale 1, the text runs from 12 to 109.
    int x = Rnd(offsetX + scaleX * AbsLeft()), y = Rnd(offsetY + scaleY * AbsTop());
    int x1 = Rnd(offsetX + scaleX * (AbsLeft() + Width())), y1 = Rnd(offsetY + scaleY * (AbsTop() + Height()));
    if (frame.DropShadow()) {
        x1 -= Rnd(scaleX * frame.ShadowWidth());
        y1 -= Rnd(scaleY * frame.ShadowWidth());
    }
    const double fw = frame.Width();
    const TrpFrameTypes sides = frame.Typ();
    const int left = x + (sides.Contains(TrpFrameType::ftLeft) ? Rnd((fw * scaleX - 1) / 2) : 0) + Rnd(GapX * scaleX);
    const int top = y + (sides.Contains(TrpFrameType::ftTop) ? Rnd((fw * scaleY - 1) / 2) : 0) + Rnd(GapY * scaleY);
    const int right =
        x1 - (sides.Contains(TrpFrameType::ftRight) ? Rnd(fw * scaleX / 2) : 0) - Rnd(GapX * scaleX) + 1;
    const int bottom =
        y1 - (sides.Contains(TrpFrameType::ftBottom) ? Rnd(fw * scaleY / 2) : 0) - Rnd(GapY * scaleY) + 1;
    return TRect(left, top, right, bottom);
}

double TrpCustomMemoView::HorizontalFrameAndGaps() const {
    const TrpFrame& frame = *Frame();
    const double fw = frame.Width();
    // Unrounded, at scale 1: GapX 2 with a frame of width 1 on both sides gives 4 + 0 + 0.5 = 4.5.
    return 2 * GapX + (frame.Typ().Contains(TrpFrameType::ftLeft) ? (fw - 1) / 2 : 0) +
           (frame.Typ().Contains(TrpFrameType::ftRight) ? fw / 2 : 0) + (frame.DropShadow() ? frame.ShadowWidth() : 0);
}

double TrpCustomMemoView::VerticalFrameAndGaps() const {
    const TrpFrame& frame = *Frame();
    const double fw = frame.Width();
    return 2 * GapY + (frame.Typ().Contains(TrpFrameType::ftTop) ? (fw - 1) / 2 : 0) +
           (frame.Typ().Contains(TrpFrameType::ftBottom) ? fw / 2 : 0) + (frame.DropShadow() ? frame.ShadowWidth() : 0);
}

void TrpCustomMemoView::SetUpLayout(TrpDrawText& layout) {
    layout.SetUseDefaultCharset(UseDefaultCharset);
    layout.UseFont(highlight_.Active ? *highlight_.Font() : *Font());
    layout.UseOptions(WordWrap, AllowHTMLTags, rotation_, Wysiwyg, Clipped, WordBreak, RTLReading);
    layout.UseSpacing(LineSpacing, CharSpacing, ParagraphGap);
}

void TrpCustomMemoView::SetUpDrawText(TrpDrawText& layout, double scaleX, double scaleY, double offsetX,
                                      double offsetY) {
    SetUpLayout(layout);
    // While designing, the size set by hand is kept. Otherwise the memo itself is resized, and
    // this must precede the TextRectAt calls below, which read the new width.
    if (AutoWidth && !IsDesigning()) {
        const TRect unbounded(0, 0, kUnboundedSide, kUnboundedSide);
        layout.UseBounds(unbounded, unbounded, 1, 1, 1);
        layout.LoadText(memo_);
        const double oldWidth = Width();
        const double newWidth = layout.TextWidth() + HorizontalFrameAndGaps();
        // Shrinking from 100 to 60 moves a right-aligned memo by 40, so its right edge stays, and
        // a centred one by 20.
        if (HAlign == TrpHAlign::haRight) SetLeft(Left() + oldWidth - newWidth);
        else if (HAlign == TrpHAlign::haCenter) SetLeft(Left() + (oldWidth - newWidth) / 2);
        SetWidth(newWidth);
        if (TrpComponent* parent = Parent()) parent->ArrangeChildren();
    }
    layout.UseBounds(TextRectAt(1, 1, 0, 0), TextRectAt(scaleX, scaleY, offsetX, offsetY), scaleX, scaleY,
                     PrintScale);
    layout.LoadText(memo_, laidText_);
    layout.MarkContinuation(FirstParaBreak, LastParaBreak);
}

void TrpCustomMemoView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) {
    // A designer shows where a data memo's text will come from.
    const bool showsSource = IsDesigning() && DataBound();
    const std::u16string ownText = showsSource ? memo_.Text() : std::u16string();
    // The guard puts the designer's text back even if drawing throws. Page totals filled in the
    // other case stay in the memo.
    ScopeExit restoreText([&] {
        if (showsSource) memo_.SetText(ownText);
    });
    if (showsSource) memo_.SetText(Utf8ToUtf16("[" + DataSet()->UserName() + ".\"" + DataField() + "\"]"));
    else if (!IsDesigning()) FillPageTotals();
    const TColor savedColor = Color();
    ScopeExit restoreColor([&] { SetColor(savedColor); });
    LayoutLock lock;
    TrpDrawText& layout = Layout();
    SetUpDrawText(layout, scaleX, scaleY, offsetX, offsetY);
    // The highlight colour is set only for the background painted by TrpView::Draw; the guard
    // above restores the memo's own.
    if (highlight_.Active) SetColor(highlight_.Color);
    TrpView::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (Underlines && rotation_ == 0) {
        const DeviceRect& d = Device();
        canvas.Pen()->SetStyle(TPenStyle::psSolid);
        canvas.Pen()->SetColor(Frame()->Color());
        canvas.Pen()->SetWidth(FrameWidthPixels());
        const double step = layout.LineStep() * scaleY;
        if (step > 0) DrawUnderlines(canvas, (GapY - LineSpacing + 1) * scaleY + d.Y + step, step);
    }
    layout.Paint(canvas, HAlign, VAlign);
}

void TrpCustomMemoView::DrawUnderlines(TCanvas& canvas, double first, double step) {
    const DeviceRect& d = Device();
    // Lines above the clip (with the pen's reach) cannot show: passed in one
    // jump, and a row met again by a step under a pixel is drawn once, so a
    // gap of 1E12 or a step of 1E-9 costs what shows.
    platform::RECT clip{};
    platform::GetClipBox(canvas.Handle(), &clip);
    const double above = static_cast<double>(clip.top) - canvas.Pen()->Width() - 1;
    double v = first;
    // From 0 with step 10 and a limit of 95 this jumps to 90, the last row not past the limit, so
    // the rows keep their spacing.
    if (v < above) v += std::floor((above - v) / step) * step;
    for (int drawn = 0, row = 0; v < d.Y1; ++drawn) {
        if (drawn == 0 || Rnd(v) != row) {
            row = Rnd(v);
            canvas.MoveTo(d.X, row);
            canvas.LineTo(d.X1, row);
        }
        double next = v + step;
        // At v = 10 with step 0.25 the next value still rounds to row 10, so it jumps by three
        // steps to 10.75, which is row 11.
        if (Rnd(next) == row) next = v + (std::floor((row + 0.5 - v) / step) + 1) * step;
        if (!(next > v)) break;  // a step too small to move on at all
        v = next;
    }
}

double TrpCustomMemoView::CalcHeight() {
    LayoutLock lock;
    TrpDrawText& layout = Layout();
    SetUpLayout(layout);
    // Unlike SetUpDrawText, measuring leaves the memo's size and position alone.
    const TRect rect = AutoWidth ? TRect(0, 0, kUnboundedSide, kUnboundedSide) : TextRectAt(1, 1, 0, 0);
    layout.UseBounds(rect, rect, 1, 1, 1);
    layout.LoadText(memo_);
    return Rnd(layout.TextHeight() + VerticalFrameAndGaps());
}

double TrpCustomMemoView::CalcWidth() {
    LayoutLock lock;
    TrpDrawText& layout = Layout();
    SetUpLayout(layout);
    const TRect rect(0, 0, kUnboundedSide, kUnboundedSide);
    layout.UseBounds(rect, rect, 1, 1, 1);
    layout.LoadText(memo_);
    return Rnd(layout.TextWidth() + HorizontalFrameAndGaps());
}

void TrpCustomMemoView::StartParts() {
    partText_ = memo_.Text();
    FirstParaBreak = false;
    LastParaBreak = false;
}

double TrpCustomMemoView::CutPart() {
    LayoutLock lock;
    TrpDrawText& layout = Layout();
    // The waiting text must be in the memo before the layout loads it. Afterwards the memo keeps
    // only what fits, and partText_ holds the rest for the next call.
    memo_.SetText(partText_);
    SetUpDrawText(layout, 1, 1, 0, 0);
    bool paraBreak = false;
    partText_ = layout.RemainderText(paraBreak);
    memo_.SetText(layout.FittingText());
    LastParaBreak = paraBreak;
    const double spare = layout.SpareHeight();
    // No spare height means the part fills the memo, so the full height is returned in place of
    // zero.
    return spare == 0 ? Height() : spare;
}
