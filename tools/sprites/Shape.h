#pragma once
// Plain shapes as inside tests on points in pixel units (y down), and ways to combine them.
#include <functional>
#include <vector>

namespace Sprites {

struct Point {
  double x = 0;
  double y = 0;
};

// True where the point lies inside; boundaries count as inside.
using Shape = std::function<bool(Point)>;

Shape Circle(Point centre, double radius);
Shape Ellipse(Point centre, double radiusX, double radiusY);
Shape Rect(Point topLeft, Point bottomRight);
// A width x height rectangle from the origin whose corners are rounded by radius.
Shape RoundedRect(double width, double height, double radius);
// Even-odd rule, so concave outlines work; the last corner joins the first.
Shape Polygon(std::vector<Point> corners);

// The parts strictly above or below a horizontal line.
Shape Above(double y);
Shape Below(double y);

Shape Both(Shape first, Shape second);
Shape Without(Shape shape, Shape cutOut);

}  // namespace Sprites
