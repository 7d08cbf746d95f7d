#pragma once
// Where the Sun and the Moon stand as seen from the centre of the Earth, from
// the IAU's SOFA routines in their ERFA edition: the Earth's orbit from
// eraEpv00, the Moon from eraMoon98, precession from eraEcm06 and nutation
// from eraNut00b. Dates are Julian dates in TT.
namespace tongshu::astro {

inline constexpr double kJ2000 = 2451545.0;

// An ecliptic longitude in degrees, [0, 360), with its rate in degrees a day.
struct Longitude {
  double degrees;
  double perDay;
};

// The Sun's apparent geocentric longitude: aberration from the Earth's
// barycentric velocity, on the true ecliptic and equinox of date.
Longitude ApparentSunLongitude(double jdTT);

// The Moon's apparent longitude less the Sun's, [0, 360): 0 at new moon.
Longitude MoonPhaseAngle(double jdTT);

// The equation of time in minutes: apparent solar time less mean solar
// time, the Sun's mean longitude (J. Meeus, Astronomical Algorithms,
// equations 28.2 and 28.3) against its apparent right ascension.
double EquationOfTimeMinutes(double jdTT);

}  // namespace tongshu::astro
