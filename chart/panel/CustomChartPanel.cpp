/*
 * Draws a chart panel frame by frame and turns settings changes, window messages and mouse input
 * into repaints and listener events. A changed setting reaches Invalidate, which marks the canvas
 * buffer stale. The next Paint either reuses a valid buffer or runs RenderTo, which prepares the
 * canvas, works out the plot rectangle, draws the contents and presents the result. Bitmaps and
 * metafiles take the same RenderTo path with buffering switched off for the time being. All of
 * these share canvas_, renderRect_ and plotRect_, so output to another target overwrites the
 * screen's geometry until the next frame.
 */
#include "chart/panel/CustomChartPanel.h"

#include "chart/axes/ChartAxis.h"
#include "chart/canvas/ChartCanvas3D.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Filer.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Picture.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/Regions.h"
#include "platform/window/Input.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <cstdlib>

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* owner) : TCustomPanel(owner) {
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
}

const TEnumInfo& PanelBevelInfo() {
    static const TEnumInfo info("TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    return info;
}

const TClassInfo& TCustomChartPanel::StaticClass() {
    using P = TCustomChartPanel;
    // Bevel defaults are positions in the name list of PanelBevelInfo: 0 is bvNone and 2 is
    // bvRaised. The margin defaults repeat the initial values of margins_ in the class, so change
    // both together. PrintProportional is bound to its field directly, so setting it asks for no
    // repaint.
    static const TClassInfo info = TPublished<P>("TCustomChartPanel", TCustomPanel::StaticClass())
        .Enumeration("BevelInner", PanelBevelInfo(), &P::BevelInner, &P::SetBevelInner, 0)
        .Enumeration("BevelOuter", PanelBevelInfo(), &P::BevelOuter, &P::SetBevelOuter, 2)
        .Integer("BevelWidth", &P::BevelWidth, &P::SetBevelWidth, 1)
        .Object("Border", &TChartPen::StaticClass, [](P& p) { return &p.border_; }, nullptr)
        .Integer("BorderRound", &P::BorderRound, &P::SetBorderRound, 0)
        .Integer("BorderWidth", &P::BorderWidth, &P::SetBorderWidth, 0)
        .Integer("MarginBottom", &P::MarginBottom, &P::SetMarginBottom, 4)
        .Integer("MarginLeft", &P::MarginLeft, &P::SetMarginLeft, 3)
        .Integer("MarginRight", &P::MarginRight, &P::SetMarginRight, 3)
        .Integer("MarginTop", &P::MarginTop, &P::SetMarginTop, 4)
        .Enumeration("MarginUnits", ChartUnitsInfo(), &P::MarginUnits, &P::SetMarginUnits, muPercent)
        .Boolean("Monochrome", &P::Monochrome, &P::SetMonochrome, false)
        .Boolean("PrintProportional", &P::PrintProportional, &P::PrintProportional, true)
        .Object("Shadow", &TChartShadow::StaticClass, [](P& p) { return &p.shadow_; }, nullptr)
        .Boolean("View3D", &P::View3D, &P::SetView3D, true)
        .Object("View3DOptions", &TView3DOptions::StaticClass, [](P& p) { return &p.view3DOptions_; }, nullptr)
        .Event("OnBeforePrint", &P::OnBeforePrint, &P::OnBeforePrint)
        .Build();
    return info;
}

TCustomChartPanel::TCustomChartPanel(TComponent* owner)
    : TCustomPanelNoCaption(owner),
      border_([this] { ElementChanged(); }),
      shadow_([this] { ElementChanged(); }),
      view3DOptions_([this] { Invalidate(); }),
      ownCanvas_(std::make_unique<TChartCanvas3D>()) {
    // Invalidate uses canvas_ without a null check, so the pointer is set before any call below
    // that could lead to a repaint.
    canvas_ = ownCanvas_.get();
    SetBounds(Left(), Top(), 400, 250);
    ownCanvas_->SetTargetCanvas(ControlCanvas());
    SavedCursor = Cursor();
    border_.SetDefaultEndStyle(esFlat);
    // Scrolling and zooming both end in the same event; listeners get no amount and read the new
    // state from View3DOptions.
    view3DOptions_.OnScrolled = [this](bool) { AnnounceView3DEvent(); };
    view3DOptions_.OnChangedZoom = [this](int) { AnnounceView3DEvent(); };
}

// Defined here because the header only forward-declares TChartCanvas3D, and unique_ptr needs the
// complete type to delete it.
TCustomChartPanel::~TCustomChartPanel() = default;

// Only the pointer is switched. No repaint is asked for, and settings held by the canvas, such as
// Monochrome and buffering, are now those of the new one.
void TCustomChartPanel::SetCanvas(TCanvas3D* canvas) { canvas_ = canvas ? canvas : ownCanvas_.get(); }

// ---- change routines ----

void TCustomChartPanel::ChangeBoolean(bool& field, bool value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

void TCustomChartPanel::ChangeInteger(int& field, int value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

void TCustomChartPanel::ChangeDouble(double& field, double value) {
    // The comparison is exact, so the smallest difference repaints. NaN never equals itself, so
    // storing it again repaints each time.
    if (field == value) return;
    field = value;
    Invalidate();
}

void TCustomChartPanel::ChangeColor(TColor& field, TColor value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

void TCustomChartPanel::ChangeString(std::string& field, const std::string& value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

// ---- settings ----

void TCustomChartPanel::SetBorderRound(int value) {
    if (borderRound_ == value) return;
    borderRound_ = value;
    // While loading, the window shape waits for Loaded. Otherwise 0 is passed on too, because
    // ApplyRoundRegion then takes the old shape away.
    if (!Loading()) ApplyRoundRegion();
}

void TCustomChartPanel::SetMarginUnits(TChartUnits value) {
    if (marginUnits_ == value) return;
    marginUnits_ = value;
    Invalidate();
}

void TCustomChartPanel::SetBevelInner(TPanelBevel value) {
    if (BevelInner() != value) TCustomPanel::SetBevelInner(value);
}

void TCustomChartPanel::SetBevelOuter(TPanelBevel value) {
    if (BevelOuter() != value) TCustomPanel::SetBevelOuter(value);
}

void TCustomChartPanel::SetBevelWidth(int value) {
    if (BevelWidth() != value) TCustomPanel::SetBevelWidth(value);
}

void TCustomChartPanel::SetView3D(bool value) {
    // ChangeBoolean makes the same test, but it returns nothing; this one keeps the event from
    // going out when the value is unchanged.
    if (view3D_ == value) return;
    ChangeBoolean(view3D_, value);
    AnnounceView3DEvent();
}

void TCustomChartPanel::AnnounceView3DEvent() {
    TChartView3DEvent event;
    AnnounceEvent(event);
}

// The setting lives in the canvas and not in the panel, so the answer depends on which canvas is
// current.
bool TCustomChartPanel::Monochrome() const { return canvas_->Monochrome(); }

void TCustomChartPanel::SetMonochrome(bool value) {
    if (canvas_->Monochrome() == value) return;
    canvas_->SetMonochrome(value);
    Invalidate();
}

void TCustomChartPanel::Assign(const TPersistent* source) {
    auto* panel = dynamic_cast<const TCustomChartPanel*>(source);
    if (!panel) {
        TCustomPanelNoCaption::Assign(source);
        return;
    }
    // The parts are copied by value and keep their own change callbacks' owner; the settings below
    // go through their setters, so equal values cost no repaint.
    border_.Assign(&panel->border_);
    SetBorderRound(panel->borderRound_);
    canvas_->SetBuffered(panel->canvas_->GetBuffered());
    PrintMargins = panel->PrintMargins;
    PrintProportional = panel->PrintProportional;
    PrintScale = panel->PrintScale;
    for (int i = 0; i < 4; ++i) SetMargin(i, panel->margins_[i]);
    SetMarginUnits(panel->marginUnits_);
    SetMonochrome(panel->Monochrome());
    shadow_.Assign(panel->shadow_);
    SetView3D(panel->view3D_);
    view3DOptions_.Assign(panel->view3DOptions_);
    SetColor(panel->Color());
}

void TCustomChartPanel::AssignTo(TPersistent* destination) const {
    // Drawing changes the plot rectangle and the canvas state, hence the cast. The bitmap made
    // below lives only until the end of its statement, so the destination must not hold on to the
    // pointer.
    auto* self = const_cast<TCustomChartPanel*>(this);
    if (auto* picture = dynamic_cast<TPicture*>(destination)) {
        picture->SetGraphic(self->CreateBitmap().get());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(destination)) {
        graphic->Assign(self->CreateBitmap().get());
        return;
    }
    TCustomPanelNoCaption::AssignTo(destination);
}

void TCustomChartPanel::DefineProperties(TFiler& filer) {
    TCustomPanelNoCaption::DefineProperties(filer);
    // Any identifier other than bsSingle hides the border.
    filer.DefineProperty(
        "BorderStyle", [this](TReader& r) { border_.SetVisible(r.ReadIdent() == "bsSingle"); }, nullptr, false);
}

void TCustomChartPanel::Loaded() {
    TCustomPanelNoCaption::Loaded();
    // The constructor saved the cursor before stored properties were read, so it is taken again
    // here. CM_MOUSELEAVE puts this one back.
    SavedCursor = Cursor();
    if (borderRound_ > 0) ApplyRoundRegion();
}

void TCustomChartPanel::Invalidate() {
    // With repainting off the buffer is not marked stale either. A change made meanwhile needs a
    // later Invalidate before it shows.
    if (!repaintOnChange_) return;
    canvas_->Invalidate();
    TCustomPanelNoCaption::Invalidate();
}

void TCustomChartPanel::CreateParams(TCreateParams& params) {
    TCustomPanelNoCaption::CreateParams(params);
    if (Color() == clNone) params.ExStyle |= platform::WS_EX_TRANSPARENT;
    if (auto* gdi = dynamic_cast<TChartCanvas3D*>(canvas_)) gdi->PrepareProjection(nullptr, false);
}

// ---- the plot rectangle ----

void TCustomChartPanel::ComputePlotRect() {
    // Works inward from renderRect_: first the frame, then the margins, then room for the shadow.
    // Example: 400 by 250, one bevel of width 1, no border or shadow, margins 3, 4, 3, 4 percent.
    // The margins become 12 and 10 pixels, and the result is 13, 11, 387, 239. The result can be
    // empty or inverted on a small panel, which FinishPlotRect deals with.
    int frame = borderWidth_;
    if (BevelInner() != TPanelBevel::bvNone) frame += BevelWidth();
    if (BevelOuter() != TPanelBevel::bvNone) frame += BevelWidth();
    if (border_.Visible()) frame += border_.Width();
    if (fixedPlotRect_) return;
    int m[4];
    for (int i = 0; i < 4; ++i) {
        // Even indexes are left and right, measured against the width; odd ones are top and
        // bottom, measured against the height. The division drops the fraction.
        const int size = (i == 0 || i == 2) ? renderRect_.Width() : renderRect_.Height();
        m[i] = marginUnits_ == muPixels ? margins_[i] : margins_[i] * size / 100;
    }
    plotRect_ = TRect{renderRect_.Left + frame + m[0], renderRect_.Top + frame + m[1],
                      renderRect_.Right - frame - m[2], renderRect_.Bottom - frame - m[3]};
    // Room is taken on the side the shadow falls to, at twice its size: a horizontal size of 4
    // moves Right in by 8, and -4 moves Left in by 8. Zero takes the second branch and moves
    // nothing.
    if (shadow_.Visible()) {
        const int h = shadow_.HorizSize();
        const int v = shadow_.VertSize();
        if (h > 0)
            plotRect_.Right -= 2 * h;
        else
            plotRect_.Left += 2 * std::abs(h);
        if (v > 0)
            plotRect_.Bottom -= 2 * v;
        else
            plotRect_.Top += 2 * std::abs(v);
    }
}

void TCustomChartPanel::FinishPlotRect() {
    // A fixed rectangle is left exactly as the caller set it. Otherwise an inverted side becomes
    // one pixel (Left 50, Right 40 gives Right 51), while an empty one gets the control's full
    // width or height.
    if (!fixedPlotRect_) {
        plotRect_.Left = std::max(plotRect_.Left, renderRect_.Left);
        plotRect_.Top = std::max(plotRect_.Top, renderRect_.Top);
        if (plotRect_.Right < plotRect_.Left)
            plotRect_.Right = plotRect_.Left + 1;
        else if (plotRect_.Right == plotRect_.Left)
            plotRect_.Right = plotRect_.Left + Width();
        if (plotRect_.Bottom < plotRect_.Top)
            plotRect_.Bottom = plotRect_.Top + 1;
        else if (plotRect_.Bottom == plotRect_.Top)
            plotRect_.Bottom = plotRect_.Top + Height();
    }
    // These are derived for a fixed rectangle as well. SetPlotRect alone does not refresh them;
    // they follow on the next call of this method.
    plotWidth_ = plotRect_.Width();
    plotHeight_ = plotRect_.Height();
    plotCenterX_ = (plotRect_.Left + plotRect_.Right) / 2;
    plotCenterY_ = (plotRect_.Top + plotRect_.Bottom) / 2;
}

// ---- drawing ----

TRect TCustomChartPanel::PanelRect() const {
    if (Parent()) return ClientRect();
    return TRect{0, 0, Width(), Height()};
}

void TCustomChartPanel::RenderTo(TCanvas* canvas, const TRect& rect) {
    // The order matters: PrepareDrawing returns the rectangle that the margins are measured in,
    // and DrawContents relies on a finished plot rectangle. PresentBuffer gets the caller's rect,
    // not the returned one.
    renderRect_ = canvas_->PrepareDrawing(canvas, &view3DOptions_, Color(), view3D_, rect);
    ComputePlotRect();
    FinishPlotRect();
    DrawContents(renderRect_);
    canvas_->PresentBuffer(canvas, ControlCanvas(), rect);
}

void TCustomChartPanel::RenderToControl() {
    auto* gdi = dynamic_cast<TChartCanvas3D*>(canvas_);
    // Without the buffer, anything the frame leaves unpainted would show old pixels, and a partly
    // clipped paint would be incomplete. PaintsEveryPixel is false unless a derived class says
    // otherwise, so the plain panel takes the buffered path.
    if (gdi && gdi->GetBuffered() && !effectsNeedBuffer_ && PaintsEveryPixel() && PaintsWholeClient()) {
        gdi->DrawNextOntoWindow();
        RenderTo(ControlCanvas(), ClientRect());
        if (!gdi->EffectMissedTheBuffer()) return;
        // Drawn again, and from now on, into the buffer its effects work on.
        effectsNeedBuffer_ = true;
    }
    RenderTo(ControlCanvas(), ClientRect());
}

bool TCustomChartPanel::PaintsWholeClient() {
    platform::RECT box{};
    const TRect client = ClientRect();
    // The box alone is not enough: a region with holes, left by overlapping windows for instance,
    // can have the same bounding box. SIMPLEREGION means that the region is a single rectangle.
    return platform::GetClipBox(ControlCanvas()->Handle(), &box) == platform::SIMPLEREGION && box.left == client.Left &&
           box.top == client.Top && box.right == client.Right && box.bottom == client.Bottom;
}

void TCustomChartPanel::Paint() {
    // A print job draws through the same canvas, so a screen paint must not interfere with it.
    if (IsPrinting) return;
    if (auto* gdi = dynamic_cast<TChartCanvas3D*>(canvas_)) gdi->SetTargetCanvas(ControlCanvas());
    // When the buffer is still valid, as after the window is uncovered, no new frame is drawn.
    if (canvas_->RepaintFromBuffer()) return;
    RenderToControl();
}

void TCustomChartPanel::RenderUnbuffered(TCanvas* canvas, const TRect& rect) {
    const bool buffered = canvas_->GetBuffered();
    auto* gdi = dynamic_cast<TChartCanvas3D*>(canvas_);
    // KeepBuffer is on before buffering is switched off and goes off only after buffering is
    // restored, so it spans both SetBuffered calls.
    if (gdi) gdi->KeepBuffer = true;
    canvas_->SetBuffered(false);
    // Runs on exceptions too. The repaint is needed because RenderTo has left renderRect_ and
    // plotRect_ measured for the other target, and the screen frame must work them out again.
    ScopeExit restore([&] {
        canvas_->SetBuffered(buffered);
        if (gdi) gdi->KeepBuffer = false;
        Invalidate();
    });
    RenderTo(canvas, rect);
}

void TCustomChartPanel::RenderToMetafile(TCanvas* canvas, const TRect& rect) {
    canvas_->MetafileOutput = true;
    // ClipAllowed reads this flag while the chart is drawn. The guard clears it after
    // RenderUnbuffered has restored its own settings, also when drawing throws.
    ScopeExit endMetafile([this] { canvas_->MetafileOutput = false; });
    RenderUnbuffered(canvas, rect);
}

std::unique_ptr<TBitmap> TCustomChartPanel::CreateBitmap() {
    return CreateBitmapOf(Color(), PanelRect(), TPixelFormat::pfDevice);
}

std::unique_ptr<TBitmap> TCustomChartPanel::CreateBitmapOf(TColor backColor, const TRect& rect, TPixelFormat format) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->IgnorePalette = bitmap->PixelFormat() == TPixelFormat::pf24bit;
    // A canvas that can rotate in 3D gets 24 bits whatever format the caller asked for.
    bitmap->SetPixelFormat(canvas_->SupportsRotation3D() ? TPixelFormat::pf24bit : format);
    bitmap->SetSize(rect.Width(), rect.Height());
    if (backColor != clWhite) {
        bitmap->Canvas()->Brush()->SetColor(backColor);
        bitmap->Canvas()->FillRect(rect);
    }
    RenderUnbuffered(bitmap->Canvas(), rect);
    return bitmap;
}

void TCustomChartPanel::SetContrastBrush(TColor color, const TChartBrush& brush, TColor backColor) {
    // Red hatching on red becomes black, and black on black becomes white. A solid brush keeps its
    // colour even when it equals the background.
    if (brush.Style() != TBrushStyle::bsSolid && color == backColor) color = backColor == 0 ? clWhite : clBlack;
    canvas_->SelectBrushColor(brush, color, backColor);
}

bool TCustomChartPanel::ClipAllowed() const {
    // Comes first, so a rotating canvas refuses clipping for printers and metafiles as well.
    if (canvas_->SupportsRotation3D()) return false;
    if (IsPrinting) return ClipOnPrinters;
    if (canvas_->MetafileOutput) return ClipOnMetafiles;
    return true;
}

TPoint TCustomChartPanel::CursorPosition() const {
    platform::POINT p{};
    platform::GetCursorPos(&p);
    return ScreenToClient(TPoint{p.x, p.y});
}

// ---- the frame ----

void TCustomChartPanel::DrawPanelFrame(const TRect& rect) {
    TRect r = rect;
    TCanvas3D& c = *canvas_;
    // The frame is drawn flat, without the view's rotation; each suspend needs the matching resume
    // at the end.
    c.SuspendRotation();
    // With a clear brush the border shapes draw only their outline and leave the inside alone.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    if (border_.Visible()) {
        int inset;
        if (border_.SmallDots()) {
            inset = 1;
        } else {
            // A wide pen is centred on its path, so the path moves in by half the width to keep
            // the line inside the rectangle. With width 5, w is 4, each side moves in by 2, and
            // the inset of 2 + 1 puts the remaining area 5 pixels in, just past the line. An odd w
            // gives the extra pixel to the left and top.
            const int w = border_.Width() - 1;
            inset = w;
            if (w > 0) {
                r.Left += w / 2 + w % 2;
                r.Top += w / 2 + w % 2;
                r.Right -= w / 2;
                r.Bottom -= w / 2;
                inset = w / 2;
            }
        }
        c.SelectPen(border_);
        if (borderRound_ > 0) {
            --r.Right;
            --r.Bottom;
            c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, borderRound_, borderRound_);
        } else {
            c.Rectangle(r);
            if (!border_.SmallDots()) ++inset;
        }
        r = TRect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
    }
    // The border above stands outside this test, so it is printed even though the bevels and the
    // band are not.
    if (!IsPrinting || PrintPanelBackground) {
        // The border may have left a dashed or wide pen selected; bevel lines need a solid one of
        // a single pixel.
        c.Pen().SetStyle(TPenStyle::psSolid);
        c.Pen().SetWidth(1);
        c.Pen().SetMode(TPenMode::pmCopy);
        // r is passed by reference and shrinks as parts are drawn, so the calls must run from the
        // outside in: outer bevel, band, inner bevel.
        DrawBevel(c, BevelOuter(), r, borderRound_, BevelWidth());
        if (borderWidth_ > 0) c.BevelFrame(r, Color(), Color(), borderWidth_);
        DrawBevel(c, BevelInner(), r, borderRound_, BevelWidth());
    }
    c.ResumeRotation();
}

void TCustomChartPanel::DrawBevel(TCanvas3D& canvas, TPanelBevel bevel, TRect& r, int cornerSize, int width) {
    if (bevel == TPanelBevel::bvNone) return;
    if (cornerSize <= 0) {
        // Lowered gives a dark top left and light bottom right, raised the reverse, and bvSpace is
        // light on both.
        const TColor topLeft = bevel == TPanelBevel::bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor bottomRight = bevel == TPanelBevel::bvRaised ? clBtnShadow : clBtnHighlight;
        canvas.BevelFrame(r, topLeft, bottomRight, width);
        return;
    }
    // Rounded corners get one outline in one colour, whatever the width. The width only moves r:
    // with 2, each side ends up 3 pixels further in.
    canvas.Pen().SetColor(bevel == TPanelBevel::bvLowered ? clBtnShadow : clBtnHighlight);
    r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, cornerSize, cornerSize);
    r = TRect{r.Left + width, r.Top + width, r.Right - width, r.Bottom - width};
}

void TCustomChartPanel::ApplyRoundRegion() {
    // SetWindowRgn sends window position messages that can come back here through Resize, so the
    // flag stops a nested call. Without a parent there is no window to shape yet.
    if (applyingRoundRegion_ || !Parent()) return;
    applyingRoundRegion_ = true;
    // The region has the size of the moment, so Resize has to build a new one. A null region
    // removes the shape and makes the window rectangular again.
    platform::HRGN region =
        borderRound_ > 0 ? platform::CreateRoundRectRgn(0, 0, Width(), Height(), borderRound_, borderRound_) : nullptr;
    // the window takes the region over
    platform::SetWindowRgn(Handle(), region, true);
    applyingRoundRegion_ = false;
}

// ---- messages and the mouse ----

void TCustomChartPanel::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_MOUSELEAVE:
            SetCursor(SavedCursor);
            // No further moves arrive once the mouse is outside, so a drag in progress ends here.
            // The message then goes on to the base class below.
            scrollDrag_.Dragging = false;
            break;
        case CM_SYSCOLORCHANGE:
            TCustomPanelNoCaption::Dispatch(m);
            Invalidate();
            return;
        case platform::WM_GETDLGCODE:
            TCustomPanelNoCaption::Dispatch(m);
            // Added after the base class has filled in Result, which would otherwise overwrite it.
            // The arrow keys then reach the panel instead of moving the focus.
            m.Result |= DLGC_WANTARROWS;
            return;
        case platform::WM_ERASEBKGND:
            if (EraseWindowBackground) TCustomPanelNoCaption::Dispatch(m);
            // A nonzero result tells Windows that the background is dealt with, which avoids a
            // flash before Paint.
            m.Result = 1;
            return;
        default: break;
    }
    TCustomPanelNoCaption::Dispatch(m);
}

