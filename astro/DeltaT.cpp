#include "astro/DeltaT.h"

#include <array>

namespace tongshu::astro {
namespace {

// One piece: valid for years below `until`, a polynomial in (y - origin) / scale.
struct Piece {
  double until;
  double origin;
  double scale;
  std::array<double, 8> c;  // c[0] + c[1] u + c[2] u^2 + ...
};

// Espenak & Meeus (2006), section 2.6, piece by piece.
constexpr std::array<Piece, 12> kPieces{{
    {500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521, 0}},
    {1600, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073, 0}},
    {1700, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129, 0, 0, 0, 0}},
    {1800, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000, 0, 0, 0}},
    {1860, 1800, 1,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1900, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1920, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1941, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1961, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
    {1986, 1975, 1, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0, 0, 0}},
    {2005, 2000, 1, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599, 0, 0}},
    {2050, 2000, 1, {62.92, 0.32217, 0.005589, 0, 0, 0, 0, 0}},
}};

// The long-term parabola of the canon, used before -500 and after 2150.
double Parabola(double y) {
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

double DeltaTSeconds(double y) noexcept {
  if (y < -500 || y >= 2150) return Parabola(y);
  if (y >= 2050) return Parabola(y) - 0.5628 * (2150 - y);  // joins the parabola smoothly in 2150
  for (const Piece& p : kPieces) {
    if (y >= p.until) continue;
    const double u = (y - p.origin) / p.scale;
    double sum = 0;
    for (auto c = p.c.rbegin(); c != p.c.rend(); ++c) sum = sum * u + *c;
    return sum;
  }
  return Parabola(y);
}

}  // namespace tongshu::astro
