"""AI patrol flights and lone wolves; dogfight spawn airfields and the AI bomber group.

Helper points: "helpers_AI" (one start point per AI flight and per side's AI bomber) and
"helpers_airstart_<side>" ("fwd_flight"). Generic groups: "Patrols" with the flights
"fighters_<side>_1", "fighters_<side>_2", "bombers_<side>_1" and "lonewulf_<side>_1";
the spawns "Blue_spawn_<side>", "Red_spawn_<side>", "Fwd_spawn_<side>"; the bomber groups
"Bombers_AI_<side>_1".

Names that the generator counts or searches appear only where they are meant to: "Area_"
once per patrol area, "Plane_" once per plane of a patrol flight, "Blue " once per bomber,
"Planes" first as the spawn airfield's aircraft list. Planes carry Name before Index, and
their entities Index before MisObjID, as the trimming of flights expects.
"""

from template_parts import logic
from template_parts.writer import RAMP_CHART, Text, chart, q

# side, country, coalition, direction of the side from the front along x
SIDES = (("allied", 101, "[1]", -1.0), ("axis", 201, "[2]", 1.0))
FIGHTER = {"allied": "yak1s69", "axis": "bf109f4"}
BOMBER = {"allied": "pe2s35", "axis": "he111h6"}

PATROL_PLANES = 6
BOMBER_PLANES = 4


def pad(depth):
    return "  " * depth


def fields_text(fields, depth):
    return "".join(pad(depth) + key + " = " + str(value) + ";\n" for key, value in fields)


def heading_of(sign):
    """Each side faces the front: the allied side looks along +x, the axis side along -x."""
    return 0.0 if sign < 0 else 180.0


def block(keyword, fields):
    return lambda depth: Text.block(keyword, fields, (), depth)


def mcu(index, keyword, name, x, z, y, extra, targets="[]", objects="[]", heading=0.0):
    fields = [("Index", index), ("Name", q(name)), ("Desc", q("")), ("Targets", targets), ("Objects", objects)]
    return block(keyword, fields + Text.pose(x, z, y, heading) + list(extra))


def waypoint(index, name, x, z, y, targets, objects, area=1000):
    return mcu(index, "MCU_Waypoint", name, x, z, y, [("Area", area), ("Speed", 300), ("Priority", 1)],
               targets, objects)


def ref(*indices):
    return "[" + ",".join(str(i) for i in indices) + "]"


def plane(index, link, name, x, z, y, heading, plane_id, country, start_in_air, number):
    fields = [("Name", q(name)), ("Index", index), ("LinkTrId", link)] + Text.pose(x, z, y, heading) + [
        ("Script", q(f"LuaScripts\\WorldObjects\\Planes\\{plane_id}.txt")),
        ("Model", q(f"graphics\\planes\\{plane_id}\\{plane_id}.mgm")),
        ("Country", country), ("Desc", q("")), ("Skin", q("")), ("AILevel", 2), ("CoopStart", 0),
        ("NumberInFormation", number), ("Vulnerable", 1), ("Engageable", 1), ("LimitAmmo", 1),
        ("StartInAir", start_in_air), ("Callsign", 0), ("Callnum", 0), ("Time", 60), ("DamageReport", 50),
        ("DamageThreshold", 1), ("PayloadId", 0), ("WMMask", 1), ("AiRTBDecision", 1), ("DeleteAfterDeath", 1),
        ("Spotter", -1), ("Fuel", 1)]
    return block("Plane", fields)


def entity(index, misobj, x, z, y, targets=(), events=()):
    return logic.entity(index, "Entity", misobj, x, z, y, targets, events)


def planes_with_entities(t, names, plane_id, country, x, z, y, heading, start_in_air):
    """Planes in a loose echelon behind (x, z), each entity on its plane and following the
    leader's; returns the blocks and the entity indices."""
    blocks, entities = [], []
    indices = [(t.index(), t.index()) for _ in names]
    for number, name in enumerate(names):
        plane_index, entity_index = indices[number]
        px, pz = x - 60.0 * number, z - 40.0 * number
        blocks.append(plane(plane_index, entity_index, name, px, pz, y, heading, plane_id, country, start_in_air,
                            number))
        blocks.append(entity(entity_index, plane_index, px, pz, y, [indices[0][1]] if number else []))
        entities.append(entity_index)
    return blocks, entities


