/*
 * Draws the panel's background in layers, places the back picture, and publishes and loads the
 * panel's settings. DrawPanelBackground() lays down the shadow, calls FillPanel(), then
 * DrawBackImage() for a picture outside the walls, then the frame. DrawBackImage() calls
 * FillPanel() again where the picture may leave gaps. Gradient and back image are made on first
 * request and report changes through ElementChanged(); the drawing code tests the pointers
 * directly, so painting makes neither.
 */
#include "chart/panel/CustomChartPanelExtended.h"

#include "chart/canvas/Canvas3D.h"

#include "ui/core/Filer.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/Writer.h"
#include "ui/graphics/Graphic.h"

#include <cstdlib>

const TClassInfo& TCustomChartPanelExtended::StaticClass() {
    using P = TCustomChartPanelExtended;
    // Built once, on the first call, and shared by all panels. The getters of BackImage and
    // Gradient use the creating accessors, so merely reading those properties makes the object.
    // pmBoth repeats the initial value of AllowPanning and has to change with it.
    static const TClassInfo info = TPublished<P>("TCustomChartPanelExtended", TCustomChartPanel::StaticClass())
        .Enumeration("AllowPanning", PanningModeInfo(), &P::AllowPanning, &P::AllowPanning, pmBoth)
        .Object("BackImage", &TBackImage::StaticClass, [](P& p) { return &p.BackImage(); },
                nullptr)
        .Boolean("BackImageInside", &P::BackImageInside, &P::SetBackImageInside, false)
        // read through the property too, the mode makes the back image
        .Enumeration("BackImageMode", BackImageModeInfo(),
                     [](const P& p) { return const_cast<P&>(p).BackImageMode(); },
                     &P::SetBackImageMode, pbmStretch)
        .Boolean("BackImageTransp", &P::BackImageTransp, &P::SetBackImageTransp, false)
        .Object("Gradient", &TChartGradient::StaticClass, [](P& p) { return &p.Gradient(); },
                nullptr)
        .Object("Zoom", &TChartZoom::StaticClass, [](P& p) { return &p.zoom_; }, nullptr)
        .Event("OnAfterDraw", &P::OnAfterDraw, &P::OnAfterDraw)
        .Event("OnScroll", &P::OnScroll, &P::OnScroll)
        .Event("OnUndoZoom", &P::OnUndoZoom, &P::OnUndoZoom)
        .Event("OnZoom", &P::OnZoom, &P::OnZoom)
        .Build();
    return info;
}

TCustomChartPanelExtended::TCustomChartPanelExtended(TComponent* owner) : TCustomChartPanel(owner) {}

TCustomChartPanelExtended::~TCustomChartPanelExtended() = default;

void TCustomChartPanelExtended::Assign(const TPersistent* source) {
    if (auto* panel = dynamic_cast<const TCustomChartPanelExtended*>(source)) {
        // The raw pointers are passed, so a source without a back image or gradient makes none and
        // frees this panel's own.
        SetBackImage(panel->backImage_.get());
        SetGradient(panel->gradient_.get());
        AllowPanning = panel->AllowPanning;
        zoom_.Assign(panel->zoom_);
    }
    TCustomChartPanel::Assign(source);
}

void TCustomChartPanelExtended::DefineProperties(TFiler& filer) {
    TCustomChartPanel::DefineProperties(filer);
    // Older data: the zoom settings under the panel.
    filer.DefineProperty("AllowZoom", [this](TReader& r) { zoom_.Allow = r.ReadBoolean(); }, nullptr, false);
    // Like the other old names, this one has a reader but no writer: a loaded value lands in zoom_
    // and is not saved again under this name.
    filer.DefineProperty("AnimatedZoom", [this](TReader& r) { zoom_.Animated = r.ReadBoolean(); }, nullptr, false);
    filer.DefineProperty(
        "AnimatedZoomSteps", [this](TReader& r) { zoom_.AnimatedSteps = static_cast<int>(r.ReadInteger()); },
        nullptr, false);
    // The margins are stored if at least one differs from 15. Both handlers must keep the order
    // left, top, right, bottom, since the list carries no names.
    const TRect& m = PrintMargins;
    filer.DefineProperty(
        "PrintMargins",
        [this](TReader& r) {
            r.ReadListBegin();
            PrintMargins.Left = static_cast<int>(r.ReadInteger());
            PrintMargins.Top = static_cast<int>(r.ReadInteger());
            PrintMargins.Right = static_cast<int>(r.ReadInteger());
            PrintMargins.Bottom = static_cast<int>(r.ReadInteger());
            r.ReadListEnd();
        },
        [this](TWriter& w) {
            w.WriteListBegin();
            w.WriteInteger(PrintMargins.Left);
            w.WriteInteger(PrintMargins.Top);
            w.WriteInteger(PrintMargins.Right);
            w.WriteInteger(PrintMargins.Bottom);
            w.WriteListEnd();
        },
        !(m.Left == 15 && m.Top == 15 && m.Right == 15 && m.Bottom == 15));
}

