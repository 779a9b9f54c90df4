// The chart's walls in the drawing cycle: the room 3D walls take from the
// plot, which walls stand behind the series and which in front of them, and
// how each wall is drawn (a flat frame in 2D, planes or boxes in 3D).

#include "chart/panel/CustomChart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/effects/ChartBlend.h"
#include "chart/geometry/ChartGeometry.h"

#include <cstdlib>

// Thickness of the wall an axis stands on, 0 while that wall is hidden or the walls are not in 3D.
// An axis other than the left, bottom or right one gets the back wall.
int TCustomChart::GetAxisWallSize(const TChartAxis* axis) {
    if (!view3D_ || !view3DWalls_) return 0;
    const TChartWall& wall = axis == LeftAxis()     ? static_cast<const TChartWall&>(walls_.Left)
                             : axis == BottomAxis() ? static_cast<const TChartWall&>(walls_.Bottom)
                             : axis == RightAxis()  ? static_cast<const TChartWall&>(walls_.Right)
                                                    : static_cast<const TChartWall&>(walls_.Back);
    return wall.Visible() ? wall.Size() : 0;
}

namespace {

// The side plane at x, seen from the viewer: true when it is a back face.
bool SideTurnedAway(TCanvas3D& canvas, int x, int top, int bottom, int depth) {
    // The points run down the front edge and then back into the depth. This order sets the winding
    // IsBackFace() judges, so swapping two points would turn the answer round.
    return IsBackFace(canvas.ChartToScreen(x, top, 0), canvas.ChartToScreen(x, bottom, 0),
                      canvas.ChartToScreen(x, bottom, depth));
}

}  // namespace

bool TCustomChart::IsRightWallFront() {
    TCanvas3D* canvas = Canvas();
    if (!canvas) return false;
    // A canvas that does its own 3D rotation gets a fixed answer: the right wall behind the series
    // here, the left one in front in IsLeftWallFront().
    if (canvas->SupportsRotation3D()) return false;
    const int bottom = plotRect_.Bottom + GetAxisWallSize(BottomAxis());
    return !SideTurnedAway(*canvas, plotRect_.Right, plotRect_.Top, bottom, walls_.Back.Size() + depth3DWidth_);
}

bool TCustomChart::IsLeftWallFront() {
    TCanvas3D* canvas = Canvas();
    if (!canvas) return false;
    if (canvas->SupportsRotation3D()) return true;
    const int bottom = plotRect_.Bottom + GetAxisWallSize(BottomAxis());
    // The opposite sense to the right wall: both sides are tested with the same winding, but their
    // outer faces look in opposite directions.
    return SideTurnedAway(*canvas, plotRect_.Left, plotRect_.Top, bottom, walls_.Back.Size() + depth3DWidth_);
}

void TCustomChart::ComputePlotRect3D() {
    // Comes first because the room taken below is measured from the depth.
    ComputeDepthSize();
    if (view3D_ && view3DOptions_.Orthogonal() && !fixedPlotRect_) {
        const int s = HasAxisSeries() ? walls_.Back.Size() : 0;
        // Up to 90 degrees the depth takes its room on the right, beyond that on the left. With a
        // depth of 20, a back wall of 5 and a visible right wall of 3, Right moves in by 25 and
        // then by 4.
        if (view3DOptions_.OrthoAngle() <= 90) {
            plotRect_.Right -= std::abs(depth3DWidth_) + s;
            if (walls_.Right.Visible()) plotRect_.Right -= walls_.Right.Size() + 1;
        } else {
            plotRect_.Left += std::abs(depth3DWidth_) + s;
            if (walls_.Left.Visible()) plotRect_.Left += walls_.Left.Size() + 1;
        }
        plotRect_.Top += std::abs(depth3DHeight_) + s;
    }
    FinishPlotRect();
}

