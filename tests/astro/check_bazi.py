#!/usr/bin/env python3
"""tongshu-cli bazi's times against independent sources.

- China's clock: for readings inside and around each span of summer time,
  the Beijing standard time bazi reports equals the tz database's (Python's
  zoneinfo, zone Asia/Shanghai) reading of the same clock, less its summer
  hour.
- True solar time: with --longitude, the solar time bazi reports equals 12 h
  plus the hour angle of the apparent Sun at that longitude, from PyEphem,
  within 3 s, over dates that span the equation of time's extremes.
"""
import json
import math
import subprocess
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import ephem

CLI = sys.argv[1]
SHANGHAI = ZoneInfo("Asia/Shanghai")
BEIJING = timezone(timedelta(hours=8))


def bazi(*args):
    out = subprocess.run([CLI, "bazi", *args, "--json"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


failures = []

# Summer time: noon on the first, a middle and the last day of each span, and
# the day after it.
for clock in ["1919-06-01 12:00", "1940-08-01 12:00", "1943-01-15 12:00", "1946-07-01 12:00", "1949-05-20 12:00",
              "1986-05-04 12:00", "1986-09-13 12:00", "1986-09-15 12:00", "1988-07-01 13:30", "1991-04-14 12:00",
              "1991-09-14 12:00", "1991-09-16 12:00", "1992-07-01 12:00"]:
    naive = datetime.strptime(clock, "%Y-%m-%d %H:%M")
    expected = naive.replace(tzinfo=SHANGHAI).astimezone(BEIJING).strftime("%Y-%m-%d %H:%M:%S")
    got = bazi(clock)["standard_time"]
    if got != expected:
        failures.append(f"{clock}: standard time {got}, tz database {expected}")

# True solar time.
for clock, longitude in [("2024-02-11 12:00", 116.4), ("2024-11-03 12:00", 87.6), ("2024-05-14 08:00", 121.5),
                         ("2024-07-26 20:00", -73.9), ("1950-01-01 00:30", 100.0), ("2049-12-31 23:50", 135.0)]:
    result = bazi(clock, "--longitude", str(longitude))
    instant = datetime.strptime(result["standard_time"], "%Y-%m-%d %H:%M:%S").replace(tzinfo=BEIJING)
    observer = ephem.Observer()
    observer.lon = str(longitude)
    observer.lat = "0"
    observer.pressure = 0
    observer.date = ephem.Date(instant.astimezone(timezone.utc).replace(tzinfo=None))
    sun = ephem.Sun(observer)
    hour_angle = (observer.sidereal_time() - sun.g_ra) / (2 * math.pi) * 24
    apparent = (12 + hour_angle) % 24
    solar = datetime.strptime(result["solar_time"], "%Y-%m-%d %H:%M:%S")
    got = solar.hour + solar.minute / 60 + solar.second / 3600
    seconds = ((got - apparent + 12) % 24 - 12) * 3600
    if abs(seconds) > 3:
        failures.append(f"{clock} at {longitude}: solar time {result['solar_time']}, PyEphem {apparent:.5f} h "
                        f"({seconds:+.1f} s)")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
