"""Routes: the patrol points each side may patrol between, and the flight-plan icons whose
Index, labels and coalitions the run borrows for the icons it draws along a route."""

SIDES = (("allied", -1.0, "[1]"), ("axis", 1.0, "[2]"))

# Patrol points on the side's own half of the front, offsets (along, across) from the
# origin in metres; the across offset is mirrored for the axis side.
PATROL_OFFSETS = ((-9000.0, 6000.0), (-3000.0, 4000.0), (4000.0, 5000.0), (10000.0, 7000.0))

# Six route icons, and a seventh for a flight that starts in the air.
FLIGHT_PLAN_ICONS = 7


def helper_children(t, map_info, letter, labels):
    ox, oz = map_info.origin
    # The front moves a little from one period to the next.
    shift = 500.0 * map_info.periods.index(letter)
    points = []
    for side, sign, _ in SIDES:
        for n, (along, across) in enumerate(PATROL_OFFSETS, start=1):
            points.append(t.point(f"patrol_{side}_{n}", ox + sign * across + shift, oz + along, y=120.0 + 10.0 * n))
    return [t.group("helpers_patrols", points)]


def generic_groups(t, labels):
    groups = []
    for side, sign, coalitions in SIDES:
        first = t.next_index
        icons = []
        for i in range(FLIGHT_PLAN_ICONS):
            # The template's own ring: each icon points at the next, the last at the first.
            target = first + (i + 1) % FLIGHT_PLAN_ICONS
            icons.append(t.icon(labels.add(f"Flight plan {side} {i + 1}"), labels.add("Waypoint"),
                                sign * 5000.0, 2000.0 * i, icon_id=901, coalitions=coalitions, enabled=1,
                                targets=f"[{target}]"))
        groups.append(t.group("Flight_Plan_" + side, icons))
    return groups
