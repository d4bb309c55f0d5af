"""The world of the mission area, in the location template's group "Static": the map's
bridges and rail stations, the buildings, windsock, parked aircraft and vehicles of every
airfield a period uses (on its parking place where the data has one); and the ramp of those
airfields: where the flights stand and the taxi chart from the parking place to the runway.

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

COUNTRIES = {"allied": 101, "axis": 201}
# The mission area reaches this far beyond everything a period uses.
AREA_MARGIN = 5000.0

# Where there is a parking point, the second flight's row stands this far behind the first.
# A runway without one (Arras) keeps its rows beside the runway (theatre.RAMP_BLUE) and
# the short chart from there (writer.RAMP_CHART).
ROW_BEHIND = 35.0

BLOCKS = "graphics\\blocks\\"
SCRIPTS = "LuaScripts\\WorldObjects\\Blocks\\"
HANGAR = ("graphics\\blocks\\arf_hangars_1.mgm", "LuaScripts\\WorldObjects\\Blocks\\arf_hangars_1.txt")
TOWER = ("graphics\\blocks\\arf_tower_2.mgm", "LuaScripts\\WorldObjects\\Blocks\\arf_tower_2.txt")
WINDSOCK = ("graphics\\flag\\windsock.mgm", "LuaScripts\\WorldObjects\\Flags\\windsock.txt")
FIELD = ("graphics\\airfields\\fakefield.mgm", "LuaScripts\\WorldObjects\\Airfields\\fakefield.txt")

# Parked aircraft: the static blocks of types each side flies on the map in the example
# settings, where the game has a static block of the type and the nationality stage leaves
# it alone for every country of the side (it rewrites the Pe-2, IL-2 and LaGG-3 blocks for
# the western allies into blocks the game's data does not list). The game has none of the
# western allies' types nor of the first war's.
EAST_ALLIED = ["yak1", "yak1_open", "yak1_net"]
PARKED = {
    "Moscow": {"allied": ["yak1", "mig3", "i16", "mig3_net"], "axis": ["bf109", "he111", "ju88", "ju87", "bf110e2"]},
    "Stalingrad": {"allied": EAST_ALLIED + ["i16"], "axis": ["bf109", "he111", "ju88", "ju87", "bf110e2"]},
    "Kuban": {"allied": EAST_ALLIED, "axis": ["bf109", "he111", "ju88", "ju87", "ju52"]},
    "Prokhorovka": {"allied": EAST_ALLIED, "axis": ["bf109", "he111", "ju88", "ju87", "ju52"]},
    "Rhineland": {"axis": ["bf109", "ju88", "ju52"]},
}
# Vehicles beside the parked aircraft (the nationality stage turns them into the trucks or
# carts of the side's country).
VEHICLES = {"allied": ["zis", "zis_fuel", "gazaa"], "axis": ["opel", "opel_fuel", "horch830"]}
PARKED_SPACING = 28.0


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


def airfield_block(t, runway, country):
    (x, z), points = airfield_place(runway)
    return t.scenery("Airfield", runway.airfield, x, z, *FIELD, heading=runway.heading, country=country,
                     y=runway.altitude, children=[chart(points)])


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


def airfield_side(map_info, name):
    """The side an airfield belongs to in every period that uses it, or None."""
    sides = {side for plan in map_info.plans.values() for side, runways in plan.airfields.items()
             for runway in runways if runway.airfield == name}
    return sides.pop() if len(sides) == 1 else None


def airfield_furniture(t, map_info, runway, side):
    """Hangar, tower and windsock beside the field; on the parking place (or beside the
    ramp rows where the data has none), the side's parked aircraft in a row to its left and
    their vehicles behind them."""
    y = runway.altitude
    x, z, heading = runway.parking or ramp_points(runway)[0]
    behind = world((x, z), heading, -ROW_BEHIND, 0.0)
    hx, hz = world((x, z), heading, 60.0, -60.0)
    children = [editor_block(t, "Block", hx, hz, y, heading, *HANGAR)]
    tx, tz = world((x, z), heading, 60.0, -120.0)
    children.append(editor_block(t, "Block", tx, tz, y, heading, *TOWER))
    windsock = flag(t, *runway.point(-30.0, 60.0 if local(runway.start, runway.heading, (x, z))[1] < 0 else -60.0), y)
    if side is None:
        return children + [windsock]
    country = COUNTRIES[side]
    for i, name in enumerate(PARKED.get(map_info.name, {}).get(side, [])):
        px, pz = world((x, z), heading, 0.0, -45.0 - PARKED_SPACING * i)
        children.append(editor_block(t, "Block", px, pz, y, heading, BLOCKS + "static_" + name + ".mgm",
                                     SCRIPTS + "static_" + name + ".txt", country=country))
    for i, name in enumerate(VEHICLES[side]):
        vx, vz = world(behind, heading, -20.0, -45.0 - 12.0 * i)
        children.append(editor_block(t, "Block", vx, vz, y, heading, BLOCKS + "static_" + name + ".mgm",
                                     SCRIPTS + "static_" + name + ".txt", country=country))
    return children + [windsock]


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
        children += airfield_furniture(t, map_info, runway, airfield_side(map_info, runway.airfield))
    return t.group("Static", children + map_blocks(t, map_info, areas))


# ---------------------------------------------------------------- water

def water_sites(map_info, plan):
    """Points on the map's water (x, z, heading), with the heading along the lane: the
    middle of every sea lane box (along its longer side), of every cargo route (towards
    its destination), and every barge place; those on the map, away from its edge."""
    sites = []
    for row in gd.rows("water", map_info.name + ".csv"):
        x, z = float(row["x"]), float(row["z"])
        if row["kind"] == "sea lane box":
            x2, z2 = float(row["x2"]), float(row["z2"])
            heading = 0.0 if abs(x2 - x) >= abs(z2 - z) else 90.0
            x, z = (x + x2) / 2, (z + z2) / 2
        elif row["kind"] == "cargo ship route":
            x2, z2 = float(row["x2"]), float(row["z2"])
            heading = gd.heading_from((x, z), (x2, z2))
            x, z = (x + x2) / 2, (z + z2) / 2
        elif row["kind"] == "barge position":
            heading = float(row["yori"] or 0.0)
        else:
            continue
        if plan.inside((x, z), 15000.0):
            sites.append((x, z, heading))
    return sites


def boat_sites(map_info, plan, side, count=3):
    """The side's ship targets: the water points nearest the mission's focus, those on the
    other side's ground first, at least 3 km apart."""
    enemy = other(side)
    ranked = sorted(water_sites(map_info, plan),
                    key=lambda s: (plan.depth(s[:2], enemy) < 0, gd.distance(s[:2], plan.focus)))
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
    for side in COUNTRIES:
        for target_type, folder in (("bridge", "bridges"), ("train", "rail_stations")):
            if plan.targets[side][target_type] or not scenery_rows(folder, map_info.name):
                continue
            for n, (x, z, heading) in enumerate(fallback_sites(map_info, plan, side, folder), start=1):
                points = [t.point("primary_target", x, z, heading=heading),
                          t.point("AAA_1", *world((x, z), heading, 150.0, 120.0), heading=heading),
                          t.point("AAA_2", *world((x, z), heading, -150.0, -120.0), heading=heading)]
                children.append(t.group(f"objective_{target_type}_{side}_{n}", points))
    for side in COUNTRIES:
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
