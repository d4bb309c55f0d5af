"""Where everything of one period stands, chosen from the map's facts: the front of the
period's date, the stretch of it the mission is about, three real airfields per side,
targets at real bridges, stations, places and airfields on the other side, and the
sites of each side's own furniture behind its lines.

Sides: a point belongs to the side whose front line is nearer; its depth is its distance
to that line. A period's airfields, targets and furniture must hold for every day of the
period: a point's depth is the least over the fronts of all the period's days, and a point
that is on the other side on any of them has none (a negative depth)."""

import math

from template_parts import game_data as gd
from template_parts.maps import PERIOD_DAYS

SIDES = ("allied", "axis")
# Nothing of a mission comes closer to the map's edge than this: routes, air starts and
# detection zones reach some kilometres beyond the points they are laid from.
EDGE = 15000.0
# Ramp points in a runway's frame (along, right): the two ramp rows stand beside the
# runway near its start and reach to its far side, every plane within 150 m of it.
RAMP_BLUE = (40.0, -20.0)
RAMP_RED = (100.0, -20.0)
# The line-up goes back from "flight_takeoff" by up to some 250 m.
TAKEOFF_ALONG = 150.0
# Each target type and where the data places it.
TARGET_SITES = {
    "airfield": "airfield", "artillery": "near", "train": "station", "ammo dump": "town", "bridge": "bridge",
    "armor": "near", "fuel dump": "town", "garrison": "town", "HQ": "town", "vehicles": "near",
    "balloon": "near", "resupply": "town", "rescue": "near",
}
LOCATIONS = 3


def other(side):
    return "axis" if side == "allied" else "allied"


