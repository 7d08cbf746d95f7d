#include "astro/Moments.h"

#include <cmath>

#include "astro/DeltaT.h"
#include "astro/Ephemeris.h"

namespace tongshu::astro {
namespace {

constexpr double kUnixEpoch = 2440587.5;
constexpr double kSecondsPerDay = 86400.0;

double DecimalYear(JulianDay jd) { return 2000.0 + (jd - kJ2000) / 365.25; }

// The signed difference a - b of two angles, in (-180, 180].
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// Newton's method on an angle that grows with time: its rate comes with
// it. A step of dt days leaves an error of about curvature * dt^2 days, so
// a step small enough is the last one.
template <class Angle>
JulianDay Solve(Angle angleAt, double target, double tt, double curvature) {
  for (int step = 0; step < 8; ++step) {
    const Longitude now = angleAt(tt);
    const double dt = AngleDifference(target, now.degrees) / now.perDay;
    tt += dt;
    if (curvature * dt * dt < 1e-7) break;  // under 10 ms left
  }
  return UtOf(tt);
}

// |λ''| / (2 λ') of the Sun's longitude, per day: the speed swings between
// 0.953 and 1.019 degrees a day over the anomalistic year.
constexpr double kSunCurvature = 3e-4;
// The same for the Moon's elongation, whose speed swings by a quarter within
// a month.
constexpr double kMoonCurvature = 0.07;

// Where to start: the moment the Sun's mean motion with the equation of the
// centre (J. Meeus, Astronomical Algorithms, chapter 25, good to 0.01
// degrees) reaches the longitude, so that one step of the real search is
// usually the only one.
double FirstGuessTT(double degrees, double tt) {
  for (int i = 0; i < 3; ++i) tt += AngleDifference(degrees, RoughSunLongitude(tt)) / 0.9856474;
  return tt;
}

}  // namespace

double RoughSunLongitude(double jdTT) noexcept {
  const double t = (jdTT - kJ2000) / 36525.0;
  const double m = (357.52911 + 35999.05029 * t) * (3.14159265358979323846 / 180);
  const double centre = (1.914602 - 0.004817 * t) * std::sin(m) + 0.019993 * std::sin(2 * m);
  const double longitude = std::fmod(280.46646 + 36000.76983 * t + centre - 0.00569, 360.0);
  return longitude < 0 ? longitude + 360 : longitude;
}

double TtOf(JulianDay ut) noexcept { return ut + DeltaTSeconds(DecimalYear(ut)) / kSecondsPerDay; }

JulianDay UtOf(double jdTT) noexcept {
  // ΔT changes by well under a second a day, so one step back is exact.
  const double guess = jdTT - DeltaTSeconds(DecimalYear(jdTT)) / kSecondsPerDay;
  return jdTT - DeltaTSeconds(DecimalYear(guess)) / kSecondsPerDay;
}

JulianDay SunLongitudeMoment(double degrees, JulianDay near) {
  return Solve(ApparentSunLongitude, degrees, FirstGuessTT(degrees, TtOf(near)), kSunCurvature);
}

// The new moon nearest to a TT date by the mean lunation and the largest
// periodic terms of Meeus' chapter 49 (good to a few minutes).
double NewMoonGuessTT(double tt) {
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double k = std::round((tt - 2451550.09766) / 29.530588861);
  const double t = k / 1236.85;
  const double e = 1 - 0.002516 * t;
  const double m = (2.5534 + 29.10535670 * k) * kRadian;         // the Sun's mean anomaly
  const double mm = (201.5643 + 385.81693528 * k) * kRadian;     // the Moon's
  const double f = (160.7108 + 390.67050284 * k) * kRadian;      // its argument of latitude
  const double omega = (124.7746 - 1.56375588 * k) * kRadian;
  return 2451550.09766 + 29.530588861 * k + 0.00015437 * t * t - 0.40720 * std::sin(mm) +
         0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mm) + 0.01039 * std::sin(2 * f) +
         0.00739 * e * std::sin(mm - m) - 0.00514 * e * std::sin(mm + m) + 0.00208 * e * e * std::sin(2 * m) -
         0.00111 * std::sin(mm - 2 * f) - 0.00057 * std::sin(mm + 2 * f) + 0.00056 * e * std::sin(2 * mm + m) -
         0.00042 * std::sin(3 * mm) + 0.00042 * e * std::sin(m + 2 * f) + 0.00038 * e * std::sin(m - 2 * f) -
         0.00024 * e * std::sin(2 * mm - m) - 0.00017 * std::sin(omega);
}

JulianDay NewMoonNear(JulianDay near) {
  return Solve(MoonPhaseAngle, 0.0, NewMoonGuessTT(TtOf(near)), kMoonCurvature);
}

JulianDay SolarTermMoment(int year, int index) {
  // Term 2m-1 falls near the 6th of month m, term 2m near the 21st.
  const int month = (index + 1) / 2;
  const int day = index % 2 == 1 ? 6 : 21;
  const std::chrono::sys_days guess{std::chrono::year{year} / month / day};
  const double longitude = std::fmod(285.0 + 15.0 * (index - 1), 360.0);
  return SunLongitudeMoment(longitude, FromSysSeconds(std::chrono::sys_seconds{guess}));
}

std::chrono::sys_seconds ToSysSeconds(JulianDay jd) {
  return std::chrono::sys_seconds{std::chrono::seconds{std::llround((jd - kUnixEpoch) * kSecondsPerDay)}};
}

JulianDay FromSysSeconds(std::chrono::sys_seconds t) {
  return kUnixEpoch + static_cast<double>(t.time_since_epoch().count()) / kSecondsPerDay;
}

}  // namespace tongshu::astro
