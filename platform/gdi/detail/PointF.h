#pragma once
// A point in continuous surface coordinates, for outlines.

namespace platform {

struct PointF {
    double x = 0;
    double y = 0;
};

}  // namespace platform
