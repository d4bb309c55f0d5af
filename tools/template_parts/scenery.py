"""The world of the mission area, in the location template's group "Static": the map's
bridges and rail stations, and the hangar, tower and windsock of every airfield a period
uses; where on those airfields the flights stand and their parked aircraft; and the taxi
chart from the parking place to the runway.

Everything is written as the game's editor writes it (the keyword, Name, Index, LinkTrId,
the pose with its height, Model, Script, Country, Desc and the damage fields), and all of
it stands inside the rectangle of some period's front-line group, so that each run's crop
keeps the scenery of its own mission area. Nothing here carries a text the generator
searches or counts: the names are the editor's own ("Bridge", "Block", "Flag") or plain
words, and no script lies under WorldObjects\\Planes\\.

The water of the maps that have some (sea lanes, cargo routes, barge places) gives the
candidate locations of the "boats" objectives."""

import math

from template_parts import game_data as gd
from template_parts.theatre import RAMP_BLUE, RAMP_RED, other
from template_parts.writer import RAMP_CHART, chart, q

SIDES = ("allied", "axis")
# The mission area reaches this far beyond everything a period uses.
AREA_MARGIN = 5000.0

# Where there is a parking point, the second flight's row stands this far behind the first.
# A runway without one (Arras) keeps its rows beside the runway (theatre.RAMP_BLUE) and
# the short chart from there (writer.RAMP_CHART).
ROW_BEHIND = 35.0

HANGAR = ("graphics\\blocks\\arf_hangars_1.mgm", "LuaScripts\\WorldObjects\\Blocks\\arf_hangars_1.txt")
TOWER = ("graphics\\blocks\\arf_tower_2.mgm", "LuaScripts\\WorldObjects\\Blocks\\arf_tower_2.txt")
WINDSOCK = ("graphics\\flag\\windsock.mgm", "LuaScripts\\WorldObjects\\Flags\\windsock.txt")
FIELD = ("graphics\\airfields\\fakefield.mgm", "LuaScripts\\WorldObjects\\Airfields\\fakefield.txt")

# Parked aircraft and their vehicles stand in the defence pool's groups "airfield_<side>_3"
# and "airfield2_<side>_3" (ground.parked_aircraft), which the run places on the point
# "AAA_3" of the home airfield it chooses: the side's own static aircraft on the field it
# flies from in that period. The game has static blocks of Soviet and German types only
# (none of the western allies' nor of the first war's), so the fields of those get no
# point "AAA_3".
PARKED_SIDES = {"WW2_EAST": ("allied", "axis"), "WW2_WEST": ("axis",), "WW1": ()}


def parks_aircraft(map_info, side):
    return side in PARKED_SIDES[map_info.theatre]


# ---------------------------------------------------------------- mission area

def area_of(plan):
    """The rectangle of a period's front-line group: everything the period uses, and its
    drawn front, with AREA_MARGIN around, cut to the map."""
    used = list(plan.used) + list(plan.front_icons)
    return (max(0.0, min(p[0] for p in used) - AREA_MARGIN), min(plan.extent[0], max(p[0] for p in used) + AREA_MARGIN),
            max(0.0, min(p[1] for p in used) - AREA_MARGIN), min(plan.extent[1], max(p[1] for p in used) + AREA_MARGIN))


def in_area(area, x, z):
    return area[0] <= x <= area[1] and area[2] <= z <= area[3]


# ---------------------------------------------------------------- ramp and chart

def world(origin, heading, along, right):
    h = math.radians(heading)
    return (origin[0] + along * math.cos(h) - right * math.sin(h), origin[1] + along * math.sin(h) + right * math.cos(h))


# The flights' ramp rows stand beside the runway's start, not on the parking place: the
# game-data check judges a parking start by the runways alone (within 150 m of one and
# within 5 degrees of its heading), and the parking places lie 100 to 500 m off the runway
# facing across it. True puts the rows on the parking place (the program's own check
# accepts that); the dogfight spawn airfields, which stand on "blue_flight" with a chart
# drawn along their heading, then lose their runway.
RAMP_ON_PARKING = False


def ramp_points(runway):
    """The ramp points "blue_flight" and "red_flight" of a runway, each (x, z, heading):
    beside the runway's start along it, or (RAMP_ON_PARKING) on the airfield's parking place
    facing as parked planes face, the second row behind the first."""
    if runway.parking is None or not RAMP_ON_PARKING:
        return ((*runway.point(*RAMP_BLUE), runway.heading), (*runway.point(*RAMP_RED), runway.heading))
    x, z, heading = runway.parking
    return (x, z, heading), (*world((x, z), heading, -ROW_BEHIND, 0.0), heading)