void TCustomChartPanelExtended::UndoZoom() {
    // The handler runs while ZoomActive is still true; the flag drops only after it returns.
    FireEvent(OnUndoZoom, this);
    Invalidate();
    ZoomActive = false;
}

TChartGradient& TCustomChartPanelExtended::Gradient() {
    if (!gradient_) gradient_ = std::make_unique<TChartGradient>([this] { ElementChanged(); });
    return *gradient_;
}

void TCustomChartPanelExtended::SetGradient(const TChartGradient* gradient) {
    if (!gradient)
        gradient_.reset();
    else
        Gradient().Assign(*gradient);
}

TBackImage& TCustomChartPanelExtended::BackImage() {
    if (!backImage_) {
        backImage_ = std::make_unique<TBackImage>();
        backImage_->OnChange = [this](TObject*) { ElementChanged(); };
    }
    return *backImage_;
}

void TCustomChartPanelExtended::SetBackImage(const TBackImage* image) {
    if (image) {
        BackImage().Assign(image);
        return;
    }
    // The change handler goes with the object, so the repaint has to be asked for here.
    backImage_.reset();
    Invalidate();
}

bool TCustomChartPanelExtended::BackImageInside() const {
    return backImage_ && backImage_->Graphic() && backImage_->Inside();
}

bool TCustomChartPanelExtended::BackImageTransp() const {
    return backImage_ && backImage_->Graphic() && backImage_->Graphic()->Transparent();
}

void TCustomChartPanelExtended::SetBackImageTransp(bool value) {
    if (backImage_ && backImage_->Graphic()) backImage_->Graphic()->SetTransparent(value);
}

// ---- the background ----

void TCustomChartPanelExtended::DrawPanelBackground(const TRect& rect) {
    TCanvas3D& c = *Canvas();
    c.SuspendRotation();
    TRect r = rect;
    TChartShadow& shadow = Shadow();
    if (shadow.Visible() && shadow.Spread() != 0) {
        const TColor behind = static_cast<TColor>(ColorToRGB(Parent() ? Parent()->Color() : Color()));
        // Covers the whole rectangle in the colour behind the panel, with square corners, because
        // the shrunken panel and its rounded corners leave parts of it open.
        FillPanelRect(r, behind, 0);
        const int h = shadow.HorizSize(), v = shadow.VertSize();
        // The side the shadow falls on gives up twice the offset and one pixel; after the shadow
        // is drawn, one pixel comes back. With h = 3 and Right = 100 the shadow is drawn for 93
        // and the panel for 94. A zero offset ends where it began.
        if (h <= 0) r.Left += 1 - 2 * h; else r.Right -= 2 * h + 1;
        if (v <= 0) r.Top += 1 - 2 * v; else r.Bottom -= 2 * v + 1;
        shadow.BlurWhole = BorderRound() != 0;
        shadow.DrawRect(c, r, BorderRound(), 0);
        if (h <= 0) --r.Left; else ++r.Right;
        if (v <= 0) --r.Top; else ++r.Bottom;
    }
    FillPanel(r);
    if (backImage_ && backImage_->Graphic() && !backImage_->Inside()) DrawBackImage(*backImage_, r, 0);
    DrawPanelFrame(r);
    c.ResumeRotation();
}

void TCustomChartPanelExtended::FillPanel(const TRect& rect) {
    TCanvas3D& c = *Canvas();
    c.SuspendRotation();
    if (gradient_ && gradient_->Visible())
        gradient_->Draw(c, rect, BorderRound());
    else
        FillPanelRect(rect, Color(), BorderRound());
    c.ResumeRotation();
}

