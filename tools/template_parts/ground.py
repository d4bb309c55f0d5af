"""Ground furniture and objectives: smoke, anti-aircraft sites, balloons, transports, the
objective variants with their helper locations, and the logic switches of the objectives.

Ownership: every object carries the country and coalition of the side its group is named
after, except inside the objective variants and their defences ("objective_<type>_<side>_<n>",
"objective<k>_<side>_<n>"): those are what the side attacks, so they belong to the other
side, and their map icon is the other side's (it shows when enemy objectives are visible).
In the location template every site is a real place of the map (see theatre.py): a
side's own sites behind its own line, its objectives on the other side's ground.

Names counted by the generator are only ever group names or helper point names: no object
inside a counted group carries "smoke_", "flak_<side>_", "transport_<side>" and so on.
"""

import math

from template_parts import logic
from template_parts.scenery import editor_block
from template_parts.theatre import TARGET_SITES
from template_parts.writer import q

SIDES = {"allied": (101, "[1]", -1.0), "axis": (201, "[2]", 1.0)}  # country, coalitions, direction


def other(side):
    return "axis" if side == "allied" else "allied"


# The target types that get objective groups: every type of the target table except
# "patrol", with "ships" placed from "boats". Icon numbers as in the target table.
ICON_NUMBERS = {
    "airfield": 511, "artillery": 505, "train": 508, "ammo dump": 507, "bridge": 510, "armor": 503,
    "fuel dump": 507, "garrison": 507, "HQ": 507, "vehicles": 501, "boats": 509, "balloon": 509,
    "resupply": 509, "rescue": 509,
}
PLACEMENT_TYPES = list(ICON_NUMBERS)

# Models by owner; each is a model the game has, and so is what the nationality stage
# rewrites it to for every country of every theatre (the allied parked plane and light
# gun are types that no country's table rewrites into a model the game lacks).
MODELS = {
    "allied": {
        "aa": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\61k.txt", r"graphics\artillery\61k\61k.mgm"),
        "mg": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\72k.txt", r"graphics\artillery\72k\72k.mgm"),
        "gun": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\bm13.txt", r"graphics\vehicles\zis\bm13.mgm"),
        "tank": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\t34-76stz-41.txt",
                 r"graphics\vehicles\t34-76stz-41\t34-76stz-41.mgm"),
        "truck": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\zis5.txt", r"graphics\vehicles\zis\zis5.mgm"),
        "ship": ("Ship", r"LuaScripts\WorldObjects\Ships\rivergunshipa.txt",
                 r"graphics\ships\rivergunshipa\rivergunshipa.mgm"),
        "static": ("Block", r"LuaScripts\WorldObjects\Blocks\static_zis.txt", r"graphics\blocks\static_zis.mgm"),
        "fuel": ("Block", r"LuaScripts\WorldObjects\Blocks\static_zis_fuel.txt",
                 r"graphics\blocks\static_zis_fuel.mgm"),
        "plane": ("Block", r"LuaScripts\WorldObjects\Blocks\static_yak1.txt", r"graphics\blocks\static_yak1.mgm"),
        "engine": ("Block", r"LuaScripts\WorldObjects\Blocks\static_e.txt", r"graphics\blocks\static_e.mgm"),
        "wagon": ("Block", r"LuaScripts\WorldObjects\Blocks\static_boxnb.txt", r"graphics\blocks\static_boxnb.mgm"),
        "balloon": ("Vehicle", r"LuaScripts\WorldObjects\Balloons\caquot.txt", r"graphics\balloons\caquot\caquot.mgm"),
    },
    "axis": {
        "aa": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\flak37.txt", r"graphics\artillery\flak37\flak37.mgm"),
        "mg": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\mg34-aa.txt", r"graphics\artillery\mg34-aa\mg34-aa.mgm"),
        "gun": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\lefh18.txt", r"graphics\artillery\lefh18\lefh18.mgm"),
        "tank": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\pziii-l.txt", r"graphics\vehicles\pziii-l\pziii-l.mgm"),
        "truck": ("Vehicle", r"LuaScripts\WorldObjects\vehicles\opel-blitz.txt",
                  r"graphics\vehicles\opel\opel-blitz.mgm"),
        "ship": ("Ship", r"LuaScripts\WorldObjects\Ships\landboata.txt", r"graphics\ships\landboata\landboata.mgm"),
        "static": ("Block", r"LuaScripts\WorldObjects\Blocks\static_opel.txt", r"graphics\blocks\static_opel.mgm"),
        "fuel": ("Block", r"LuaScripts\WorldObjects\Blocks\static_opel_fuel.txt",
                 r"graphics\blocks\static_opel_fuel.mgm"),
        "plane": ("Block", r"LuaScripts\WorldObjects\Blocks\static_he111.txt", r"graphics\blocks\static_he111.mgm"),
        "engine": ("Block", r"LuaScripts\WorldObjects\Blocks\static_g8.txt", r"graphics\blocks\static_g8.mgm"),
        "wagon": ("Block", r"LuaScripts\WorldObjects\Blocks\static_tanknb.txt", r"graphics\blocks\static_tanknb.mgm"),
        "balloon": ("Vehicle", r"LuaScripts\WorldObjects\Balloons\drachen.txt",
                    r"graphics\balloons\drachen\drachen.mgm"),
    },
}