void TCustomChartPanel::Resize() {
    if (!Loading() && borderRound_ > 0) ApplyRoundRegion();
    TCustomPanelNoCaption::Resize();
}

void TCustomChartPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared before the base class runs, because a handler called there may set it.
    MouseCancelled = false;
    TCustomPanelNoCaption::MouseDown(button, shift, x, y);
    AnnounceMouseEvent(cmeDown, button, shift, x, y);
}

void TCustomChartPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomPanelNoCaption::MouseUp(button, shift, x, y);
    AnnounceMouseEvent(cmeUp, button, shift, x, y);
}

void TCustomChartPanel::MouseMove(TShiftState shift, int x, int y) {
    MouseCancelled = false;
    TCustomPanelNoCaption::MouseMove(shift, x, y);
    // Moves arrive constantly, so they are dropped early without listeners or in the designer. A
    // move has no button of its own; mbLeft only fills the field, and Shift tells which buttons
    // are held.
    if (!listeners_.empty() && !ComponentState().Contains(TComponentStateItem::csDesigning))
        AnnounceMouseEvent(cmeMove, TMouseButton::mbLeft, shift, x, y);
}

void TCustomChartPanel::DblClick() {
    MouseCancelled = false;
    TCustomPanelNoCaption::DblClick();
    // The exception unwinds the whole call chain, so whatever would follow the double click in the
    // callers is skipped.
    if (MouseCancelled) throw EAbort("");
}

void TCustomChartPanel::AnnounceMouseEvent(TChartMouseEventKind kind, TMouseButton button, TShiftState shift, int x,
                                           int y) {
    if (listeners_.empty()) return;
    TChartMouseEvent event;
    event.Kind = kind;
    event.Button = button;
    event.Shift = shift;
    event.X = x;
    event.Y = y;
    AnnounceEvent(event);
}

void TCustomChartPanel::AnnounceEvent(TChartEvent& event) {
    // A panel being destroyed is no longer fit to be handed out as Sender.
    if (IsDestroying()) return;
    event.Sender = this;
    const bool mouse = dynamic_cast<TChartMouseEvent*>(&event) != nullptr;
    // A listener must not add or remove listeners from inside ChartEvent, since that would
    // invalidate this loop's iterators. The list holds plain pointers, so each listener has to be
    // taken out before it is destroyed.
    for (ITChartEventListener* listener : listeners_) {
        listener->ChartEvent(event);
        // Only mouse events can be stopped. A view event reaches all listeners even if
        // MouseCancelled is still set from an earlier click.
        if (mouse && MouseCancelled) break;
    }
}
