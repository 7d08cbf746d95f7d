// The cost of a moment from the sky. Each solar term is found by Newton's
// method on the Sun's apparent longitude from eraEpv00, whose series of
// about 2,000 terms is most of the time; compare-lunar-javascript.mjs times
// the peer library on the same work.
#include <benchmark/benchmark.h>

#include "astro/Ephemeris.h"
#include "astro/Moments.h"

namespace {

using namespace tongshu::astro;

// One term per iteration, walking through the years and the 24 terms.
void BM_SolarTermMoment(benchmark::State& state) {
  int year = 1901, index = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolarTermMoment(year, index));
    if (++index > 24) {
      index = 1;
      year = year == 2050 ? 1901 : year + 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolarTermMoment)->Unit(benchmark::kMicrosecond);

// One evaluation of the Sun's apparent longitude: the unit of the search.
void BM_ApparentSunLongitude(benchmark::State& state) {
  double jd = 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ApparentSunLongitude(jd));
    jd += 0.37;
  }
}
BENCHMARK(BM_ApparentSunLongitude)->Unit(benchmark::kMicrosecond);

void BM_NewMoon(benchmark::State& state) {
  double near = 2451550.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NewMoonNear(near));
    near += 29.530588861;
  }
}
BENCHMARK(BM_NewMoon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
