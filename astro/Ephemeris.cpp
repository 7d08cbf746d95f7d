#include "astro/Ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace tongshu::astro {
namespace {

constexpr double kDegreesPerRadian = 180.0 / ERFA_DPI;

double Wrap360(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

// Longitude and its rate of a geocentric position and velocity already in
// ecliptic coordinates, radians and radians a day.
Longitude EclipticLongitude(const double p[3], const double v[3], double nutation) {
  const double r2 = p[0] * p[0] + p[1] * p[1];
  return {Wrap360((std::atan2(p[1], p[0]) + nutation) * kDegreesPerRadian),
          (p[0] * v[1] - p[1] * v[0]) / r2 * kDegreesPerRadian};
}

// GCRS to the mean ecliptic and equinox of date, and the nutation in
// longitude that turns the mean equinox into the true one.
struct Frame {
  double rm[3][3];
  double dpsi;
  double deps;
};

Frame FrameOf(double jdTT) {
  Frame f{};
  eraEcm06(kJ2000, jdTT - kJ2000, f.rm);
  eraNut00b(kJ2000, jdTT - kJ2000, &f.dpsi, &f.deps);
  return f;
}

Longitude SunIn(Frame& frame, double jdTT) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, jdTT - kJ2000, pvh, pvb);
  double p[3], v[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = -pvh[0][i];
    v[i] = -pvh[1][i];
  }
  // Annual aberration: the Earth's barycentric velocity in units of c.
  double unit[3], apparent[3], beta[3];
  double distance = 0;
  eraPn(p, &distance, unit);
  for (int i = 0; i < 3; ++i) beta[i] = pvb[1][i] * ERFA_DAU / ERFA_DAYSEC / ERFA_CMPS;
  eraAb(unit, beta, distance, std::sqrt(1 - eraPdp(beta, beta)), apparent);
  // The rate takes the apparent direction with the geometric velocity:
  // aberration changes it by parts in 10^8.
  double ep[3], ev[3];
  eraRxp(frame.rm, apparent, ep);
  eraRxp(frame.rm, v, ev);
  for (double& x : ep) x *= distance;
  return EclipticLongitude(ep, ev, frame.dpsi);
}

}  // namespace

Longitude ApparentSunLongitude(double jdTT) {
  Frame frame = FrameOf(jdTT);
  return SunIn(frame, jdTT);
}

Longitude MoonPhaseAngle(double jdTT) {
  Frame frame = FrameOf(jdTT);
  const Longitude sun = SunIn(frame, jdTT);
  double pv[2][3];
  eraMoon98(kJ2000, jdTT - kJ2000, pv);
  // Light time (about 1.3 s): the Moon is seen where it was.
  const double lightDays = eraPm(pv[0]) * ERFA_DAU / ERFA_CMPS / ERFA_DAYSEC;
  double p[3], ep[3], ev[3];
  for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - pv[1][i] * lightDays;
  eraRxp(frame.rm, p, ep);
  eraRxp(frame.rm, pv[1], ev);
  const Longitude moon = EclipticLongitude(ep, ev, frame.dpsi);
  return {Wrap360(moon.degrees - sun.degrees), moon.perDay - sun.perDay};
}

double EquationOfTimeMinutes(double jdTT) {
  Frame frame = FrameOf(jdTT);
  const double lambda = SunIn(frame, jdTT).degrees / kDegreesPerRadian;
  const double epsilon = eraObl06(kJ2000, jdTT - kJ2000) + frame.deps;
  const double alpha = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) * kDegreesPerRadian;
  const double tau = (jdTT - kJ2000) / 365250.0;
  const double meanLongitude = 280.4664567 + tau * (360007.6982779 + tau * (0.03032028 + tau * (1.0 / 49931 +
                                                                           tau * (-1.0 / 15300 - tau / 2000000))));
  const double e = meanLongitude - 0.0057183 - alpha + frame.dpsi * kDegreesPerRadian * std::cos(epsilon);
  double wrapped = std::fmod(e, 360.0);
  if (wrapped > 180) wrapped -= 360;
  if (wrapped <= -180) wrapped += 360;
  return wrapped * 4;
}

}  // namespace tongshu::astro