# ---------------------------------------------------------------- AI patrol flights

LAPS = 6


def patrol_flight(t, name, plane_id, country, x, z, areas, bomber=False):
    """A patrol flight, started in the air: fighters fly their areas in a loop and land
    after some laps; the bombers fly to their first area and strike the second ("Area_2",
    the attack command itself, which the run puts on the side's main objective), then
    land. "intercept_random" and "Switch_1" (the other side's intercept chance) send the
    fighters after intruders, and close up the bombers' formation."""
    area_ids = [t.index() for _ in range(areas)]
    names = [f"Plane_{i}" for i in range(1, PATROL_PLANES + 1)]
    planes, entities = planes_with_entities(t, names, plane_id, country, x, z, 1500.0, 0.0, 0)
    leader = entities[0]
    lead = ref(leader)
    formation, engage, intercept, switch, start, laps, home, land = (t.index() for _ in range(8))
    children = []
    for n, index in enumerate(area_ids):
        ax, az = x + 8000.0 * n, z + 3000.0
        if bomber and n == 1:
            children.append(logic.attack_area(index, f"Area_{n + 1}", ax, az, 1500.0, leader, 1500, 300, ground=1))
            continue
        following = [area_ids[(n + 1) % len(area_ids)]]
        if n == 0:
            following.append(laps if not bomber else home)
        children.append(waypoint(index, f"Area_{n + 1}", ax, az, 1500.0, ref(*following), lead, area=2000))
    children += planes
    children.append(logic.formation(formation, x + 200.0, z + 200.0, leader))
    if bomber:
        # Close up when interceptors are expected.
        children.append(logic.formation(engage, x + 400.0, z + 200.0, leader, kind=1, density=0))
    else:
        children.append(logic.attack_area(engage, "engage", x + 4000.0, z + 1500.0, 1500.0, leader, 30000, 600,
                                          air=1))
    children.append(mcu(intercept, "MCU_Timer", "intercept_random", x + 600.0, z + 200.0, 0.0,
                        [("Time", 10), ("Random", 50)], targets=ref(engage)))
    children.append(mcu(switch, "MCU_Timer", "Switch_1", x + 800.0, z + 200.0, 0.0,
                        [("Time", 1), ("Random", 50)], targets=ref(engage)))
    children += logic.starter(t, x + 1000.0, z + 200.0, [start], time=1)
    children.append(logic.timer(start, "Trigger Timer", x + 1040.0, z + 200.0, 2,
                                [formation, area_ids[0], intercept, switch]))
    if bomber:
        # The strike's time, then home.
        children.append(logic.timer(home, "Trigger Timer", x + 1060.0, z + 200.0, 900, [land]))
    else:
        children.append(logic.counter(laps, "Trigger Counter", x + 1060.0, z + 200.0, LAPS, [home]))
        children.append(logic.timer(home, "Trigger Timer", x + 1080.0, z + 200.0, 2, [land]))
    children.append(logic.land(land, x, z, 1500.0, 0.0, leader))
    return t.group(name, children)


def lone_wolf(t, name, plane_id, country, x, z):
    """A free hunter without patrol areas; the generator keeps one plane. It hunts for
    half an hour, then lands."""
    planes, entities = planes_with_entities(t, ["Plane_1", "Plane_2"], plane_id, country, x, z, 2500.0, 0.0, 0)
    attack, start, hunt_over, land = t.index(), t.index(), t.index(), t.index()
    leader = entities[0]
    children = planes + [
        mcu(attack, "MCU_CMD_AttackArea", "free_hunt", x + 300.0, z, 2500.0,
            [("AttackGround", 0), ("AttackAir", 1), ("AttackGTargets", 0), ("AttackArea", 20000), ("Time", 1800),
             ("Priority", 1)], objects=ref(leader)),
        mcu(start, "MCU_Timer", "hunt_start", x + 500.0, z, 0.0, [("Time", 5), ("Random", 100)],
            targets=ref(attack, hunt_over)),
        logic.timer(hunt_over, "Trigger Timer", x + 520.0, z, 1800, [land]),
        logic.land(land, x + 540.0, z, 2500.0, 0.0, leader),
    ]
    children += logic.starter(t, x + 560.0, z, [start], time=1)
    return t.group(name, children)


