"""The player flights (Blue Flight by scenario, Red Flight as escort), the three home
airfields of each side with their start points, and each side's objective switch.

Name rules the run relies on: "Blue " and "Red " occur only as plane names (entities are
"Plane entity"); "WorldObjects\\Planes\\" only in plane blocks; a plane's Name comes
before its Index; the waypoints "wp_0".."wp_5" come first, so that "wp_3" is found at its
own waypoint, with the attack command right after it; "FlightDetected" is the last check
zone, since every "Zone = " after it is rewritten."""

from template_parts import scenery
from template_parts.theatre import TAKEOFF_ALONG
from template_parts.writer import q, f3

SIDES = (("allied", 101, -1.0), ("axis", 201, 1.0))
FIGHTER = {"allied": "yak1s69", "axis": "bf109f4"}
BOMBER = {"allied": "pe2s35", "axis": "he111h6"}
TRANSPORT = {"allied": "ju523mg4e", "axis": "ju523mg4e"}
PLANES_PER_FLIGHT = 6


def _pose(x, z, y=0.0, heading=0.0):
    return [("XPos", f3(x)), ("YPos", f3(y)), ("ZPos", f3(z)),
            ("XOri", "0.00"), ("YOri", f3(heading)), ("ZOri", "0.00")]


def _block(t, keyword, fields):
    return lambda depth: t.block(keyword, fields, (), depth)


def _plane(t, name, index, entity, plane_id, country, level, number, x, z, heading):
    fields = [("Name", q(name)), ("Index", index), ("LinkTrId", entity)] + _pose(x, z, 0.0, heading) + [
        ("Script", q("LuaScripts\\WorldObjects\\Planes\\" + plane_id + ".txt")),
        ("Model", q("graphics\\planes\\" + plane_id + "\\" + plane_id + ".mgm")),
        ("Country", country), ("Desc", q("")), ("Skin", q("")), ("AILevel", level), ("CoopStart", 1),
        ("NumberInFormation", number), ("Vulnerable", 1), ("Engageable", 1), ("LimitAmmo", 1),
        ("StartInAir", 2), ("NoTaxiTakeoff", 0), ("Callsign", 0), ("Callnum", number + 1),
        ("DamageReport", 50), ("DamageThreshold", 1), ("PayloadId", 0), ("WMMask", 1),
        ("AiRTBDecision", 1), ("DeleteAfterDeath", 1), ("Spotter", -1), ("Fuel", 1)]
    return _block(t, "Plane", fields)


def _mcu(index, name, x, z, y=0.0, targets=(), objects=()):
    return [("Index", index), ("Name", q(name)), ("Desc", q("")),
            ("Targets", "[" + ",".join(str(i) for i in targets) + "]"),
            ("Objects", "[" + ",".join(str(i) for i in objects) + "]")] + _pose(x, z, y)


def _entity(t, index, plane_index, x, z):
    return _block(t, "MCU_TR_Entity", _mcu(index, "Plane entity", x, z, 0.2) + [("Enabled", 1),
                                                                               ("MisObjID", plane_index)])


def _waypoint(t, index, name, x, z, y, targets, objects):
    return _block(t, "MCU_Waypoint", _mcu(index, name, x, z, y, targets, objects) +
                  [("Area", 500), ("Speed", 300), ("Priority", 1)])


def _timer(t, index, name, x, z, time, random, targets=()):
    return _block(t, "MCU_Timer", _mcu(index, name, x, z, 0.0, targets) + [("Time", time), ("Random", random)])


def _check_zone(t, index, name, x, z, zone, coalitions, targets=()):
    return _block(t, "MCU_CheckZone", _mcu(index, name, x, z, 0.0, targets) + [
        ("Zone", zone), ("Cylinder", 1), ("Closer", 1), ("PlaneCoalitions", coalitions),
        ("VehicleCoalitions", "[]")])


def _planes(t, prefix, plane_id, country, levels, x, z):
    """Planes in a line along +x with an entity each; returns (children, entity indexes)."""
    children, entities = [], []
    for number, level in enumerate(levels):
        plane_index, entity_index = t.index(), t.index()
        px = x + 20.0 * number
        children.append(_plane(t, prefix + str(number + 1), plane_index, entity_index, plane_id, country, level,
                               number, px, z, 0.0))
        children.append(_entity(t, entity_index, plane_index, px, z))
        entities.append(entity_index)
    return children, entities


