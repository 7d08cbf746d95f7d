#pragma once
// ΔT = TT − UT1, the clock of the ephemerides against the Earth's rotation.
namespace tongshu::astro {

// ΔT in seconds at a decimal year (2024.5 is mid-2024), from the
// polynomial expressions of F. Espenak and J. Meeus, "Five Millennium Canon
// of Solar Eclipses: -1999 to +3000" (NASA/TP-2006-214141), section 2.6,
// as published on NASA's eclipse web site ("Polynomial Expressions for
// Delta T"). Measured values stand behind them up to 2005; later years are
// their extrapolation (about 4 s above the measured value in 2024).
double DeltaTSeconds(double decimalYear) noexcept;

}  // namespace tongshu::astro
