"""The player flights (Blue Flight by scenario, Red Flight as escort), the three home
airfields of each side with their start points, and each side's objective switch.

Name rules the run relies on: "Blue " and "Red " occur only as plane names (entities are
"Plane entity"); "WorldObjects\\Planes\\" only in plane blocks; a plane's Name comes
before its Index; the waypoints "wp_0".."wp_5" come first, so that "wp_3" is found at its
own waypoint (a strike flight's "wp_3" is its attack command, whose strike fields follow
its name); "FlightDetected" is the last check zone, since every "Zone = " after it is
rewritten. Each flight starts its own chains (see logic.py); a runway start turns every
"NoTaxiTakeoff = 0;" into 1, the take-off command's too."""

from template_parts import logic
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
        ("StartInAir", 2), ("NoTaxiTakeoff", 0), ("Callsign", 0), ("Callnum", number + 1), ("Time", 60),
        ("DamageReport", 50), ("DamageThreshold", 1), ("PayloadId", 0), ("WMMask", 1),
        ("AiRTBDecision", 1), ("DeleteAfterDeath", 1), ("Spotter", -1), ("Fuel", 1)]
    return _block(t, "Plane", fields)


def _mcu(index, name, x, z, y=0.0, targets=(), objects=()):
    return [("Index", index), ("Name", q(name)), ("Desc", q("")),
            ("Targets", "[" + ",".join(str(i) for i in targets) + "]"),
            ("Objects", "[" + ",".join(str(i) for i in objects) + "]")] + _pose(x, z, y)


def _waypoint(t, index, name, x, z, y, targets, objects):
    return _block(t, "MCU_Waypoint", _mcu(index, name, x, z, y, targets, objects) +
                  [("Area", 500), ("Speed", 300), ("Priority", 1)])


def _timer(t, index, name, x, z, time, random, targets=()):
    return _block(t, "MCU_Timer", _mcu(index, name, x, z, 0.0, targets) + [("Time", time), ("Random", random)])


def _check_zone(t, index, name, x, z, zone, coalitions, targets=()):
    return _block(t, "MCU_CheckZone", _mcu(index, name, x, z, 0.0, targets) + [
        ("Zone", zone), ("Cylinder", 1), ("Closer", 1), ("PlaneCoalitions", coalitions),
        ("VehicleCoalitions", "[]")])


def _planes(t, prefix, plane_id, country, levels, x, z, leader_events=()):
    """Planes in a line along +x, each with its entity on it (wingmen follow the leader's);
    returns (children, entity indexes)."""
    children, entities = [], []
    indices = [(t.index(), t.index()) for _ in levels]
    for number, level in enumerate(levels):
        plane_index, entity_index = indices[number]
        px = x + 20.0 * number
        children.append(_plane(t, prefix + str(number + 1), plane_index, entity_index, plane_id, country, level,
                               number, px, z, 0.0))
        leader = [] if number == 0 else [indices[0][1]]
        children.append(logic.entity(entity_index, "Plane entity", plane_index, px, z, 0.0, leader,
                                     leader_events if number == 0 else ()))
        entities.append(entity_index)
    return children, entities


def _take_off_and_landing(t, x, z, leader):
    """The take-off and the landing of a flight whose "land_waypoint" stands at (x, z):
    the run shifts the flight so that this point lies on its airfield's runway."""
    take_off, land, land_order = t.index(), t.index(), t.index()
    return ([logic.take_off(take_off, x + 10.0, z, 300.0, 0.0, leader),
             logic.timer(land_order, "Trigger Timer", x + 20.0, z, 5, [land]),
             logic.land(land, x + 30.0, z, 300.0, 0.0, leader)], take_off, land_order)