// Needs a canvas; DrawAllWalls() and DrawFrontWalls() return early without one. A transparent wall
// gets a clear brush, so only its outline is drawn.
void TCustomChart::PrepareWallCanvas(TChartWall& wall) {
    TCanvas3D* canvas = Canvas();
    canvas->SelectPen(wall.Pen());
    if (wall.Transparent())
        canvas->Brush().SetStyle(TBrushStyle::bsClear);
    else
        SetContrastBrush(wall.Color(), wall.Brush(), wall.Brush().Color());
}

void TCustomChart::DrawAllWalls() {
    if (!HasAxisSeries() || !Canvas()) return;
    // Walls that hide themselves are left out of this pass; those turned to the front wait for
    // DrawFrontWalls().
    auto shown = [](const TChartWall& wall) { return wall.Visible() && !wall.AutoHide(); };
    if (view3D_ && view3DWalls_ && shown(walls_.Right) && !IsRightWallFront()) DrawRightWall();
    // view3D_ is not asked here because DrawBackWall() also has a flat form for 2D; the next line
    // then ends the 2D case.
    if (view3DWalls_ && shown(walls_.Back) && !IsPlaneReversed(depth3DWidth_)) DrawBackWall();
    if (!view3D_ || !view3DWalls_) return;
    if (shown(walls_.Left) && !IsLeftWallFront()) DrawLeftWall();
    if (shown(walls_.Bottom)) DrawBottomWall();
    if (IsPlaneReversed(0)) {
        // the floor is seen from below: its axes go over the walls
        if (AxisIsVisible(TopAxis())) TopAxis()->PaintAxis(true);
        if (AxisIsVisible(BottomAxis())) BottomAxis()->PaintAxis(true);
    }
}

void TCustomChart::DrawFrontWalls() {
    if (!view3D_ || !HasAxisSeries() || !Canvas()) return;
    // an axis drawn again over its wall, without the grid on the back wall behind it
    auto redrawOverWall = [this](TChartAxis* axis) {
        if (!AxisIsVisible(axis)) return;
        axis->SetHideBackGrid(true);
        axis->PaintAxis(false);
        axis->SetHideBackGrid(false);
    };
    // The axis is painted again even if the wall itself is not drawn, and after it, or the wall
    // would cover it.
    if (IsRightWallFront()) {
        if (walls_.Right.ShouldDraw()) DrawRightWall();
        redrawOverWall(RightAxis());
    }
    if (IsLeftWallFront()) {
        if (walls_.Left.ShouldDraw()) DrawLeftWall();
        redrawOverWall(LeftAxis());
    }
    // Seen from behind, the back wall lies nearest the viewer, so the grid lines are painted first
    // and the wall goes over them.
    if (IsPlaneReversed(depth3DWidth_)) {
        for (TChartAxis* axis : {TopAxis(), BottomAxis()}) {
            if (!AxisIsVisible(axis)) continue;
            axis->SetHideSideGrid(true);
            axis->PaintGridLines(static_cast<int>(axis->TickPositions().size()));
            axis->SetHideSideGrid(false);
        }
        if (walls_.Back.ShouldDraw()) DrawBackWall();
    }
}