# What stands at an objective of each type (model kinds of MODELS).
TARGET_KINDS = {
    "airfield": "plane", "artillery": "gun", "train": "wagon", "ammo dump": "static", "bridge": "bridge",
    "armor": "tank", "fuel dump": "fuel", "garrison": "static", "HQ": "static", "vehicles": "truck",
    "boats": "ship", "balloon": "balloon", "resupply": "truck", "rescue": "plane",
}
# Objectives that stand in a line along the location's heading: spacing and number of
# objects of the first variant. A bridge objective is the map's own bridge at the location
# (the group Static holds it), so its variants hold only their point and icon.
LINED_UP = {"train": (16.0, 4), "boats": (90.0, 2)}


# What the editor writes after a vehicle's skill, and after a ship's.
VEHICLE_TAIL = [("DamageReport", 50), ("DamageThreshold", 1), ("DeleteAfterDeath", 1), ("CoopStart", 0),
                ("Spotter", -1), ("BeaconChannel", 0), ("Callsign", 0), ("PayloadId", 0), ("WMMask", 1), ("Fuel", 1),
                ("Callnum", 0), ("Skin", q("")), ("RepairFriendlies", 0), ("RehealFriendlies", 0),
                ("RearmFriendlies", 0), ("RefuelFriendlies", 0), ("RepairTime", 0), ("RehealTime", 0),
                ("RearmTime", 0), ("RefuelTime", 0), ("MaintenanceRadius", 10), ("TCode", q("")),
                ("TCodeColor", q(""))]
SHIP_TAIL = [("DamageReport", 50), ("DamageThreshold", 1), ("DeleteAfterDeath", 1), ("Spotter", -1),
             ("BeaconChannel", 0), ("Callsign", 0)]