def blue_flight(t, side, country, number, plane_id, x, z):
    """Blue Flight: on the ground it takes off when its check zone sees the flight lined
    up (after "take_off_timer"), climbs to "wp_0" once its leader is airborne and flies the
    route; an air start ("Airspawn", switched on by the run) joins the route at "wp_2" and
    keeps the ground start off. A strike flight's "wp_3" is the attack itself (the run
    writes the target's place and the strike fields into it); "attack_timer" sends it on.
    After "wp_5" the flight lands at home; the leader's landing is reported to Logic."""
    shared = logic.side_logic(t)
    strike = number == 2
    wp = [t.index() for _ in range(6)]
    land_point, take_off_timer, attack_timer = t.index(), t.index(), t.index()
    check_bomber, airspawn, detected = t.index(), t.index(), t.index()
    climb, ground_start, air_start_off, detection_on, told, formation = (t.index() for _ in range(6))
    # A check zone fires again while its test holds: each switches itself off once fired.
    zone_off, detection_off = t.index(), t.index()
    children, entities = _planes(t, "Blue ", plane_id, country, [2] * PLANES_PER_FLIGHT, x, z,
                                 ((logic.TOOK_OFF, climb), (logic.LANDED, shared.landed[side])))
    leader = entities[0]
    lx, lz = x, z - 300.0
    landing, take_off, land_order = _take_off_and_landing(t, lx, lz, leader)
    for i in range(6):
        after = [wp[i + 1]] if i < 5 else [land_point, land_order]
        y = 800.0 if i in (0, 5) else 2000.0
        wx, wz = x + 1000.0 * i, z + 1500.0
        if i == 2 and strike:
            after = [wp[3], attack_timer]
        if i == 3 and strike:
            children.append(logic.attack_area(wp[3], "wp_3", wx, wz, y, leader, 500, 600, priority=1))
            continue
        children.append(_waypoint(t, wp[i], "wp_" + str(i), wx, wz, y, after, [leader]))
    if strike:
        children.append(_timer(t, attack_timer, "attack_timer", x + 3000.0, z + 1700.0, 0, 100, [wp[4]]))
    children.append(_waypoint(t, land_point, "land_waypoint", lx, lz, 300.0, [], [leader]))
    children.append(_timer(t, take_off_timer, "take_off_timer", x - 100.0, z, 30, 100, [take_off]))
    children.append(_check_zone(t, check_bomber, "check_bomber_present", x - 200.0, z, 5000, logic.ALL_COALITIONS,
                                [take_off_timer, zone_off]))
    children.append(_timer(t, airspawn, "Airspawn", x - 300.0, z, 1, 0, [wp[2], air_start_off, formation]))
    children += landing
    children += [
        logic.mission_begin(t.index(), x - 400.0, z, [airspawn, ground_start, detection_on]),
        # After the escort's take-off (see red_flight).
        logic.timer(ground_start, "Trigger Timer", x - 420.0, z, 30, [check_bomber]),
        logic.switch(air_start_off, "MCU_Deactivate", "Trigger Deactivate", x - 440.0, z, [ground_start]),
        logic.timer(climb, "Trigger Timer", x - 460.0, z, 10, [wp[0], formation]),
        logic.formation(formation, x - 480.0, z, leader),
        logic.timer(detection_on, "Trigger Timer", x - 500.0, z, 5, [detected]),
        logic.switch(zone_off, "MCU_Deactivate", "Trigger Deactivate", x - 540.0, z, [check_bomber]),
        logic.switch(detection_off, "MCU_Deactivate", "Trigger Deactivate", x - 560.0, z, [detected]),
        # The other side hears of the flight once it is spotted.
        logic.subtitle(told, x - 520.0, z, logic.label(_labels, "Enemy aircraft reported near the front"),
                       "[2]" if side == "allied" else "[1]"),
    ]
    own = "[1]" if side == "allied" else "[2]"
    children.append(_check_zone(t, detected, "FlightDetected", x + 2000.0, z + 1500.0, 5000, own,
                                [told, detection_off]))
    return t.group("Blue_flight_%s_%d" % (side, number), children)


def red_flight(t, side, country, x, z):
    """Red Flight, the escort: takes off after Blue Flight's line-up has had its time
    (or starts in the air when "Airspawn" is switched on), then sweeps the sky over its
    airfield, and lands when the sweep is over."""
    shared = logic.side_logic(t)
    levels = [2, 1, 2, 1, 1, 2]
    climb, ground_start, take_off_delay, air_start_off, sweep, sweep_time, formation = (t.index() for _ in range(7))
    children, entities = _planes(t, "Red ", FIGHTER[side], country, levels, x, z,
                                 ((logic.TOOK_OFF, climb), (logic.LANDED, shared.landed[side])))
    leader = entities[0]
    land_point, airspawn = t.index(), t.index()
    lx, lz = x, z - 300.0
    landing, take_off, land_order = _take_off_and_landing(t, lx, lz, leader)
    children.append(_waypoint(t, land_point, "land_waypoint", lx, lz, 300.0, [], [leader]))
    children.append(_timer(t, airspawn, "Airspawn", x - 300.0, z, 1, 0, [sweep, sweep_time, air_start_off, formation]))
    children += landing
    children += [
        logic.mission_begin(t.index(), x - 400.0, z, [airspawn, ground_start]),
        logic.timer(ground_start, "Trigger Timer", x - 420.0, z, 3, [take_off_delay]),
        logic.timer(take_off_delay, "Trigger Timer", x - 440.0, z, 5, [take_off]),
        logic.switch(air_start_off, "MCU_Deactivate", "Trigger Deactivate", x - 460.0, z, [ground_start]),
        logic.timer(climb, "Trigger Timer", x - 480.0, z, 10, [sweep, sweep_time, formation]),
        logic.formation(formation, x - 500.0, z, leader),
        logic.attack_area(sweep, "Escort sweep", lx + 40.0, lz, 1500.0, leader, 20000, 1800, air=1),
        logic.timer(sweep_time, "Trigger Timer", x - 520.0, z, 1800, [land_point, land_order]),
    ]
    return t.group("Red_flight_" + side, children)


_labels = None


def generic_groups(t, labels):
    global _labels
    _labels = labels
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
