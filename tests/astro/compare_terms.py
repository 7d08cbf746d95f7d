#!/usr/bin/env python3
"""Every solar term of 1901-2050 from tongshu-cli against PyEphem.

PyEphem's apparent geocentric place of the Sun (true equator and equinox of
date, with aberration) is turned into ecliptic longitude of date, and each
term's moment is found where that longitude is a multiple of 15 degrees,
starting from tongshu-cli's moment. PyEphem keeps its own ΔT, so the two
differ by the difference of the ΔT models as well. Fails unless every
moment agrees within 60 s and half of them within 15 s.
"""
import json
import math
import statistics
import subprocess
import sys

import ephem

BEIJING = 8 * ephem.hour


def longitude(date):
    sun = ephem.Sun()
    sun.compute(date)
    return math.degrees(ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=date), epoch=date).lon)


def moment(target, guess):
    date = ephem.Date(guess)
    for _ in range(20):
        step = ((target - longitude(date) + 180) % 360 - 180) / 0.9856
        date = ephem.Date(date + step)
        if abs(step) < 1e-9:
            break
    return date


def main():
    cli = sys.argv[1]
    differences = []
    worst = (0, "")
    for year in range(1901, 2051):
        out = subprocess.run([cli, "terms", str(year), "--json"], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            term = json.loads(line)
            ours = ephem.Date(term["moment"].replace("-", "/")) - BEIJING
            theirs = moment(term["longitude"], ours)
            seconds = (ours - theirs) * 86400
            differences.append(abs(seconds))
            if abs(seconds) > abs(worst[0]):
                worst = (seconds, f'{term["moment"]} {term["name"]}')
    median = statistics.median(differences)
    print(f"{len(differences)} terms: median {median:.1f} s, 95th percentile "
          f"{sorted(differences)[int(len(differences) * 0.95)]:.1f} s, largest {worst[0]:+.1f} s ({worst[1]})")
    if len(differences) != 150 * 24 or worst[0] > 60 or worst[0] < -60 or median > 15:
        sys.exit(1)


if __name__ == "__main__":
    main()
