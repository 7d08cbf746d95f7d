// Times lunar-javascript's accurate solar-term moment (ShouXingUtil.qiAccurate,
// its own truncated series) over every term of 1901-2050, runs astro_bench's
// BM_SolarTermMoment on the same machine, and prints both per term with the
// ratio, and how far apart the two moments are.
//
//   npm ci && node compare-lunar-javascript.mjs [--bench PATH] [--cli PATH] [--runs N]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const { ShouXingUtil } = require('lunar-javascript');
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

const report = JSON.parse(execFileSync(bench, ['--benchmark_filter=BM_SolarTermMoment$', '--benchmark_format=json',
                                               '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'],
                                        { encoding: 'utf8' }));
const median = report.benchmarks.find((b) => b.aggregate_name === 'median');
const ours = median.cpu_time;  // microseconds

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
