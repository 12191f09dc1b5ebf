/*
 * Builds shapes as closures that test a point. The builders capture their arguments by value, and
 * the combining ones take over whole shapes, so a result owns its parts and outlives the variables
 * it was made from.
 */
#include "Shape.h"

#include <algorithm>
#include <utility>

namespace Sprites {

Shape Circle(Point centre, double radius) {
  return [=](Point p) {
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape Ellipse(Point centre, double radiusX, double radiusY) {
  return [=](Point p) {
    const double u = (p.x - centre.x) / radiusX, v = (p.y - centre.y) / radiusY;
    return u * u + v * v <= 1;
  };
}

Shape Rect(Point topLeft, Point bottomRight) {
  return [=](Point p) { return topLeft.x <= p.x && p.x <= bottomRight.x && topLeft.y <= p.y && p.y <= bottomRight.y; };
}

// The radius must not exceed half the shorter side. For 410 x 100 and radius 34, the point (10,
// 50) clamps to (34, 50), 24 away and inside; (2, 2) clamps to (34, 34), about 45 away and
// outside.
Shape RoundedRect(double width, double height, double radius) {
  return [=](Point p) {
    // The nearest point of the rectangle shrunk by radius: inside when within radius of it.
    const Point nearest{std::min(std::max(p.x, radius), width - radius), std::min(std::max(p.y, radius), height - radius)};
    return Circle(nearest, radius)(p);
  };
}

Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    // Flips at each crossing, so an odd number of them means inside. A level edge fails the first
    // test, which keeps the division by b.y - a.y from meeting zero.
    bool inside = false;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      // Counts the edges crossing the ray from p to the right.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
  };
}

// Y grows downwards, so above means the smaller y.
Shape Above(double y) {
  return [=](Point p) { return p.y < y; };
}

Shape Below(double y) {
  return [=](Point p) { return p.y > y; };
}

Shape Both(Shape first, Shape second) {
  return [first = std::move(first), second = std::move(second)](Point p) { return first(p) && second(p); };
}

Shape Without(Shape shape, Shape cutOut) {
  return [shape = std::move(shape), cutOut = std::move(cutOut)](Point p) { return shape(p) && !cutOut(p); };
}

}  // namespace Sprites
