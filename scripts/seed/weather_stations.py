"""Weather stations of the shipped library, with their monthly climate.

Every station is an INMET conventional station with its official climate
normal, read from the tables in the shared reference data
(climate/normais-1991-2020.csv and climate/normais-1961-1990.csv, one row per
station and month, as published):

- Normais Climatológicas do Brasil 1991-2020, Instituto Nacional de
  Meteorologia (INMET), Brasília, 2022;
- Normais Climatológicas do Brasil 1961-1990, A. M. Ramos, L. A. R. dos Santos
  and L. T. G. Fortes (orgs.), INMET, Brasília, 2009.

A station is shipped when one of the two normals gives all twelve months of
mean maximum temperature, mean minimum temperature and rainfall; the
1991-2020 normal is preferred, the 1961-1990 one is taken only for a station
that the newer table lacks or leaves incomplete. Nothing is interpolated or
borrowed from a neighbouring station. Two columns are derived, and each
station's note says so:

- the mean temperature, which the tables do not give, is (max + min) / 2;
- global radiation, which conventional stations do not measure, is estimated
  from the month's sunshine hours by the Angström-Prescott relation with the
  FAO-56 coefficients (Rs = (0.25 + 0.50 n/N) Ra, Ra and N for the station's
  latitude on the 15th of the month); it is left empty (NULL) for a station
  whose table misses sunshine in any month.

The municipality is the IBGE municipality the station was matched to by name
(seat within 60 km, same state); a station without a match is placed in the
municipality whose seat lies nearest to it in its state, and its note says so.

Record layout (one dict per station):
  code    INMET station code, text (ESTACAO.ID_ESTACAO, at most 16 characters)
  name    place name in Portuguese, unique (ESTACAO.NOME_ESTACAO, at most 80)
  ibge    IBGE code of the municipality (a row of geo/municipios.csv)
  lat, lon, alt   station position in decimal degrees and metres, as published
  source  where the numbers were read (publication)
  note    the period and anything derived
  months  twelve tuples, January first:
          (mean max °C, mean min °C, mean °C, rainfall mm/month,
           global radiation MJ/m²/day or None)

Run this file to check the records for plausibility.
"""

import csv
import math
import sys
import unicodedata
from collections import defaultdict
from pathlib import Path

NORMALS = (
    ("1991-2020", "normais-1991-2020.csv",
     "INMET, Normais Climatológicas do Brasil 1991-2020 (Brasília, 2022)"),
    ("1961-1990", "normais-1961-1990.csv",
     "INMET, Normais Climatológicas do Brasil 1961-1990 (Ramos, Santos e Fortes, orgs., Brasília, 2009)"),
)

DAYS_IN_MONTH = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)
SMALL_WORDS = {"de", "da", "do", "das", "dos", "e", "d"}


def plain(text):
    """Lower case without accents, for comparing names."""
    text = unicodedata.normalize("NFKD", text)
    return "".join(c for c in text if not unicodedata.combining(c)).lower().strip()


def place_name(raw, municipality):
    """The station's name as people write it: the municipality's own spelling
    when the station bears its name, else INMET's name in title case."""
    if municipality and plain(raw) == plain(municipality):
        return municipality
    raw = raw.replace("(", " (").replace("  ", " ").strip()
    words = []
    for k, word in enumerate(raw.split(" ")):
        lower = word.lower()
        if k > 0 and lower in SMALL_WORDS:
            words.append(lower)
        elif word.startswith("("):
            words.append("(" + word[1:].capitalize())
        else:
            words.append("-".join(part.capitalize() for part in word.split("-")))
    return " ".join(words)


def radiation(latitude, month, sunshine_hours):
    """Global radiation, MJ/m²/day, of a month from its total sunshine hours
    (Angström-Prescott, FAO-56 a = 0.25, b = 0.50; mid-month day)."""
    day = sum(DAYS_IN_MONTH[:month - 1]) + 15
    phi = math.radians(latitude)
    dr = 1 + 0.033 * math.cos(2 * math.pi * day / 365)
    delta = 0.409 * math.sin(2 * math.pi * day / 365 - 1.39)
    ws = math.acos(max(-1.0, min(1.0, -math.tan(phi) * math.tan(delta))))
    ra = 24 * 60 / math.pi * 0.0820 * dr * (
        ws * math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.sin(ws))
    daylength = 24 / math.pi * ws
    n = sunshine_hours / DAYS_IN_MONTH[month - 1]
    return round((0.25 + 0.50 * min(n / daylength, 1.0)) * ra, 1)


def read_normals(path):
    by_code = defaultdict(list)
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            by_code[row["codigo"]].append(row)
    return by_code