def blue_flight(t, side, country, number, plane_id, x, z):
    children, entities = _planes(t, "Blue ", plane_id, country, [2] * PLANES_PER_FLIGHT, x, z)
    leader = entities[:1]
    strike = number in (2, 5)
    wp = [t.index() for _ in range(6)]
    land, take_off, attack_timer, attack = t.index(), t.index(), t.index(), t.index()
    check_bomber, airspawn, detected = t.index(), t.index(), t.index()
    for i in range(6):
        after = [wp[i + 1]] if i < 5 else [land]
        if i == 3 and strike:
            after = [attack_timer, attack]
        y = 800.0 if i in (0, 5) else 2000.0
        children.append(_waypoint(t, wp[i], "wp_" + str(i), x + 1000.0 * i, z + 1500.0, y, after, leader))
        if i == 3 and strike:
            children.append(_block(t, "MCU_CMD_AttackArea", _mcu(attack, "attack command", x + 3000.0, z + 1600.0,
                                                                 2000.0, (), leader) +
                                   [("AttackGround", 0), ("AttackAir", 0), ("AttackGTargets", 0),
                                    ("AttackArea", 500), ("Time", 600), ("Priority", 1)]))
    if strike:
        children.append(_timer(t, attack_timer, "attack_timer", x + 3000.0, z + 1700.0, 0, 100, [wp[4]]))
    children.append(_waypoint(t, land, "land_waypoint", x, z - 300.0, 300.0, [], leader))
    children.append(_timer(t, take_off, "take_off_timer", x - 100.0, z, 30, 100, [wp[1]]))
    children.append(_check_zone(t, check_bomber, "check_bomber_present", x - 200.0, z, 500, "[1, 2]", [take_off]))
    children.append(_timer(t, airspawn, "Airspawn", x - 300.0, z, 1, 0, [wp[2]]))
    enemy = "[2]" if side == "allied" else "[1]"
    children.append(_check_zone(t, detected, "FlightDetected", x + 2000.0, z + 1500.0, 5000, enemy))
    return t.group("Blue_flight_%s_%d" % (side, number), children)


def red_flight(t, side, country, x, z):
    levels = [2, 1, 2, 1, 1, 2]
    children, entities = _planes(t, "Red ", FIGHTER[side], country, levels, x, z)
    land, airspawn = t.index(), t.index()
    children.append(_waypoint(t, land, "land_waypoint", x, z - 300.0, 300.0, [], entities[:1]))
    children.append(_timer(t, airspawn, "Airspawn", x - 300.0, z, 1, 0))
    return t.group("Red_flight_" + side, children)


def generic_groups(t, labels):
    groups = []
    for row, (side, country, _) in enumerate(SIDES):
        z = 5000.0 * row
        groups.append(blue_flight(t, side, country, 1, FIGHTER[side], 0.0, z))
        groups.append(blue_flight(t, side, country, 2, BOMBER[side], 0.0, z + 1000.0))
        groups.append(blue_flight(t, side, country, 5, TRANSPORT[side], 0.0, z + 2000.0))
        groups.append(red_flight(t, side, country, 0.0, z + 3000.0))
    return groups


def helper_children(t, map_info, letter, labels):
    """Three real airfields per side, "01" nearest the front: the landing point over the
    runway's middle, the runway head, the two ramp rows on the parking place (see
    scenery.ramp_points), two gun sites off the runway's left side and, where the side has
    static aircraft, the site of its parked aircraft by the parking place."""
    plan = map_info.plans[letter]
    groups = []
    for side, _, _ in SIDES:
        for number, runway in zip(("01", "02", "03"), plan.airfields[side]):
            h = runway.heading
            along = min(TAKEOFF_ALONG, runway.length / 2)
            blue, red = scenery.ramp_points(runway)
            points = [t.point("wp_0", *runway.middle, runway.altitude, h),
                      t.point("flight_takeoff", *runway.point(along, 0.0), runway.altitude, h),
                      t.point("blue_flight", *blue[:2], runway.altitude, blue[2]),
                      t.point("red_flight", *red[:2], runway.altitude, red[2]),
                      t.point("AAA_1", *runway.point(0.0, -250.0), runway.altitude, 0.0),
                      t.point("AAA_2", *runway.point(runway.length, -250.0), runway.altitude, 45.0)]
            if scenery.parks_aircraft(map_info, side):
                # The site of the side's parked aircraft (the pool's "airfield_<side>_3").
                px, pz, ph = scenery.parked_site(runway)
                points.append(t.point("AAA_3", px, pz, runway.altitude, ph))
            groups.append(t.group("helpers_airfield_%s_%s" % (side, number), points))
    return groups


def logic_children(t, map_info, labels):
    ox, oz = next(iter(map_info.plans.values())).focus
    return [_timer(t, t.index(), "objective_switch_" + side, ox + 200.0 * row, oz - 1000.0, 1, 100)
            for row, (side, _, _) in enumerate(SIDES)]
