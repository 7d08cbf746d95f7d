// Side by side with lunar-javascript on the same machine:
//  - a solar-term moment: its ShouXingUtil.qiAccurate (its own truncated
//    series) over every term of 1901-2050 against astro_bench's
//    BM_SolarTermMoment, and how far apart the moments are;
//  - a set of four pillars: its EightChar over random moments of 1901-2050
//    against BM_FourPillars;
//  - the lunar months of 2051-2200: every day of tongshu-cli lunar against
//    its Lunar, with the month starts that differ and our new moon's time.
//
//   npm ci && node compare-lunar-javascript.mjs [--bench PATH] [--cli PATH] [--runs N]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const { ShouXingUtil, Solar } = require('lunar-javascript');
const here = dirname(fileURLToPath(import.meta.url));

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const bench = resolve(option('--bench', join(here, '../../build/default/bin/astro_bench')));
const cli = resolve(option('--cli', join(here, '../../build/default/bin/tongshu-cli')));
const runs = Number(option('--runs', 5));
for (const path of [bench, cli]) {
  if (!existsSync(path)) {
    console.error(`${path} not found; build astro_bench and tongshu-cli (preset default)`);
    process.exit(2);
  }
}

// The terms of 1901-2050 as qiAccurate numbers them: the k-th multiple of
// 15 degrees of longitude counted from the 冬至 before J2000.
const step = Math.PI / 12;
const first = Math.floor(((-36159 + 293) / 365.2422) * 24);
const last = Math.floor(((18627 + 293) / 365.2422) * 24);
let best = Infinity;
let sink = 0;
for (let run = 0; run < runs; ++run) {
  const start = process.cpuUsage();
  for (let k = first; k <= last; ++k) sink += ShouXingUtil.qiAccurate(k * step);
  const used = process.cpuUsage(start);
  best = Math.min(best, (used.user + used.system) / (last - first + 1));
}

function benchMedian(name) {
  const report = JSON.parse(execFileSync(bench, [`--benchmark_filter=${name}$`, '--benchmark_format=json',
                                                 '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'],
                                          { encoding: 'utf8' }));
  return report.benchmarks.find((b) => b.aggregate_name === 'median').cpu_time;  // microseconds
}
const ours = benchMedian('BM_SolarTermMoment');

// Four pillars: random moments (a fixed seed), day change at 23:00 (sect 1).
let seed = 1;
const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
const moments = Array.from({ length: 2000 }, () => new Date(Date.UTC(1901, 0, 1) + random() * 150 * 365 * 86400000));
let bestPillars = Infinity;
for (let run = 0; run < runs; ++run) {
  const start = process.cpuUsage();
  for (const m of moments) {
    const e = Solar.fromYmdHms(m.getUTCFullYear(), m.getUTCMonth() + 1, m.getUTCDate(), m.getUTCHours(),
                               m.getUTCMinutes(), m.getUTCSeconds()).getLunar().getEightChar();
    e.setSect(1);
    sink += e.getYear().length + e.getMonth().length + e.getDay().length + e.getTime().length;
  }
  const used = process.cpuUsage(start);
  bestPillars = Math.min(bestPillars, (used.user + used.system) / moments.length);
}
const oursPillars = benchMedian('BM_FourPillars');

// Month starts of 2051-2200.
const lunarLines = execFileSync(cli, ['lunar', '--from', '2051-01-01', '--to', '2200-12-31', '--json'],
                                { encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] })
                       .trim().split('\n');
const differingStarts = [];
let differingDays = 0;
for (const line of lunarLines) {
  const o = JSON.parse(line);
  const [y, m, d] = o.date.split('-').map(Number);
  const l = Solar.fromYmd(y, m, d).getLunar();
  const code = Math.sign(l.getMonth()) * (Math.abs(l.getMonth()) * 100 + l.getDay());
  if (code === o.code) continue;
  ++differingDays;
  if (Math.abs(o.code) % 100 === 1 || Math.abs(code) % 100 === 1) differingStarts.push(o.date);
}

// Moments side by side, Beijing time: qiAccurate returns days from J2000 (TT
// noon) in Beijing time.
const differences = [];
for (let year = 1901; year <= 2050; ++year) {
  const lines = execFileSync(cli, ['terms', String(year), '--json'], { encoding: 'utf8' }).trim().split('\n');
  for (const line of lines) {
    const { moment } = JSON.parse(line);
    const oursMs = Date.parse(moment.replace(' ', 'T') + '+08:00');
    const jd = (oursMs / 86400000 + 2440587.5) - 2451545 + 1 / 3;  // days from J2000, Beijing
    const theirs = ShouXingUtil.qiAccurate2(jd);
    differences.push(Math.abs(theirs - jd) * 86400);
  }
}
differences.sort((a, b) => a - b);
if (!Number.isFinite(sink)) throw new Error('lunar-javascript gave no moment');
console.log(`lunar-javascript qiAccurate: ${best.toFixed(1)} µs a term (best of ${runs}, ${last - first + 1} terms, CPU)`);
console.log(`astro_bench BM_SolarTermMoment: ${ours.toFixed(1)} µs a term (median of 3, CPU)`);
console.log(`ratio: ours take ${(ours / best).toFixed(2)} times as long`);
console.log(`moments apart: median ${differences[differences.length >> 1].toFixed(1)} s, largest ${differences.at(-1).toFixed(1)} s over ${differences.length} terms`);
console.log(`lunar-javascript EightChar: ${bestPillars.toFixed(1)} µs a set of four pillars (best of ${runs}, ${moments.length} moments, CPU)`);
console.log(`astro_bench BM_FourPillars: ${oursPillars.toFixed(2)} µs (median of 3, CPU): ${(bestPillars / oursPillars).toFixed(0)} times as fast`);
console.log(`2051-2200: ${lunarLines.length} days, ${differingDays} with another lunar date; month starts apart: ${differingStarts.join(' ') || 'none'}`);
