/*
 * Describes icons as signed distances: the result is negative inside the figure, zero on its
 * outline and positive outside. iconDistance() picks the figure, which is built from circles,
 * boxes, segments, polygons and arcs, joined by unite() and carved by cut(). Coordinates have y
 * pointing up and the figures fit between -1 and 1 on both axes. Nothing is stored between calls,
 * so points can be sampled in any order.
 */
#include "platform/render/icon_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace mz::platform {
namespace {

using glm::vec2;

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the outer half size, rounding included: the box is shrunk by radius and grown back at
// the end. With half.x 0.2 and radius 0.06, a point 0.3 right of the centre has q.x = 0.16 and
// lies 0.16 - 0.06 = 0.1 outside.
float box(vec2 p, vec2 c, vec2 half, float radius = 0) {
  const vec2 q = glm::abs(p - c) - half + radius;
  // The first term measures points outside the shrunken box; the second is negative only inside
  // it, where the first is zero.
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A line from a to b, `width` thick with round ends.
float segment(vec2 p, vec2 a, vec2 b, float width) {
  const vec2 pa = p - a, ba = b - a;
  // h places the nearest point along the line, 0 at a and 1 at b, and the clamp gives the round
  // ends. a and b must differ, or this divides by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width * 0.5f;
}

// A closed polygon (exact distance, after Inigo Quilez).
template <size_t N>
float polygon(vec2 p, const std::array<vec2, N>& v) {
  // d stays squared until the return, so a single root is taken.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i and starts at the last vertex, which brings in the closing edge.
  for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An even-odd test: the sign flips for each edge that crosses p's height on one side of p. All
    // three tests hold for a rising edge and none for a falling one, so either winding and concave
    // outlines work. Pairing >= with < counts a vertex at exactly p's height once.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring of radius r and thickness w, kept where the angle from +x lies in [from, to] (radians).
float arc(vec2 p, vec2 c, float r, float w, float from, float to) {
  const vec2 q = p - c;
  float angle = std::atan2(q.y, q.x);
  // atan2 returns -180 to 180 degrees, so angles below `from` are moved on a full turn. For a
  // range of 75 to 360 degrees, -90 becomes 270 and falls inside.
  if (angle < from) angle += glm::two_pi<float>();
  if (angle >= from && angle <= to) return std::abs(glm::length(q) - r) - w * 0.5f;
  // Beyond the range the nearest part is one of the two ends, each closed by a round cap of
  // diameter w.
  const vec2 e0 = c + r * vec2(std::cos(from), std::sin(from));
  const vec2 e1 = c + r * vec2(std::cos(to), std::sin(to));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - w * 0.5f;
}

float unite(float a, float b) { return std::min(a, b); }
// Keeps what is in a and outside b. The sign is right, though the value near a carved edge may not
// be the exact distance.
float cut(float a, float b) { return std::max(a, -b); }

float star(vec2 p) {
  std::array<vec2, 10> points;
  for (int i = 0; i < 10; ++i) {
    // The first point faces straight up and each further one turns 36 degrees, alternating between
    // tips and notches.
    const float angle = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
    const float r = i % 2 == 0 ? 0.95f : 0.40f;
    // The downward shift is inside the product and scales with r: the top tip lands at 0.95 * 0.95
    // = 0.9025, while notches drop by only 0.02.
    points[i] = vec2(std::cos(angle), std::sin(angle) - 0.05f) * r;
  }
  return polygon(p, points);
}

float gear(vec2 p) {
  const float angle = std::atan2(p.y, p.x);
  // Eight waves per turn make eight teeth. Tripling and clamping flattens them, so the radius is
  // mostly 0.82 or 0.54, with short slopes between.
  const float teeth = std::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
  const float body = glm::length(p) - (0.68f + 0.14f * teeth);
  return cut(body, circle(p, vec2(0), 0.28f));
}

float restart(vec2 p) {
  // The ring is left open between 0 and 75 degrees, where the arrowhead sits.
  const float ring = arc(p, vec2(0, -0.05f), 0.62f, 0.18f, glm::radians(75.0f), glm::radians(360.0f));
  const float head = polygon(p, std::array<vec2, 3>{vec2(0.42f, 0.78f), vec2(0.92f, 0.36f), vec2(0.30f, 0.20f)});
  return unite(ring, head);
}

float share(vec2 p) {
  const vec2 a(0.55f, 0.58f), b(-0.55f, 0.0f), c(0.55f, -0.58f);
  float d = unite(circle(p, a, 0.24f), unite(circle(p, b, 0.24f), circle(p, c, 0.24f)));
  return unite(d, unite(segment(p, a, b, 0.12f), segment(p, b, c, 0.12f)));
}

float help(vec2 p) {
  // The hook's lower end is at y = 0.38 - 0.36 = 0.02, exactly where the stem begins.
  const float hook = arc(p, vec2(0, 0.38f), 0.36f, 0.2f, glm::radians(-90.0f), glm::radians(200.0f));
  const float stem = segment(p, vec2(0, 0.02f), vec2(0, -0.28f), 0.2f);
  return unite(unite(hook, stem), circle(p, vec2(0, -0.68f), 0.14f));
}

float sound(vec2 p) {
  const float speaker = polygon(p, std::array<vec2, 6>{vec2(-0.85f, -0.28f), vec2(-0.85f, 0.28f), vec2(-0.45f, 0.28f),
                                                       vec2(0.0f, 0.7f), vec2(0.0f, -0.7f), vec2(-0.45f, -0.28f)});
  const float wave1 = arc(p, vec2(0.0f, 0), 0.38f, 0.13f, glm::radians(-50.0f), glm::radians(50.0f));
  const float wave2 = arc(p, vec2(0.0f, 0), 0.7f, 0.13f, glm::radians(-50.0f), glm::radians(50.0f));
  return unite(speaker, unite(wave1, wave2));
}

float music(vec2 p) {
  float d = unite(circle(p, vec2(-0.42f, -0.55f), 0.26f), circle(p, vec2(0.5f, -0.4f), 0.26f));
  d = unite(d, segment(p, vec2(-0.2f, -0.55f), vec2(-0.2f, 0.62f), 0.14f));
  d = unite(d, segment(p, vec2(0.72f, -0.4f), vec2(0.72f, 0.78f), 0.14f));
  // The beam ends flush with the stems' outer edges: -0.2 - 0.07 = -0.27 and 0.72 + 0.07 = 0.79.
  return unite(d, polygon(p, std::array<vec2, 4>{vec2(-0.27f, 0.5f), vec2(-0.27f, 0.8f), vec2(0.79f, 0.95f),
                                                 vec2(0.79f, 0.65f)}));
}

float bulb(vec2 p) {
  const float glass = unite(circle(p, vec2(0, 0.22f), 0.58f),
                            polygon(p, std::array<vec2, 4>{vec2(-0.42f, -0.05f), vec2(0.42f, -0.05f),
                                                           vec2(0.24f, -0.42f), vec2(-0.24f, -0.42f)}));
  const float base =
      unite(box(p, vec2(0, -0.55f), vec2(0.24f, 0.06f), 0.04f), box(p, vec2(0, -0.74f), vec2(0.17f, 0.07f), 0.06f));
  return unite(glass, base);
}

float lock(vec2 p) {
  const float body = box(p, vec2(0, -0.3f), vec2(0.62f, 0.48f), 0.12f);
  const float shackle = arc(p, vec2(0, 0.2f), 0.38f, 0.16f, 0.0f, glm::pi<float>());
  // The legs continue the half ring's ends at y = 0.2 down into the body, whose top is at -0.3 +
  // 0.48 = 0.18, so no gap shows.
  const float legs = unite(segment(p, vec2(-0.38f, 0.2f), vec2(-0.38f, -0.1f), 0.16f),
                           segment(p, vec2(0.38f, 0.2f), vec2(0.38f, -0.1f), 0.16f));
  const float keyhole = unite(circle(p, vec2(0, -0.22f), 0.12f), box(p, vec2(0, -0.4f), vec2(0.05f, 0.14f)));
  return cut(unite(body, unite(shackle, legs)), keyhole);
}

float home(vec2 p) {
  const float roof = polygon(p, std::array<vec2, 3>{vec2(-0.92f, 0.05f), vec2(0.0f, 0.85f), vec2(0.92f, 0.05f)});
  const float walls = box(p, vec2(0, -0.38f), vec2(0.6f, 0.45f));
  // The door reaches y = -0.84, just below the walls' -0.83, so no sliver of wall is left under
  // it.
  return cut(unite(roof, walls), box(p, vec2(0, -0.5f), vec2(0.17f, 0.34f)));
}

float shop(vec2 p) {
  const float bag = polygon(
      p, std::array<vec2, 4>{vec2(-0.72f, 0.28f), vec2(0.72f, 0.28f), vec2(0.62f, -0.85f), vec2(-0.62f, -0.85f)});
  const float handle = arc(p, vec2(0, 0.28f), 0.36f, 0.14f, 0.0f, glm::pi<float>());
  return unite(bag, handle);
}

float leaderboard(vec2 p) {
  // The three bars differ in height but share a base at y = -0.85, so a change to one half height
  // needs a matching change to its centre.
  float d = box(p, vec2(0, -0.15f), vec2(0.26f, 0.7f));
  d = unite(d, box(p, vec2(-0.6f, -0.4f), vec2(0.26f, 0.45f)));
  return unite(d, box(p, vec2(0.6f, -0.55f), vec2(0.26f, 0.3f)));
}

float energy(vec2 p) {
  return polygon(p, std::array<vec2, 6>{vec2(0.18f, 0.95f), vec2(-0.55f, -0.08f), vec2(-0.05f, -0.08f),
                                        vec2(-0.22f, -0.95f), vec2(0.55f, 0.12f), vec2(0.05f, 0.12f)});
}

}  // namespace

float iconDistance(Icon icon, glm::vec2 p) {
  switch (icon) {
    case Icon::Star:
      return star(p);
    case Icon::Coin:
      // Taking abs() of a circle's distance turns it into a ring: the groove cut from the disc
      // runs from radius 0.59 to 0.69.
      return cut(circle(p, vec2(0), 0.9f), std::abs(circle(p, vec2(0), 0.64f)) - 0.05f);
    case Icon::Energy:
      return energy(p);
    case Icon::HintBulb:
      return bulb(p);
    case Icon::Lock:
      return lock(p);
    case Icon::Play:
      return polygon(p, std::array<vec2, 3>{vec2(-0.55f, 0.8f), vec2(0.8f, 0.0f), vec2(-0.55f, -0.8f)});
    case Icon::Pause:
      return unite(box(p, vec2(-0.35f, 0), vec2(0.2f, 0.72f), 0.06f), box(p, vec2(0.35f, 0), vec2(0.2f, 0.72f), 0.06f));
    case Icon::Home:
      return home(p);
    case Icon::Restart:
      return restart(p);
    case Icon::Settings:
      return gear(p);
    case Icon::Shop:
      return shop(p);
    case Icon::Help:
      return help(p);
    case Icon::Info:
      return unite(circle(p, vec2(0, 0.6f), 0.15f), box(p, vec2(0, -0.25f), vec2(0.12f, 0.52f), 0.05f));
    case Icon::Leaderboard:
      return leaderboard(p);
    case Icon::Share:
      return share(p);
    case Icon::Close:
      return unite(segment(p, vec2(-0.62f), vec2(0.62f), 0.24f),
                   segment(p, vec2(-0.62f, 0.62f), vec2(0.62f, -0.62f), 0.24f));
    case Icon::Back:
      return unite(segment(p, vec2(-0.7f, 0), vec2(0.75f, 0), 0.22f),
                   unite(segment(p, vec2(-0.7f, 0), vec2(-0.1f, 0.6f), 0.22f),
                         segment(p, vec2(-0.7f, 0), vec2(-0.1f, -0.6f), 0.22f)));
    case Icon::Music:
      return music(p);
    case Icon::Sound:
      return sound(p);
    case Icon::Check:
      return unite(segment(p, vec2(-0.7f, 0.0f), vec2(-0.2f, -0.5f), 0.24f),
                   segment(p, vec2(-0.2f, -0.5f), vec2(0.75f, 0.6f), 0.24f));
    case Icon::Slash:
      return segment(p, vec2(-0.8f, 0.8f), vec2(0.8f, -0.8f), 0.2f);
    case Icon::Chevron:
      return unite(segment(p, vec2(-0.65f, 0.3f), vec2(0.0f, -0.35f), 0.24f),
                   segment(p, vec2(0.0f, -0.35f), vec2(0.65f, 0.3f), 0.24f));
  }
  // A value without a case counts as outside everywhere, so it yields an empty figure.
  return 1.0f;
}

}  // namespace mz::platform
