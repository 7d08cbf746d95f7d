#pragma once
// Moments found in the sky: the solar terms and the new moons, in UT.
#include <array>
#include <chrono>

namespace tongshu::astro {

// A moment as a Julian date in UT (UT1; UTC differs by under a second).
using JulianDay = double;

// TT from UT and back, through ΔT.
double TtOf(JulianDay ut) noexcept;
JulianDay UtOf(double jdTT) noexcept;

// The Sun's apparent longitude in degrees from its mean motion and the
// equation of the centre alone (J. Meeus, Astronomical Algorithms, chapter
// 25): within 0.01 degrees, a quarter of an hour of the Sun's motion. Where
// the search starts, and what tells whether the exact place is needed.
double RoughSunLongitude(double jdTT) noexcept;

// The moment, within a day or two of `near`, at which the Sun's apparent
// longitude is `degrees`.
JulianDay SunLongitudeMoment(double degrees, JulianDay near);

// The new moon nearest to `near` (within about ten days of it).
JulianDay NewMoonNear(JulianDay near);

// The solar term with index 1 (小寒, 285°) .. 24 (冬至, 270°) of a
// Gregorian year; every one falls inside its year, in UT and in Beijing time.
JulianDay SolarTermMoment(int year, int index);

// A Julian date as a point of the system clock, to the nearest second, and back.
std::chrono::sys_seconds ToSysSeconds(JulianDay jd);
JulianDay FromSysSeconds(std::chrono::sys_seconds t);

}  // namespace tongshu::astro