def patrols(t):
    flights = []
    for side, country, _, sign in SIDES:
        x = 10000.0 * sign
        flights.append(patrol_flight(t, f"fighters_{side}_1", FIGHTER[side], country, x, 0.0, 2))
        flights.append(patrol_flight(t, f"fighters_{side}_2", FIGHTER[side], country, x, 5000.0, 2))
        flights.append(patrol_flight(t, f"bombers_{side}_1", BOMBER[side], country, x, 10000.0, 2, bomber=True))
        flights.append(lone_wolf(t, f"lonewulf_{side}_1", FIGHTER[side], country, x, 15000.0))
    return t.group("Patrols", flights)


# ---------------------------------------------------------------- dogfight spawns

SPAWN_FIELDS = [("SetIndex", 0), ("Number", -1), ("AILevel", 2), ("StartInAir", 2), ("Engageable", 1),
                ("Vulnerable", 1), ("LimitAmmo", 1), ("AIRTBDecision", 1), ("Renewable", 1), ("PayloadId", 0),
                ("WMMask", 1), ("Fuel", 1), ("RouteTime", 0), ("RenewTime", 1800), ("Altitude", 1500),
                ("Spotter", -1)]
SPAWN_TAIL = [("Name", q("")), ("Skin", q("")), ("AvMods", q("")), ("AvSkins", q("")), ("AvPayloads", q("")),
              ("Callsign", 0), ("Callnum", 0)]
AIRFIELD_TAIL = [("ReturnPlanes", 0), ("Hydrodrome", 0), ("RepairFriendlies", 0), ("RehealFriendlies", 0),
                 ("RearmFriendlies", 0), ("RefuelFriendlies", 0), ("RepairTime", 0), ("RehealTime", 0),
                 ("RearmTime", 0), ("RefuelTime", 0), ("MaintenanceRadius", 1000)]


def spawn_airfield(t, name, plane_id, country, x, z, y, with_chart=True):
    """An airfield that offers one aircraft; the generator rebuilds its "Planes" list. It
    is set on a ramp point "blue_flight", so its chart leads from there onto the runway."""
    index, link = t.index(), t.index()
    fields = [("Name", q(name)), ("Index", index), ("LinkTrId", link)] + Text.pose(x, z, y, 90.0) + [
        ("Model", q("graphics\\airfields\\fakefield.mgm")),
        ("Script", q("LuaScripts\\WorldObjects\\Airfields\\fakefield.txt")),
        ("Country", country), ("Desc", q("")), ("Durability", 25000), ("DamageReport", 50),
        ("DamageThreshold", 1), ("DeleteAfterDeath", 1), ("Callsign", 0), ("Callnum", 0)]
    entry = SPAWN_FIELDS + [("Model", q(f"graphics\\planes\\{plane_id}\\{plane_id}.mgm")),
                            ("Script", q(f"LuaScripts\\WorldObjects\\Planes\\{plane_id}.txt"))] + SPAWN_TAIL

    def text(depth):
        inner = depth + 1
        return (pad(depth) + "Airfield\n" + pad(depth) + "{\n" + fields_text(fields, inner) +
                pad(inner) + "Planes\n" + pad(inner) + "{\n" +
                pad(inner + 1) + "Plane\n" + pad(inner + 1) + "{\n" + fields_text(entry, inner + 2) +
                pad(inner + 1) + "}\n" + pad(inner) + "}\n" +
                fields_text(AIRFIELD_TAIL, inner) + (chart(RAMP_CHART)(inner) if with_chart else "") +
                pad(depth) + "}\n\n")

    return [text, entity(link, index, x, z, y)]


def spawns(t):
    groups = []
    for side, country, _, sign in SIDES:
        # Inside every map: only the airfield block is moved, its entity stays here.
        x = 40000.0 + 10000.0 * sign
        for group, airfield, z, y in (("Blue_spawn", "Rear Airfield", 10000.0, 0.0),
                                      ("Red_spawn", "Forward Airfield", 14000.0, 0.0),
                                      ("Fwd_spawn", "Air Start", 18000.0, 1500.0)):
            groups.append(t.group(f"{group}_{side}", spawn_airfield(t, airfield, FIGHTER[side], country, x, z, y,
                                                                    with_chart=group != "Fwd_spawn")))
    return groups


# ---------------------------------------------------------------- AI bomber group