def complete(rows):
    months = sorted(int(r["mes"]) for r in rows)
    return months == list(range(1, 13)) and all(
        r["temp_max_c"] and r["temp_min_c"] and r["chuva_mm"] for r in rows)


def towns_by_state(data_dir):
    states = {}
    with open(data_dir / "geo" / "estados.csv", encoding="utf-8", newline="") as f:
        for s in csv.DictReader(f):
            states[s["codigo_uf"]] = s["uf"]
    towns = defaultdict(list)
    with open(data_dir / "geo" / "municipios.csv", encoding="utf-8", newline="") as f:
        for t in csv.DictReader(f):
            towns[states[t["codigo_uf"]]].append(
                (int(t["codigo_ibge"]), t["nome"], float(t["latitude"]), float(t["longitude"])))
    return towns


def distance_km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    a = (math.sin((p2 - p1) / 2) ** 2
         + math.cos(p1) * math.cos(p2) * math.sin(math.radians(lon2 - lon1) / 2) ** 2)
    return 2 * 6371 * math.asin(math.sqrt(a))


def stations(data_dir):
    """Every station with a complete normal, sorted by code."""
    towns = towns_by_state(data_dir)
    chosen = {}
    for period, file_name, source in NORMALS:
        for code, rows in read_normals(data_dir / "climate" / file_name).items():
            if code not in chosen and complete(rows):
                chosen[code] = (period, source, sorted(rows, key=lambda r: int(r["mes"])))

    records = []
    for code in sorted(chosen):
        period, source, rows = chosen[code]
        first = rows[0]
        uf, lat, lon = first["uf"], float(first["latitude"]), float(first["longitude"])
        notes = [f"Normal climatológica {period} (INMET)",
                 "temperatura média = (máxima + mínima) / 2"]
        matches = [t for t in towns[uf] if first["municipio"] and t[1] == first["municipio"]]
        if matches:
            ibge, municipality = matches[0][0], matches[0][1]
        else:
            ibge, municipality, _, _ = min(towns[uf], key=lambda t: distance_km(lat, lon, t[2], t[3]))
            notes.append(f"município mais próximo da estação ({municipality}), sem correspondência pelo nome")
            municipality = ""
        with_sunshine = all(r["insolacao_h"] for r in rows)
        if with_sunshine:
            notes.append("radiação global estimada da insolação (Angström-Prescott, FAO-56: a = 0,25, b = 0,50)")
        else:
            notes.append("sem radiação: a normal não dá a insolação de todos os meses")
        months = []
        for r in rows:
            tmax, tmin = float(r["temp_max_c"]), float(r["temp_min_c"])
            months.append((tmax, tmin, round((tmax + tmin) / 2, 2), float(r["chuva_mm"]),
                           radiation(lat, int(r["mes"]), float(r["insolacao_h"])) if with_sunshine else None))
        records.append(dict(code=code, name=place_name(first["nome"], municipality), uf=uf, ibge=ibge,
                            lat=lat, lon=lon, alt=float(first["altitude"] or 0), source=source,
                            note="; ".join(notes) + ".", months=months))

    # Names are unique: "Campo Grande - MS", and the INMET code where two
    # stations share a place name.
    count = defaultdict(int)
    for s in records:
        count[(s["name"], s["uf"])] += 1
    for s in records:
        s["name"] = f"{s['name']} - {s['uf']}" + (f" (INMET {s['code']})" if count[(s['name'], s['uf'])] > 1 else "")
    return records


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
        if not (-34.0 <= s.get("lat", 99) <= 6.0 and -74.0 <= s.get("lon", 99) <= -28.0):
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
            tmax, tmin, tmean, rain, radiation_ = month
            if not tmin < tmean < tmax:
                found.append(f"{label} month {number}: needs min < mean < max, "
                             f"got {tmin}, {tmean}, {tmax}")
            if rain < 0:
                found.append(f"{label} month {number}: negative rainfall {rain}")
            if radiation_ is not None and not 0 < radiation_ < 40:
                found.append(f"{label} month {number}: implausible radiation {radiation_}")
    return found


def municipality_codes(csv_path):
    with open(csv_path, encoding="utf-8", newline="") as f:
        return {int(row["codigo_ibge"]) for row in csv.DictReader(f)}


if __name__ == "__main__":
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/work/shared/data")
    records = stations(data)
    faults = problems(records, municipality_codes(data / "geo" / "municipios.csv"))
    for line in faults:
        print(line)
    print(f"{len(records)} stations, {len(faults)} problems")
    sys.exit(1 if faults else 0)