class Plan:
    """Every position of one period of one map; raises ValueError where the data cannot
    give what the generator needs."""

    def __init__(self, map_info, letter):
        name = map_info.name
        self.letter = letter
        self.date = map_info.period_dates[letter]
        self.extent = gd.extent(name)
        self.period_lines = self.lines_of_period(name, letter)
        self.lines = gd.front(name, self.date)
        self.cache = {}
        self.runways = [r for r in gd.runways(name) if self.inside(r.start, EDGE) and self.inside(r.end, EDGE)]
        self.places = [(n, x, z) for n, x, z in gd.places(name) if self.inside((x, z), EDGE)]
        self.bridges = [b for b in gd.blocks("bridges", name) if self.inside(b[:2], EDGE)]
        self.stations = [s for s in gd.blocks("rail_stations", name)
                         if self.inside(s[:2], EDGE) and "tupik" not in s[3]]
        self.focus, self.date, self.lines = self.choose_focus()
        self.airfields = {side: self.choose_airfields(side) for side in SIDES}
        self.targets = {side: {t: self.choose_targets(side, t) for t in TARGET_SITES} for side in SIDES}
        self.front_icons = self.front_stretch()

    # ------------------------------------------------------------ sides

    def inside(self, p, margin=0.0):
        return margin <= p[0] <= self.extent[0] - margin and margin <= p[1] <= self.extent[1] - margin

    def side_of(self, p):
        distances = self.line_distances(p)
        return "allied" if distances["allied"] < distances["axis"] else "axis"

    def line_distances(self, p):
        key = (round(p[0], 1), round(p[1], 1))
        if key not in self.cache:
            self.cache[key] = {side: gd.line_distance(p, self.lines[side]) for side in SIDES}
        return self.cache[key]

    def lines_of_period(self, name, letter):
        """The distinct fronts of the period's days: its first and last day's and every line
        the data starts inside it."""
        first, last = PERIOD_DAYS[name][letter]
        dates = [first] + [d for d in gd.front_dates(name) if first < d <= last] + [last]
        found, seen = [], set()
        for date in dates:
            lines = gd.front(name, date)
            key = tuple((side, tuple(tuple(piece) for piece in lines[side])) for side in SIDES)
            if key not in seen:
                seen.add(key)
                found.append((date, lines))
        return found

    def depth(self, p, side):
        """How far `p` lies behind `side`'s line on the period's day where it lies least
        far behind, or a negative number when it is not on that side on some day."""
        key = (round(p[0], 1), round(p[1], 1), side)
        if key not in self.cache:
            worst = math.inf
            for _, lines in self.period_lines:
                own, enemy = gd.line_distance(p, lines[side]), gd.line_distance(p, lines[other(side)])
                worst = min(worst, own if own < enemy else -own)
                if worst < 0:
                    break
            self.cache[key] = worst
        return self.cache[key]

    def near_focus(self, p, radius):
        return gd.distance(p, self.focus) <= radius

    # ------------------------------------------------------------ choices

    def airfield_candidates(self, side, focus, radius):
        found = []
        for runway in self.runways:
            d = min(self.depth(runway.start, side), self.depth(runway.end, side), self.depth(runway.point(*RAMP_RED), side))
            if d >= 5000.0 and gd.distance(runway.middle, focus) <= radius:
                found.append((d, runway))
        return sorted(found, key=lambda item: (item[0], item[1].airfield))

    def town_candidates(self, side, focus, low, high, radius=45000.0):
        return [(n, x, z) for n, x, z in self.places
                if low <= self.depth((x, z), side) <= high and gd.distance((x, z), focus) <= radius]

    def choose_focus(self):
        """The front point with the most airfields and places close behind both lines for
        the whole period, on the line of any day of the period (the period's own date first
        on a tie, then the point nearer the map's centre); returns the point, the date of
        its line and the line, which the mission draws."""
        centre = (self.extent[0] / 2, self.extent[1] / 2)
        best = None
        for date, lines in [(self.date, self.lines)] + self.period_lines:
            for piece in lines["allied"]:
                for p in piece[::2]:
                    if not self.inside(p, EDGE + 10000.0):
                        continue
                    score = min(min(len(self.airfield_candidates(side, p, 90000.0)), 6) +
                                min(len(self.town_candidates(other(side), p, 2000.0, 20000.0)), 9) / 3.0
                                for side in SIDES)
                    key = (score, date == self.date, -gd.distance(p, centre))
                    if best is None or key > best[0]:
                        best = (key, p, date, lines)
        if best is None:
            raise ValueError("no front point inside the map")
        return best[1], best[2], best[3]

    def choose_airfields(self, side):
        """Three fields of the side: nearest the front, middle, farthest behind."""
        for radius in (90000.0, 120000.0, 160000.0):
            found = self.airfield_candidates(side, self.focus, radius)
            if len(found) >= 3:
                break
        else:
            raise ValueError(f"fewer than three {side} airfields behind the front of {self.date}")
        close, far = found[0], found[-1]
        if far[0] > 90000.0:
            far = max((f for f in found if f[0] <= 90000.0 and f is not close), key=lambda f: f[0], default=far)
        middle_depth = (close[0] + far[0]) / 2
        middle = min((f for f in found if f is not close and f is not far), key=lambda f: abs(f[0] - middle_depth))
        return [close[1], middle[1], far[1]]

    def choose_targets(self, side, target_type):
        """Up to LOCATIONS target sites (x, z, heading) on the other side's ground for the
        aircraft of `side`."""
        enemy = other(side)
        kind = TARGET_SITES[target_type]
        sites = []
        if kind == "airfield":
            for d, runway in self.airfield_candidates(enemy, self.focus, 80000.0)[:LOCATIONS]:
                x, z = runway.parking[:2] if runway.parking else runway.point(RAMP_RED[0], -150.0)
                sites.append((x, z, runway.heading))
        elif kind in ("bridge", "station"):
            blocks = self.bridges if kind == "bridge" else self.stations
            found = sorted((gd.distance(b[:2], self.focus), b) for b in blocks
                           if 1000.0 <= self.depth(b[:2], enemy) <= 30000.0 and self.near_focus(b[:2], 60000.0))
            for _, b in found:
                if all(gd.distance(b[:2], s[:2]) > 3000.0 for s in sites):
                    sites.append((b[0], b[1], b[2]))
                if len(sites) == LOCATIONS:
                    break
        else:
            low, high = (1500.0, 10000.0) if kind == "near" else (3000.0, 25000.0)
            towns = sorted(self.town_candidates(enemy, self.focus, low, high),
                           key=lambda t: (gd.distance(t[1:], self.focus), t[0]))
            offset = {"artillery": 0, "armor": 1, "vehicles": 2, "balloon": 3, "rescue": 4, "ammo dump": 0,
                      "fuel dump": 1, "garrison": 2, "HQ": 3, "resupply": 4}[target_type]
            towns = towns[offset:] + towns[:offset]
            for name, x, z in towns:
                if all(gd.distance((x, z), s[:2]) > 2000.0 for s in sites):
                    heading = self.facing_front((x, z), enemy)
                    sites.append((x, z, heading))
                if len(sites) == LOCATIONS:
                    break
        return sites

    def facing_front(self, p, side):
        """The heading from `p` towards the nearest point of the other side's line."""
        best = min(((gd.distance(p, q), q) for piece in self.lines[other(side)] for q in piece), key=lambda t: t[0])
        return gd.heading_from(p, best[1])

    def own_sites(self, side, low, high, count, spacing=2500.0, skip=0):
        """`count` real places of the side between `low` and `high` metres behind its line,
        nearest the focus first; where the side has too few, the band and the spacing widen."""
        for widen in (1.0, 1.6, 2.5, 4.0):
            towns = sorted(self.town_candidates(side, self.focus, low / widen, high * widen, radius=70000.0 * widen),
                           key=lambda t: (gd.distance(t[1:], self.focus), t[0]))
            towns = towns[skip:] + towns[:skip]
            sites = []
            for name, x, z in towns:
                if all(gd.distance((x, z), s[:2]) > spacing / widen for s in sites):
                    sites.append((x, z, self.facing_front((x, z), side)))
                if len(sites) == count:
                    return sites
        raise ValueError(f"fewer than {count} {side} places {low:.0f}..{high:.0f} m behind the front of {self.date}")

    def front_points(self, count, spacing=8000.0):
        """Points midway between the two lines near the focus, `spacing` apart."""
        points = []
        for piece in self.lines["allied"]:
            for p in piece:
                if not self.inside(p, EDGE) or not self.near_focus(p, 60000.0):
                    continue
                q = min((q for piece2 in self.lines["axis"] for q in piece2), key=lambda q: gd.distance(p, q))
                mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
                points.append((gd.distance(mid, self.focus), mid))
        chosen = []
        for _, p in sorted(points):
            if all(gd.distance(p, c) >= spacing for c in chosen):
                chosen.append(p)
            if len(chosen) == count:
                return chosen
        raise ValueError(f"fewer than {count} front points near the focus on {self.date}")

    def front_stretch(self):
        """The front drawn on the map: the allied line's piece nearest the focus, within
        80 km of it, points at least 2 km apart, each moved halfway towards the axis line."""
        piece = min(self.lines["allied"], key=lambda pc: gd.line_distance(self.focus, [pc]))
        axis_points = [q for pc in self.lines["axis"] for q in pc]
        drawn = []
        for p in piece:
            if not self.near_focus(p, 80000.0) or not self.inside(p, 500.0):
                continue
            q = min(axis_points, key=lambda q: gd.distance(p, q))
            mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
            if not drawn or gd.distance(mid, drawn[-1]) >= 2000.0:
                drawn.append(mid)
        if len(drawn) < 2:
            raise ValueError(f"no stretch of front to draw on {self.date}")
        return drawn