def local(block, heading, point):
    """A world point in the frame of a block at `block` turned to `heading`: X along the
    heading, Y to its right."""
    h = math.radians(heading)
    dx, dz = point[0] - block[0], point[1] - block[1]
    return dx * math.cos(h) + dz * math.sin(h), -dx * math.sin(h) + dz * math.cos(h)


def airfield_place(runway):
    """The Airfield block's position and its chart points (type, X, Y): from the parking
    place (type 0) to a taxi point beside the runway's start (type 1), the runway's start
    and its end (type 2), as the editor's charts run."""
    if runway.parking is None:
        return runway.point(*RAMP_BLUE), RAMP_CHART
    park = runway.parking[:2]
    # The taxi point stands 40 m off the runway's start on the side of the parking place.
    _, right = local(runway.start, runway.heading, park)
    taxi = runway.point(0.0, math.copysign(40.0, right) if right else 40.0)
    points = [(0, park), (1, taxi), (2, runway.start), (2, runway.end)]
    return park, [(kind, *local(park, runway.heading, p)) for kind, p in points]


# What the editor writes for an airfield after its block fields.
AIRFIELD_FIELDS = [("Callsign", 0), ("Callnum", 0), ("ReturnPlanes", 0), ("Hydrodrome", 0), ("RepairFriendlies", 0),
                   ("RehealFriendlies", 0), ("RearmFriendlies", 0), ("RefuelFriendlies", 0), ("RepairTime", 0),
                   ("RehealTime", 1), ("RearmTime", 0), ("RefuelTime", 0), ("MaintenanceRadius", 1000)]


def empty_planes(depth):
    pad = "  " * depth
    return pad + "Planes\n" + pad + "{\n" + pad + "}\n"


def airfield_block(t, runway, country):
    """The Airfield block as the editor writes it, with no planes of its own and its chart."""
    (x, z), points = airfield_place(runway)
    return t.scenery("Airfield", runway.airfield, x, z, *FIELD, heading=runway.heading, country=country,
                     y=runway.altitude, durability=25000, extra=AIRFIELD_FIELDS,
                     children=[empty_planes, chart(points)])


# ---------------------------------------------------------------- static blocks

def editor_block(t, keyword, x, z, y, heading, model, script, country=0, durability=10000):
    """A Block or Bridge as the editor writes it."""
    return t.obj(keyword, keyword, x, z, y, heading, before=[("LinkTrId", 0)],
                 after=[("Model", q(model)), ("Script", q(script)), ("Country", country), ("Desc", q("")),
                        ("Durability", durability), ("DamageReport", 50), ("DamageThreshold", 1),
                        ("DeleteAfterDeath", 1)])


def flag(t, x, z, y):
    """A windsock, as the editor writes a Flag; it has no entity, since the crop may take an
    entity away and leave its flag (flags are not cropped)."""
    model, script = WINDSOCK
    return t.obj("Flag", "Flag", x, z, y, 0.0, before=[("LinkTrId", 0)],
                 after=[("Model", q(model)), ("Desc", q("")), ("Script", q(script)), ("Country", 0),
                        ("StartHeight", 0), ("SpeedFactor", 1), ("BlockThreshold", 1), ("Radius", 1000),
                        ("Type", 0), ("CountPlanes", 1), ("CountVehicles", 1)])


def scenery_rows(folder, map_name):
    """Bridges or rail stations (x, z, height, heading, model, script) whose model and script
    the game's list of files holds (a few Kuban and Rhineland ones have paths no source of
    that list names; game_data.blocks, where the targets are chosen, leaves out the same)."""
    known = gd.known_models()
    return [(float(r["x"]), float(r["z"]), float(r["altitude_m"] or 0.0), float(r["yori"]), r["model"], r["script"])
            for r in gd.rows(folder, map_name + ".csv")
            if r["model"].lower() in known and r["script"].lower() in known]


def map_blocks(t, map_info, areas):
    """Every bridge and rail station of the data inside some period's area."""
    children = []
    for folder, keyword, durability in (("rail_stations", "Block", 10000), ("bridges", "Bridge", 15000)):
        for x, z, y, heading, model, script in scenery_rows(folder, map_info.name):
            if any(in_area(area, x, z) for area in areas):
                children.append(editor_block(t, keyword, x, z, y, heading, model, script, durability=durability))
    return children


def airfield_furniture(t, runway):
    """Hangar, tower and windsock beside the field: the buildings behind its parking place
    (parked planes face the field), right of the parked aircraft; by the ramp rows where the
    data has no parking place."""
    y = runway.altitude
    if runway.parking:
        x, z, heading = runway.parking
        hx, hz = world((x, z), heading, -70.0, 60.0)
        tx, tz = world((x, z), heading, -70.0, 120.0)
    else:
        # Left of the ramp rows, clear of the runway and of its approach.
        x, z, heading = ramp_points(runway)[0]
        (hx, hz), (tx, tz) = runway.point(RAMP_BLUE[0] + 60.0, -160.0), runway.point(RAMP_BLUE[0] + 60.0, -220.0)
    right = local(runway.start, runway.heading, (x, z))[1]
    return [editor_block(t, "Block", hx, hz, y, heading, *HANGAR), editor_block(t, "Block", tx, tz, y, heading, *TOWER),
            flag(t, *runway.point(-30.0, 60.0 if right < 0 else -60.0), y)]