void TCustomChart::DrawBackWall() {
    TChartWall& wall = walls_.Back;
    TCanvas3D& canvas = *Canvas();
    PrepareWallCanvas(wall);
    // Stays null for a wall with transparency 0. Otherwise it has to start before the first
    // drawing and end after the picture, so that shadow, fill and picture blend together.
    std::unique_ptr<TChartBlend> blend;
    int top, bottom;
    wall.ComputeVertRange(top, bottom);
    const bool shadow = wall.HasShadow() && wall.Shadow().Visible() && wall.Shadow().Spread() != 0;
    const bool gradient = wall.HasGradient() && !wall.Transparent();
    if (!view3D_) {
        // the frame lies on the plot's edges, so it reaches one pixel further
        const TRect r{plotRect_.Left, top, plotRect_.Right + 1, wall.EndPosition() == 100 ? bottom + 1 : bottom};
        if (wall.Transparency() > 0) blend = canvas.StartTransparency(r, wall.Transparency());
        if (shadow) {
            wall.Shadow().DrawRect(canvas, r, 0, depth3DWidth_);
            PrepareWallCanvas(wall);  // the shadow leaves its own brush behind
        }
        if (gradient) {
            wall.Gradient().Draw(canvas, r);
            // The gradient is the fill already; a clear brush lets the rectangle add just the
            // outline without painting over it.
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
        }
        canvas.Rectangle(r);
    } else if (view3DWalls_) {
        // The sign follows the depth, so the box grows away from the plot: depth 20 and size 5
        // span 20 to 25, depth -20 spans -20 to -25.
        const int thickness = depth3DWidth_ < 0 ? -wall.Size() : wall.Size();
        TRect r{plotRect_.Left, top, plotRect_.Right, bottom};
        // A thick back wall also closes the corner behind the left wall: with plotRect_.Left at 50
        // and a left wall of 4 it starts at 46.
        if (wall.Size() > 0) r.Left -= GetAxisWallSize(LeftAxis());
        const bool orthogonal = view3DOptions_.Orthogonal();
        const std::vector<TPoint> corners = canvas.ProjectRectCorners(r, depth3DWidth_);
        if (wall.Transparency() > 0)
            blend = canvas.StartTransparency(PolygonRect(corners.data(), 4), wall.Transparency());
        if (shadow) {
            // In an orthogonal view the projected wall is still an upright rectangle; otherwise
            // its four projected corners are needed.
            if (orthogonal)
                wall.Shadow().DrawRect(canvas, canvas.ProjectRect(r, depth3DWidth_), 0, 0);
            else
                wall.Shadow().DrawPolygon(canvas, corners.data(), 4);
            PrepareWallCanvas(wall);
        }
        if (gradient) {
            if (orthogonal)
                wall.Gradient().Draw(canvas, canvas.ProjectRect(r, depth3DWidth_));
            else
                canvas.FillPolygonGradient(corners.data(), 4, wall.Gradient());
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
        }
        canvas.SelectPen(wall.Pen());
        if (wall.Size() < 1)
            canvas.RectangleAtDepth(r, depth3DWidth_);
        else
            canvas.Cube(r.Left, r.Right, r.Top, r.Bottom, depth3DWidth_, thickness + depth3DWidth_, wall.DarkSides());
    }
    const TRect area{plotRect_.Left, top, plotRect_.Right, bottom};
    // The wall's own picture wins over the panel's inside picture. HasBackImage() is asked first
    // because BackImage() would make one.
    if (wall.HasPicture()) {
        DrawBackImage(wall.Picture(), area, depth3DWidth_);
    } else if (HasBackImage() && BackImageInside() && BackImage().Graphic()) {
        TRect inside = area;
        // Moves the picture off the wall's left and top lines, so they stay visible.
        if (wall.Pen().Visible()) {
            ++inside.Left;
            ++inside.Top;
        }
        DrawBackImage(BackImage(), inside, depth3DWidth_);
    }
    wall.EndBlend(std::move(blend));
}

void TCustomChart::DrawLeftWall() {
    TChartWall& wall = walls_.Left;
    PrepareWallCanvas(wall);
    int top, bottom;
    wall.ComputeVertRange(top, bottom);
    const int x = plotRect_.Left;
    std::unique_ptr<TChartBlend> blend = wall.BeginSideBlend(x, top, bottom);
    if (wall.Size() <= 0)
        Canvas()->DepthRect3D(x, top, bottom, 0, depth3DWidth_);
    else
        Canvas()->Cube(x - wall.Size(), x, top, bottom, 0, depth3DWidth_, wall.DarkSides());
    // On a side wall the rectangle's horizontal axis is the depth and its vertical axis is y; x
    // says where the plane stands.
    if (wall.HasPicture()) Canvas()->PictureOnPlane({0, top, depth3DWidth_, bottom}, wall.Picture().FilteredGraphic(), x, 0);
    wall.EndBlend(std::move(blend));
}

