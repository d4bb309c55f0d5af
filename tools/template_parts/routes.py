"""Routes: the patrol points each side may patrol between, and the flight-plan icons whose
Index, labels and coalitions the run borrows for the icons it draws along a route."""

SIDES = (("allied", -1.0, "[1]"), ("axis", 1.0, "[2]"))

PATROL_POINTS = 4

# Six route icons, and a seventh for a flight that starts in the air.
FLIGHT_PLAN_ICONS = 7


def helper_children(t, map_info, letter, labels):
    """Patrol points over the front near the period's focus, the same for both sides."""
    plan = map_info.plans[letter]
    front = plan.front_points(PATROL_POINTS)
    points = []
    for side, _, _ in SIDES:
        for n, (x, z) in enumerate(front, start=1):
            points.append(t.point(f"patrol_{side}_{n}", x, z, y=120.0 + 10.0 * n))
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
