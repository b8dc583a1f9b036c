"""Weather stations of the shipped library, with their monthly climate.

Every station carries the published 1991-2020 climate normals of an INMET
conventional station ("Normais Climatológicas do Brasil 1991-2020"), read from
the INMET tables or from a page that quotes them for that station, never
estimated, interpolated or borrowed from a neighbouring station. A station
whose twelve months of maximum, minimum and mean temperature and rainfall
cannot all be read from such a source is left out: no station is better than a
station with invented weather.

Record layout (one dict per station):
  code    INMET station code, text (ESTACAO.ID_ESTACAO, at most 16 characters)
  name    place name in Portuguese, unique (ESTACAO.NOME_ESTACAO, at most 80)
  ibge    IBGE code of the municipality (a row of geo/municipios.csv)
  lat, lon, alt   station position in decimal degrees and metres, as published
  source  where the numbers were read (publication and address)
  note    anything derived; when a source gives only the mean maximum and the
          mean minimum, the mean is (max + min) / 2 and the note says so
  months  twelve tuples, January first:
          (mean max °C, mean min °C, mean °C, rainfall mm/month,
           global radiation MJ/m²/day or None when the source has none)

The list is empty for now: none of the sources within reach gave a complete
1991-2020 table (temperatures and rainfall, all twelve months) for a station,
and partial tables are not filled in. Stations are added here as their
published tables are read.

Run this file to check the records for plausibility.
"""

import csv
import sys
from pathlib import Path

STATIONS = []


def problems(stations, ibge_codes):
    """Every implausible or inconsistent record, as readable lines; [] when sound."""
    found = []
    if not stations:
        found.append("no stations: the library would ship without climate")
    seen_codes, seen_names = set(), set()
    for s in stations:
        label = f"{s.get('code')} {s.get('name')}"
        code, name = str(s.get("code", "")), str(s.get("name", ""))
        if not code or len(code) > 16:
            found.append(f"{label}: station code must be 1 to 16 characters")
        if not name or len(name) > 80:
            found.append(f"{label}: name must be 1 to 80 characters")
        if code in seen_codes:
            found.append(f"{label}: repeated station code")
        if name in seen_names:
            found.append(f"{label}: repeated name")
        seen_codes.add(code)
        seen_names.add(name)
        if s.get("ibge") not in ibge_codes:
            found.append(f"{label}: IBGE code {s.get('ibge')} is not a municipality")
        if not (-34.0 <= s.get("lat", 99) <= 6.0 and -74.0 <= s.get("lon", 99) <= -34.0):
            found.append(f"{label}: position outside Brazil")
        if not s.get("source"):
            found.append(f"{label}: no source")
        months = s.get("months", [])
        if len(months) != 12:
            found.append(f"{label}: {len(months)} months, expected 12")
        for number, month in enumerate(months, start=1):
            if len(month) != 5:
                found.append(f"{label} month {number}: expected 5 values")
                continue
            tmax, tmin, tmean, rain, radiation = month
            if not tmin < tmean < tmax:
                found.append(f"{label} month {number}: needs min < mean < max, "
                             f"got {tmin}, {tmean}, {tmax}")
            if rain < 0:
                found.append(f"{label} month {number}: negative rainfall {rain}")
            if radiation is not None and not 0 < radiation < 40:
                found.append(f"{label} month {number}: implausible radiation {radiation}")
    return found


def municipality_codes(csv_path):
    with open(csv_path, encoding="utf-8", newline="") as f:
        return {int(row["codigo_ibge"]) for row in csv.DictReader(f)}


if __name__ == "__main__":
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/work/shared/data")
    faults = problems(STATIONS, municipality_codes(data / "geo" / "municipios.csv"))
    for line in faults:
        print(line)
    print(f"{len(STATIONS)} stations, {len(faults)} problems")
    sys.exit(1 if faults else 0)