void TCustomChart::DrawRightWall() {
    TChartWall& wall = walls_.Right;
    // Checks everything itself, since DrawFrontWalls() does not ask for view3DWalls_ before
    // calling.
    if (!wall.Visible() || !HasAxisSeries() || !view3D_ || !view3DWalls_) return;
    PrepareWallCanvas(wall);
    int top, bottom;
    wall.ComputeVertRange(top, bottom);
    const int x = plotRect_.Right;
    std::unique_ptr<TChartBlend> blend = wall.BeginSideBlend(x, top, bottom);
    if (wall.Size() <= 0) {
        Canvas()->DepthRect3D(x, top, bottom, 0, depth3DWidth_ + 1);
    } else {
        // A visible back wall lengthens the box by its thickness to close the corner: depth 20 and
        // a back wall of 5 give 0 to 25.
        const int back = walls_.Back.Visible() ? walls_.Back.Size() : 0;
        Canvas()->Cube(x, x + wall.Size(), top, bottom, 0, depth3DWidth_ + back, wall.DarkSides());
    }
    if (wall.HasPicture()) Canvas()->PictureOnPlane({0, top, depth3DWidth_, bottom}, wall.Picture().FilteredGraphic(), x, 0);
    wall.EndBlend(std::move(blend));
}

void TCustomChart::DrawBottomWall() {
    TChartWall& wall = walls_.Bottom;
    TCanvas3D& canvas = *Canvas();
    PrepareWallCanvas(wall);
    const int y = plotRect_.Bottom;
    // Start and end are percentages of the depth, the end measured from the far side. Depth 40
    // with 25 and 75 gives z0 = 10 and z1 = 40 - 10 = 30. The values 0 and 100 skip the rounding
    // and meet the edges exactly.
    const int z0 = wall.StartPosition() == 0 ? 0 : RoundToInt(wall.StartPosition() * depth3DWidth_ * 0.01);
    const int z1 = wall.EndPosition() == 100
                       ? depth3DWidth_
                       : depth3DWidth_ - RoundToInt((100 - wall.EndPosition()) * depth3DWidth_ * 0.01);
    int x0 = plotRect_.Left;
    const TChartWall& left = walls_.Left;
    // When a self-hiding left wall stands in front, the floor reaches out under its thickness.
    if (left.Visible() && left.AutoHide() && IsLeftWallFront()) x0 -= GetAxisWallSize(LeftAxis());
    const int x1 = plotRect_.Right;
    std::unique_ptr<TChartBlend> blend;
    if (!wall.Transparent()) {
        // The corners go round the floor in one loop, as a polygon needs; crossing two of them
        // would fold it.
        const TPoint corners[4] = {canvas.ChartToScreen(x0, y, z0), canvas.ChartToScreen(x0, y, z1),
                                   canvas.ChartToScreen(x1, y, z1), canvas.ChartToScreen(x1, y, z0)};
        if (wall.Transparency() > 0) blend = canvas.StartTransparency(PolygonRect(corners, 4), wall.Transparency());
        if (wall.HasGradient()) {
            canvas.FillPolygonGradient(corners, 4, wall.Gradient());
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
        }
    }
    if (wall.Size() < 1)
        canvas.HorizontalRect3D(x0, y, x1, z0, z1);
    else
        canvas.Cube(x0, x1, y, y + wall.Size(), z0, z1, wall.DarkSides());
    // Here the depth takes the place of top and bottom in the rectangle, and y is the height at
    // which the plane lies.
    if (wall.HasPicture()) canvas.PictureOnPlane({x0, z0, x1, z1}, wall.Picture().Graphic(), y, 1);
    wall.EndBlend(std::move(blend));
}