def bomber_group(t, side, country, coalition, sign):
    """The AI bomber, started in the air: from "wp_0" over three objectives ("wp_2_<n>" to
    "wp_4_<n>"; each "wp_3_<n>" is the strike itself, whose fields the run rewrites and
    which it puts on the objective) and back over the rear airfield ("wp_1"), where it
    lands."""
    x, z, y = 40000.0 * sign, 20000.0, 1000.0
    heading = heading_of(sign)
    route = ["wp_0", "wp_5"] + [f"wp_{k}_{n}" for n in (1, 2, 3) for k in (2, 3, 4)] + ["wp_1"]
    ids = {name: t.index() for name in route}
    strike_time = {n: t.index() for n in (1, 2, 3)}
    names = [f"Blue {i}" for i in range(1, BOMBER_PLANES + 1)]
    planes, entities = planes_with_entities(t, names, BOMBER[side], country, x - 200.0, z, y, heading, 2)
    leader = entities[0]
    lead = ref(leader)
    start, formation, land, detected, told, detection_off = (t.index() for _ in range(6))
    children = []
    for k, name in enumerate(route):
        following = [ids[route[k + 1]]] if k + 1 < len(route) else [land]
        wx = x - 3000.0 * sign * k
        wy = y + 1000.0 * (0 < k < len(route) - 1)
        if name.startswith("wp_3_"):
            children.append(logic.attack_area(ids[name], name, wx, z, wy, leader, 500, 300, priority=2))
            continue
        if name.startswith("wp_2_"):
            following = [ids[route[k + 1]], strike_time[int(name[-1])]]
        children.append(waypoint(ids[name], name, wx, z, wy, ref(*following), lead))
    for n in (1, 2, 3):
        children.append(logic.timer(strike_time[n], "Trigger Timer", x, z + 300.0 + 20.0 * n, 420,
                                    [ids[f"wp_4_{n}"]]))
    children += planes
    children += logic.starter(t, x, z + 400.0, [start], time=1)
    children.append(logic.timer(start, "Trigger Timer", x + 20.0, z + 400.0, 1, [ids["wp_0"], formation, detected]))
    children.append(logic.formation(formation, x + 40.0, z + 400.0, leader))
    children.append(logic.land(land, x, z, y, heading, leader))
    # The other side hears of the bombers once they are spotted.
    children.append(logic.subtitle(told, x + 60.0, z + 400.0, logic.label(_labels, "Enemy aircraft reported near the front"),
                                   "[2]" if side == "allied" else "[1]"))
    # The zone fires again while its test holds: it switches itself off once fired.
    children.append(logic.switch(detection_off, "MCU_Deactivate", "Trigger Deactivate", x + 80.0, z + 400.0,
                                 [detected]))
    children.append(mcu(detected, "MCU_CheckZone", "FlightDetected", x, z, y,
                        [("Zone", 5000), ("Cylinder", 1), ("Closer", 1), ("PlaneCoalitions", coalition),
                         ("VehicleCoalitions", "[]")], targets=ref(told, detection_off)))
    return t.group(f"Bombers_AI_{side}_1", children)


_labels = None


def generic_groups(t, labels):
    global _labels
    _labels = labels
    groups = [patrols(t)]
    groups += spawns(t)
    groups += [bomber_group(t, side, country, coalition, sign) for side, country, coalition, sign in SIDES]
    return groups


# ---------------------------------------------------------------- helper points

def helper_children(t, map_info, letter, labels):
    """AI flights start over real places behind their own line, facing the front; the
    forward air start is over the runway of the side's airfield nearest the front, along
    it (an air-start airfield stands where a field is)."""
    plan = map_info.plans[letter]
    points = []
    airstarts = []
    for side, _, _, _ in SIDES:
        starts = plan.own_sites(side, 8000.0, 40000.0, 4, spacing=5000.0)
        for name, (x, z, heading) in zip((f"fighters_{side}_1", f"fighters_{side}_2", f"bombers_{side}_1",
                                          f"lonewulf_{side}_1"), starts):
            points.append(t.point(name, x, z, 0.0, heading))
        runway = plan.airfields[side][0]
        airstarts.append(t.group(f"helpers_airstart_{side}",
                                 [t.point("fwd_flight", *runway.middle, 1500.0, runway.heading)]))
    return [t.group("helpers_AI", points)] + airstarts
