// The cost of a moment from the sky. Each solar term is found by Newton's
// method on the Sun's apparent longitude from eraEpv00, whose series of
// about 2,000 terms is most of the time; compare-lunar-javascript.mjs times
// the peer library on the same work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "astro/ChinaTime.h"
#include "astro/Ephemeris.h"
#include "astro/FourPillars.h"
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

// Moments spread over 1901-2050 at odd hours, the same each run.
std::chrono::local_seconds NextMoment(std::uint64_t& state) {
  state = state * 6364136223846793005u + 1442695040888963407u;
  const auto seconds = static_cast<std::int64_t>((state >> 11) % (150ull * 365 * 86400));
  return std::chrono::local_days{std::chrono::year{1901} / 1 / 1} + std::chrono::seconds{seconds};
}

// A set of four pillars from a clock reading in China: summer time, the
// Sun's place at the moment (exactly only within a few minutes of a 节),
// and the day and hour.
void BM_FourPillars(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const std::chrono::local_seconds clock = NextMoment(seed);
    benchmark::DoNotOptimize(PillarsOf(FromChinaClock(clock), clock, DayChange::At23));
  }
}
BENCHMARK(BM_FourPillars)->Unit(benchmark::kMicrosecond);

// The same with true solar time and the 节 before and after, as bazi --json
// --longitude gives them.
void BM_FourPillarsSolarTimeAndJie(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const std::chrono::sys_seconds instant = FromChinaClock(NextMoment(seed));
    benchmark::DoNotOptimize(PillarsOf(instant, TrueSolarTime(instant, 116.4), DayChange::At23));
    benchmark::DoNotOptimize(JieAround(instant));
  }
}
BENCHMARK(BM_FourPillarsSolarTimeAndJie)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