def unit(t, kind, owner, name, x, z, heading=0.0, ai_level=2, linked=False, leader=None, events=()):
    """A vehicle, ship, balloon or static block of `owner` with the fields the editor
    writes for its kind, and the index of its entity (0 for none). Movable units come with
    their entity, as the editor links them, and so does a block that is `linked` (a target
    whose destruction counts); the entity stands on the unit, follows `leader` (an entity)
    and sends `events` ((event type, block) pairs). Returns (blocks, entity index)."""
    country, _, _ = SIDES[owner]
    if kind == "bridge":
        keyword, script, model = ("Bridge", r"LuaScripts\WorldObjects\Bridges\bridge_pontoon_100.txt",
                                  r"graphics\bridges\bridge_pontoon_100.mgm")
        country = 0
    else:
        keyword, script, model = MODELS[owner][kind]
    own = t.index()
    entity = t.index() if keyword not in ("Block", "Bridge") or linked else 0
    if keyword in ("Block", "Bridge"):
        fields = [("Index", own), ("Name", q(name)), ("LinkTrId", entity)] + t.pose(x, z, heading=heading) + [
            ("Model", q(model)), ("Script", q(script)), ("Country", country), ("Desc", q("")),
            ("Durability", 5000), ("DamageReport", 50), ("DamageThreshold", 1), ("DeleteAfterDeath", 1)]
    else:
        fields = [("Index", own), ("Name", q(name)), ("LinkTrId", entity)] + t.pose(x, z, heading=heading) + [
            ("Script", q(script)), ("Model", q(model)), ("Desc", q("")), ("Country", country)]
        if keyword == "Ship":
            fields += [("Vulnerable", 1), ("Engageable", 1), ("LimitAmmo", 1), ("AILevel", ai_level)] + SHIP_TAIL
        else:
            fields += [("NumberInFormation", 0), ("Vulnerable", 1), ("Engageable", 1), ("LimitAmmo", 1),
                       ("AILevel", ai_level)] + VEHICLE_TAIL
    made = [lambda depth: t.block(keyword, fields, (), depth)]
    if entity:
        made.append(logic.entity(entity, name + " entity", own, x, z, 0.0, [leader] if leader else [], events))
    return made, entity


def units(t, *args, **kwargs):
    """The blocks of `unit` alone."""
    return unit(t, *args, **kwargs)[0]


def battery(t, kind, owner, x, z, count, name):
    """`count` guns in a row 30 m apart, gunner levels 2, 1, 2, ..."""
    units = []
    for i in range(count):
        units += unit(t, kind, owner, name, x + 30.0 * i, z + 15.0 * (i % 2), heading=90.0, ai_level=2 - i % 2)[0]
    return units


# ---------------------------------------------------------------- helper group

def around(x, z, heading, along, right):
    h = math.radians(heading)
    return x + along * math.cos(h) - right * math.sin(h), z + along * math.sin(h) + right * math.cos(h)


def helper_children(t, map_info, letter, labels):
    plan = map_info.plans[letter]
    # Smoke over burning places on both sides of the front.
    smoke = plan.own_sites("allied", 1000.0, 12000.0, 2, skip=1) + plan.own_sites("axis", 1000.0, 12000.0, 1, skip=1)
    children = [t.point(f"smoke_pos_{n}", x, z) for n, (x, z, _) in enumerate(smoke, start=1)]
    for side in SIDES:
        # Flak over the towns behind the line, machine guns and balloons close to it.
        flak = plan.own_sites(side, 4000.0, 30000.0, 4, spacing=4000.0)
        guns = plan.own_sites(side, 1500.0, 12000.0, 3, skip=2)
        balloons = plan.own_sites(side, 2000.0, 10000.0, 2, spacing=4000.0, skip=1)
        children += [t.point(f"AAA_{side}_{n}", x, z, heading=h) for n, (x, z, h) in enumerate(flak, start=1)]
        children += [t.point(f"MG_{side}_{n}", x, z, heading=h) for n, (x, z, h) in enumerate(guns, start=1)]
        children += [t.point(f"Balloon_{side}_{n}", x, z, heading=h) for n, (x, z, h) in enumerate(balloons, start=1)]
    for target_type in PLACEMENT_TYPES:
        if target_type not in TARGET_SITES:
            continue
        for side in SIDES:
            for n, (x, z, heading) in enumerate(plan.targets[side][target_type], start=1):
                # A side's objectives lie on the other side's ground.
                points = [t.point("primary_target", x, z, heading=heading),
                          t.point("AAA_1", *around(x, z, heading, 150.0, 120.0), heading=heading),
                          t.point("AAA_2", *around(x, z, heading, -150.0, -120.0), heading=heading)]
                if target_type == "vehicles":
                    # The column drives away from the front.
                    points.append(t.point("WP1", *around(x, z, heading, -2500.0, 0.0), heading=heading))
                children.append(t.group(f"objective_{target_type}_{side}_{n}", points))
    return children


# ---------------------------------------------------------------- transports

