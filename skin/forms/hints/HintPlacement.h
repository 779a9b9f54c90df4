#pragma once
// Where a hint stands beside its point: right of and below it when it fits
// on the monitor; above the point (its bottom 16 pixels higher) when it would
// pass the bottom edge, left of the point (its top 16 pixels up) when it
// would pass the right edge, and always on the monitor when it fits there.

#include "skin/forms/hints/HintTemplates.h"

#include "ui/core/Types.h"

#include <optional>

struct THintFit {
    TPoint TopLeft;
    THintPlacement Placement = THintPlacement::RightBelow;
};

// How far a hint beside its point moves up off the point's line.
constexpr int kHintPointLift = 16;

// Template hints go beside the point (lifted off its line when they flip);
// hints in the skin's look that would pass an edge are put against it.
enum class THintFitMode { BesidePoint, AgainstEdge };

// No monitor (the point lies on none): the hint stays at the point.
THintFit FitHintToMonitor(TPoint point, int width, int height, const std::optional<TRect>& monitor,
                          THintFitMode mode = THintFitMode::BesidePoint);

// The bounds of the monitor holding the point, if any.
std::optional<TRect> MonitorAt(TPoint point);