void TCustomChartPanelExtended::FillPanelRect(const TRect& rect, TColor color, int cornerSize) {
    if ((IsPrinting && !PrintPanelBackground) || color == clNone) return;
    TCanvas3D& c = *Canvas();
    c.Brush().SetImage(nullptr);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(color);
    c.Pen().SetStyle(TPenStyle::psClear);
    if (cornerSize != 0)
        c.RoundRect(rect, cornerSize, cornerSize);
    else
        c.ClearRect(rect);
}

void TCustomChartPanelExtended::DrawBackImage(TBackImage& image, TRect r, int z) {
    if (!image.Graphic()) return;
    TGraphic* g = image.FilteredGraphic();
    TCanvas3D& c = *Canvas();
    const bool orthogonal = View3DOptions().Orthogonal();
    auto project = [&] {
        r = c.ProjectRect(r, z);
        if (!View3D()) ++r.Top;
    };
    // a picture at depth in a rotated view lies on the plane at that depth
    constexpr int DepthPlane = 2;
    // A stretched picture fills the rectangle exactly, so this branch needs neither clip nor fill.
    if (image.Mode() == pbmStretch) {
        if (z < 1) {
            c.StretchDraw(r, g);
        } else if (orthogonal) {
            project();
            c.StretchDraw(r, g);
        } else {
            c.PictureOnPlane(r, g, z, DepthPlane);
        }
        return;
    }
    const bool clip = ClipAllowed();
    // The clip is set from r before it is projected, since the box brings its own depth range.
    if (clip) {
        if (z != 0)
            c.ClipToBox(r, 0, Depth3DWidth());
        else
            c.ClipToRect(r);
    }
    if (z > 0 && orthogonal) project();
    const int w = r.Width(), h = r.Height();
    const int pw = g->Width(), ph = g->Height();
    if (image.Mode() == pbmTile) {
        // A picture of zero size would never advance the loops. Tiles are drawn whole: with w =
        // 100 and pw = 40 they start at 0, 40 and 80, and the last reaches 120, which the clip
        // cuts off when there is one.
        if (pw > 0 && ph > 0)
            for (int y = 0; y < h; y += ph)
                for (int x = 0; x < w; x += pw) {
                    if (z > 0 && !orthogonal)
                        c.PictureOnPlane(TRect{r.Left + x, r.Top + y, r.Left + x + pw, r.Top + y + ph}, g, z,
                                         DepthPlane);
                    else
                        c.Draw(r.Left + x, r.Top + y, g);
                }
    } else {
        // The picture may cover only part of the rectangle, so the panel's own fill goes under it.
        FillPanel(r);
        if (image.Mode() == pbmCustom) {
            r.Left += image.Left();
            r.Top += image.Top();
            r.Right = r.Left + pw;
            r.Bottom = r.Top + ph;
        } else {
            // Centres with equal margins: w = 100 and pw = 40 give dx = 30. A larger picture gets
            // negative margins and spreads past both sides.
            const int dx = (w - pw) / 2, dy = (h - ph) / 2;
            r = TRect{r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
        }
        if (z < 1 || orthogonal)
            c.Draw(r.Left, r.Top, g);
        else
            c.PictureOnPlane(r, g, z, DepthPlane);
    }
    if (clip) c.RemoveClip();
}

void TCustomChartPanelExtended::PaintZoomRectangle() {
    TCanvas3D& c = *Canvas();
    const TColor back = static_cast<TColor>(ColorToRGB(BackgroundColor()));
    // Not-xor gives the inverse of screen xor pen. Mixing the inverted background into the pen
    // cancels the background out, so over it the rectangle shows in the pen's own colour. On
    // black, contrast is 0xFFFFFF, a pen of 0x0000FF becomes 0xFFFF00, and its inverse on the
    // screen is 0x0000FF again.
    const TColor contrast = static_cast<TColor>(0xFFFFFF - back);
    if (zoom_.HasBrush())
        SetContrastBrush(zoom_.Brush().Color() ^ contrast, zoom_.Brush(), back);
    else
        c.Brush().SetStyle(TBrushStyle::bsClear);
    zoom_.Pen().SetMode(TPenMode::pmNotXor);
    c.SelectPenColor(zoom_.Pen(), zoom_.Pen().Color() ^ contrast);
    if (!zoom_.HasBrush() || zoom_.Brush().Style() == TBrushStyle::bsClear) c.AssignBackMode(TRANSPARENT_MODE);
    c.Rectangle(zoom_.StartX, zoom_.StartY, zoom_.EndX, zoom_.EndY);
}