def parked_site(runway):
    """The point "AAA_3" of an airfield's helper group, (x, z, heading): the middle of the
    row of parked aircraft, to the left of the parking place, facing as parked planes face
    (ground.parked_aircraft lays the row out around its middle)."""
    x, z, heading = runway.parking or ramp_points(runway)[0]
    return (*world((x, z), heading, -15.0, -87.0), heading)


def airfields_used(map_info):
    """Every airfield some period uses, by name."""
    used = {}
    for plan in map_info.plans.values():
        for runways in plan.airfields.values():
            for runway in runways:
                used.setdefault(runway.airfield, runway)
    return [used[name] for name in sorted(used)]


def static_group(t, map_info):
    areas = [area_of(plan) for plan in map_info.plans.values()]
    children = []
    for runway in airfields_used(map_info):
        children += airfield_furniture(t, runway)
    return t.group("Static", children + map_blocks(t, map_info, areas))


# ---------------------------------------------------------------- water

def water_sites(map_info, plan):
    """Points on the map's water (x, z, heading): the middle of every sea lane and ship
    encounter box, heading along its longer side, and every barge place with its heading;
    those on the map, away from its edge. (A cargo route is a straight line between two
    ports and may cross land, so it gives none.)"""
    sites = []
    for row in gd.rows("water", map_info.name + ".csv"):
        x, z = float(row["x"]), float(row["z"])
        if row["kind"] in ("sea lane box", "ship encounter box"):
            x2, z2 = float(row["x2"]), float(row["z2"])
            heading = 0.0 if abs(x2 - x) >= abs(z2 - z) else 90.0
            x, z = (x + x2) / 2, (z + z2) / 2
        elif row["kind"] == "barge position":
            heading = float(row["yori"] or 0.0)
        else:
            continue
        if plan.inside((x, z), 15000.0):
            sites.append((x, z, heading))
    return sites


def boat_sites(map_info, plan, side, count=3):
    """The side's ship targets: the water points behind the other side's line on every day
    of the period, nearest the mission's focus first, at least 3 km apart."""
    enemy = other(side)
    ranked = sorted((s for s in water_sites(map_info, plan) if plan.depth(s[:2], enemy) >= 500.0),
                    key=lambda s: gd.distance(s[:2], plan.focus))
    chosen = []
    for site in ranked:
        if all(gd.distance(site[:2], c[:2]) > 3000.0 for c in chosen):
            chosen.append(site)
        if len(chosen) == count:
            break
    return chosen


def helper_children(t, map_info, letter, labels):
    """The candidate locations of the "boats" objectives, on the maps with water, and of
    the bridge and train objectives of a side for which the period's own choice found
    none (the map's target list is one for all its periods)."""
    plan = map_info.plans[letter]
    children = []
    for side in SIDES:
        for target_type, folder in (("bridge", "bridges"), ("train", "rail_stations")):
            if plan.targets[side][target_type] or not scenery_rows(folder, map_info.name):
                continue
            for n, (x, z, heading) in enumerate(fallback_sites(map_info, plan, side, folder), start=1):
                points = [t.point("primary_target", x, z, heading=heading),
                          t.point("AAA_1", *world((x, z), heading, 150.0, 120.0), heading=heading),
                          t.point("AAA_2", *world((x, z), heading, -150.0, -120.0), heading=heading)]
                children.append(t.group(f"objective_{target_type}_{side}_{n}", points))
    for side in SIDES:
        for n, (x, z, heading) in enumerate(boat_sites(map_info, plan, side), start=1):
            # No defence points: the ships carry their own guns, and no gun stands on water.
            children.append(t.group(f"objective_boats_{side}_{n}", [t.point("primary_target", x, z, heading=heading)]))
    return children


def fallback_sites(map_info, plan, side, folder):
    """Where the period's usual choice found no bridge or station on the other side's
    ground near the front: the nearest ones to the focus anywhere on that ground (sidings
    included), up to three, 3 km apart."""
    enemy = other(side)
    rows = [r for r in scenery_rows(folder, map_info.name) if plan.inside(r[:2], 15000.0)
            and plan.depth(r[:2], enemy) >= 500.0]
    chosen = []
    for row in sorted(rows, key=lambda r: gd.distance(r[:2], plan.focus)):
        if all(gd.distance(row[:2], c[:2]) > 3000.0 for c in chosen):
            chosen.append((row[0], row[1], row[3]))
        if len(chosen) == 3:
            break
    return chosen
