"""The maps' facts from data/game/ (see data/game/CREDITS.md for their sources): extents,
runways, front lines by date, places, bridges and rail stations, read into plain tuples.

Coordinates: x grows to the north, z to the east, metres; a heading is degrees clockwise
from north (0 = +x, 90 = +z), as YOri in a mission."""

import csv
import datetime
import functools
import math
import os
from collections import defaultdict

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "game")


def rows(*parts):
    path = os.path.join(DATA, *parts)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as table:
        return list(csv.DictReader(table))


def extent(map_name):
    sizes = [(float(r["extent_x_m"]), float(r["extent_z_m"])) for r in rows("maps.csv") if r["map"] == map_name]
    return max(x for x, _ in sizes), max(z for _, z in sizes)


def known_models():
    return {r["path"].lower() for r in rows("models.csv")}


class Runway:
    def __init__(self, airfield, row):
        self.airfield = airfield
        self.start = (float(row["start_x"]), float(row["start_z"]))
        self.end = (float(row["end_x"]), float(row["end_z"]))
        self.heading = float(row["heading_deg"])
        self.length = float(row["length_m"])
        self.altitude = float(row["altitude_m"] or 0.0)
        self.parking = ((float(row["parking_x"]), float(row["parking_z"]), float(row["parking_heading"]))
                        if row["parking_x"] else None)

    def point(self, along, right):
        """A point in the runway's frame: `along` metres from its start towards its end,
        `right` metres to the right of its axis."""
        h = math.radians(self.heading)
        return (self.start[0] + along * math.cos(h) - right * math.sin(h),
                self.start[1] + along * math.sin(h) + right * math.cos(h))

    @property
    def middle(self):
        return ((self.start[0] + self.end[0]) / 2, (self.start[1] + self.end[1]) / 2)


def runways(map_name):
    """The longest runway of every airfield that has one, PWCG rows first (they carry
    parking points); one per airfield name."""
    best = {}
    for row in rows("airfields", map_name + ".csv"):
        if not row["start_x"] or not row["end_x"]:
            continue
        runway = Runway(row["airfield"], row)
        old = best.get(runway.airfield)
        if old is None or runway.length > old.length:
            best[runway.airfield] = runway
    return sorted(best.values(), key=lambda r: r.airfield)


def front_dates(map_name):
    """The first days of the map's dated lines (YYYY-MM-DD), in order."""
    return sorted({row["date"] for row in _front_rows(map_name)})


@functools.lru_cache(maxsize=None)
def _front_rows(map_name):
    return tuple(row for row in rows("fronts", map_name + ".csv") if row["side"] in ("allied", "axis"))


def front(map_name, date):
    """The allied and axis lines that hold on `date` (YYYY-MM-DD): two lists of pieces,
    each a list of (x, z) in order. Only rows with a side count. A day no line holds (before
    the first, or in a gap of the data) takes the line that starts nearest to it."""
    table = _front_rows(map_name)
    holding = [row for row in table if row["date"] <= date and (not row["valid_until"] or date <= row["valid_until"])]
    if not {row["side"] for row in holding} >= {"allied", "axis"}:
        day = _day(date)
        nearest = min({row["date"] for row in table}, key=lambda d: (abs((_day(d) - day).days), d))
        holding = [row for row in table if row["date"] == nearest]
    pieces = {"allied": defaultdict(list), "axis": defaultdict(list)}
    for row in holding:
        pieces[row["side"]][(row["date"], row["line"])].append((int(row["seq"]), float(row["x"]), float(row["z"])))
    result = {}
    for side, by_piece in pieces.items():
        latest = max(key[0] for key in by_piece)
        result[side] = [[(x, z) for _, x, z in sorted(points)] for key, points in sorted(by_piece.items())
                        if key[0] == latest]
    return result


def _day(date):
    return datetime.date.fromisoformat(date)


def places(map_name):
    seen, result = set(), []
    for row in rows("places", map_name + ".csv"):
        key = (round(float(row["x"]) / 500), round(float(row["z"]) / 500))
        if key not in seen:
            seen.add(key)
            result.append((row["name"], float(row["x"]), float(row["z"])))
    return result


def blocks(folder, map_name):
    """Bridges or rail stations: (x, z, yori, model, script), those whose model and script
    are files the game's list holds (the templates place no other)."""
    known = known_models()
    return [(float(r["x"]), float(r["z"]), float(r["yori"]), r["model"], r["script"])
            for r in rows(folder, map_name + ".csv") if r["model"].lower() in known and r["script"].lower() in known]


# ---------------------------------------------------------------- plane geometry

def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def heading_from(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360.0


def segment_distance(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def line_distance(p, pieces):
    best = math.inf
    for piece in pieces:
        for a, b in zip(piece, piece[1:]):
            best = min(best, segment_distance(p, a, b))
    return best