def transport_children(t, map_info, letter, labels):
    """Columns of trucks and tanks between real places behind each side's own line: each
    column drives to its "Column route" point from the mission's start."""
    plan = map_info.plans[letter]
    groups = []
    for side in SIDES:
        towns = plan.own_sites(side, 8000.0, 35000.0, 8, spacing=3000.0)
        for j in range(1, 5):
            x0, z0, _ = towns[2 * j - 2]
            x1, z1, _ = towns[2 * j - 1]
            heading = math.degrees(math.atan2(z1 - z0, x1 - x0)) % 360.0
            children = []
            leader = None
            for i in range(2):
                made, entity = unit(t, "tank" if j == 2 else "truck", side, "Column",
                                    *around(x0, z0, heading, -25.0 * i, 0.0), heading=heading, leader=leader)
                children += made
                leader = leader or entity
            route = t.index()
            children.append(logic.mcu(route, "MCU_Waypoint", "Column route", x1, z1,
                                      [("Area", 50), ("Speed", 30), ("Priority", 1)], (), [leader]))
            children += logic.starter(t, x0, z0, [route], time=5)
            groups.append(t.group(f"transport_{side}_{j}", children))
    return groups


# ---------------------------------------------------------------- generic groups

def smoke_group(t):
    def effect(script, x, z):
        return t.obj("Effect", "Smoke column", x, z, before=[("LinkTrId", 0)],
                     after=[("Script", q("LuaScripts\\WorldObjects\\mapemitters\\" + script + ".txt")), ("Model", q("")),
                            ("Desc", q(""))])
    return t.group("Smoke", [
        t.group("smoke_1", [effect("villagesmoke", 100.0, 100.0), effect("villagesmoke", 140.0, 120.0),
                            effect("city_firesmall", 120.0, 160.0)]),
        t.group("smoke_2", [effect("villagesmoke", 400.0, 100.0), effect("city_firesmall", 430.0, 90.0)]),
    ])


# The static aircraft and vehicles of a side's home airfield (the side's own types where the
# game has static blocks of them; none of them is one the nationality stage rewrites).
PARKED = {"allied": ["yak1", "i16", "yak1_open", "mig3"], "axis": ["bf109", "he111", "ju88", "ju87"]}
AIRFIELD_VEHICLES = {"allied": ["zis", "zis_fuel", "gazaa"], "axis": ["opel", "opel_fuel", "horch830"]}


def parked_aircraft(t, side, x, z):
    """A row of parked aircraft facing +x, 28 m apart along +z, and their vehicles 30 m
    behind them, as the editor writes static blocks; the run turns the row to the heading of
    its site (see scenery.parked_site)."""
    country = SIDES[side][0]
    blocks = [(x, z + 28.0 * i, name) for i, name in enumerate(PARKED[side])]
    blocks += [(x - 30.0, z + 12.0 + 14.0 * i, name) for i, name in enumerate(AIRFIELD_VEHICLES[side])]
    return [editor_block(t, "Block", bx, bz, 0.0, 0.0, "graphics\\blocks\\static_" + name + ".mgm",
                         "LuaScripts\\WorldObjects\\Blocks\\static_" + name + ".txt", country=country)
            for bx, bz, name in blocks]


def aaa_group(t, side):
    enemy = other(side)
    sites = []
    for i in range(1, 3):
        sites.append(t.group(f"flak_{side}_{i}", battery(t, "aa", side, 1000.0 * i, 0.0, 3, "Flak gun")))
        sites.append(t.group(f"mg_{side}_{i}", battery(t, "mg", side, 1000.0 * i, 500.0, 2, "Machine gun")))
    point = t.index()
    sites.append(t.group(f"balloon_{side}_1", [logic.mcu(point, "MCU_Waypoint", "primary_objective", 0.0, 1000.0,
                                                         [("Area", 100), ("Speed", 300), ("Priority", 1)])]
                         + units(t, "balloon", side, "Observation balloon", 0.0, 1000.0)
                         + units(t, "mg", side, "Balloon guard", 60.0, 1040.0, ai_level=1)
                         + logic.starter(t, 20.0, 1000.0, [point])))
    for k in range(1, 4):
        for n in range(1, 3):
            sites.append(t.group(f"objective{k}_{side}_{n}",
                                 battery(t, "aa", enemy, 1000.0 * k, 2000.0 + 500.0 * n, 2, "Target flak")))
    for prefix in ("airfield", "airfield2"):
        for i in range(1, 3):
            sites.append(t.group(f"{prefix}_{side}_{i}",
                                 battery(t, "aa" if i == 1 else "mg", side, 1000.0 * i, 4000.0, 2, "Airfield gun")))
        sites.append(t.group(f"{prefix}_{side}_3", parked_aircraft(t, side, 3000.0, 4000.0)))
    return t.group("AAA_" + side, sites)


def objective_group(t, target_type, labels):
    """The variants of a target type. Each target's entity reports its destruction to the
    variant's counter; once all are destroyed the attacking side is told and the side's
    objective counter in Logic counts one. A column of vehicles drives to "WP1"; trains
    and ships stand in a line (LINED_UP). A bridge variant holds no target: the bridge to
    strike is the map's own, in the location template, where no link from this template
    reaches; the run gives that bridge an entity that reports its destruction to the
    variant's counter (of one), the variant's first MCU_Counter."""
    kind = TARGET_KINDS[target_type]
    shared = logic.side_logic(t)
    variants = []
    for side in SIDES:
        enemy = other(side)
        for n in range(1, 3):
            x, z = 500.0 * n, 0.0
            point = t.index()
            children = [logic.mcu(point, "MCU_Waypoint", "primary_objective", x, z,
                                  [("Area", 100), ("Speed", 300), ("Priority", 1)])]
            if target_type in LINED_UP:
                # Along the location's heading: a train on the station's track (its engine
                # first), ships along their lane.
                spacing, first = LINED_UP[target_type]
                places = [(x - spacing * i, z, 0.0) for i in range(first + n - 1)]
            elif target_type == "bridge":
                places = []
            else:
                places = [(x + 40.0 * i, z + 25.0 * (i % 2), 60.0) for i in range(n + 1)]
            count = len(places)
            hits, destroyed, told = (t.index(), t.index(), t.index()) if count else (0, 0, 0)
            if target_type == "bridge":
                # The map's bridge is the one target; these came after the rest of the
                # template was numbered.
                count = 1
                hits, destroyed, told = t.later(), t.later(), t.later()
            leader = None
            for i, (ux, uz, heading) in enumerate(places):
                made, entity = unit(t, "engine" if target_type == "train" and i == 0 else kind, enemy, "Target",
                                    ux, uz, heading=heading, linked=True, leader=leader,
                                    events=((logic.KILLED, hits),))
                children += made
                leader = leader or entity
            starts = [point]
            if target_type == "vehicles":
                route = t.index()
                children.append(logic.mcu(route, "MCU_Waypoint", "WP1", x + 2000.0, z,
                                          [("Area", 50), ("Speed", 30), ("Priority", 1)], (), [leader]))
                starts.append(route)
            caption = labels.add("Target: " + ("ships" if target_type == "boats" else target_type))
            children.append(t.icon(caption, labels.add(""), x, z, icon_id=ICON_NUMBERS[target_type],
                                   coalitions=SIDES[enemy][1], enabled=0))
            if count:
                children.append(logic.counter(hits, "Trigger Counter", x, z + 60.0, count, [destroyed]))
                children.append(logic.timer(destroyed, "Trigger Timer", x + 20.0, z + 60.0, 2,
                                            [told, shared.objective_total[side]]))
                children.append(logic.subtitle(told, x + 40.0, z + 60.0, logic.label(labels, "Objective destroyed"),
                                               SIDES[side][1]))
            children += logic.starter(t, x + 60.0, z + 60.0, starts, time=5)
            variants.append(t.group(f"objective_{target_type}_{side}_{n}", children))
    return t.group("Objectives_" + target_type, variants)

def generic_groups(t, labels):
    groups = [smoke_group(t), aaa_group(t, "allied"), aaa_group(t, "axis")]
    groups += [objective_group(t, target_type, labels) for target_type in PLACEMENT_TYPES]
    return groups
