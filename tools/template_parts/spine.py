"""What every run cuts from the templates: Options, the front lines of each period, the
fixed groups Static and Airfields, and the scenery around the airfields the periods use."""

from template_parts import game_data as gd
from template_parts import logic
from template_parts.theatre import RAMP_BLUE, SIDES
from template_parts.writer import RAMP_CHART, chart

COUNTRIES = {"allied": 101, "axis": 201}
# What stands parked beside each side's fields, by theatre: models the game has, also after
# the nationality stage has rewritten them for any country of the theatre (which leaves no
# parked plane of the western allies and none of the first war).
STATIC_PARKED = {
    "WW2_EAST": {"allied": "static_il2", "axis": "static_he111"},
    "WW2_WEST": {"allied": "static_gmc-cckw", "axis": "static_bf109"},
    "WW1": {},
}
HANGAR = ("graphics\\blocks\\arf_hangars_1.mgm", "LuaScripts\\WorldObjects\\Blocks\\arf_hangars_1.txt")
FIELD = ("graphics\\airfields\\fakefield.mgm", "LuaScripts\\WorldObjects\\Airfields\\fakefield.txt")
POINT_FIELDS = [("Area", 100), ("Speed", 300), ("Priority", 1)]
# What the editor writes for an airfield after its block fields.
AIRFIELD_FIELDS = [("Callsign", 0), ("Callnum", 0), ("ReturnPlanes", 0), ("Hydrodrome", 0), ("RepairFriendlies", 0),
                   ("RehealFriendlies", 0), ("RearmFriendlies", 0), ("RefuelFriendlies", 0), ("RepairTime", 0),
                   ("RehealTime", 1), ("RearmTime", 0), ("RefuelTime", 0), ("MaintenanceRadius", 1000)]
# The mission area reaches this far beyond everything a period uses.
AREA_MARGIN = 5000.0


def options(map_info):
    wind = "\n".join(f"    {alt} :     0 :     0;" for alt in (0, 500, 1000, 2000, 5000))
    landscape = map_info.landscape
    countries = "\n".join(f"    {country} : {coalition};" for country, coalition in logic.COUNTRIES[map_info.theatre])
    return f"""Options
{{
  LCName = 0;
  LCDesc = 1;
  LCAuthor = 2;
  PlayerConfig = "";
  Time = 12:0:0;
  Date = 1.1.1942;
  HMap = "graphics\\{landscape}\\height.hini";
  Textures = "graphics\\{landscape}\\textures.tini";
  Forests = "graphics\\{landscape}\\trees\\woods.wds";
  Layers = "";
  GuiMap = "{map_info.gui_map}";
  SeasonPrefix = "su";
  MissionType = 1;
  AqmId = 0;
  CloudLevel = 1000;
  CloudHeight = 1500;
  PrecLevel = 0;
  PrecType = 0;
  CloudConfig = "summer\\00_clear_00\\sky.ini";
  SeaState = 0;
  Turbulence = 0;
  TempPressLevel = 0;
  Temperature = 10;
  Pressure = 760;
  WindLayers
  {{
{wind}
  }}
  Countries
  {{
{countries}
  }}
}}

"""


def front_lines(t, plan, labels):
    """The front as the game draws it on the briefing map: a chain of line icons, each
    pointing at the next; then two corner points that stretch the group's rectangle over
    everything the period uses."""
    points = plan.front_icons
    indices = [t.index() for _ in points]
    icons = []
    for i, (x, z) in enumerate(points):
        target = f"[{indices[i + 1]}]" if i + 1 < len(points) else "[]"
        icons.append(t.icon(labels.add(""), labels.add(""), x, z, icon_id=0, enabled=1, targets=target,
                            index=indices[i], colour=(255, 255, 255), line_type=13))
    used = plan.used + list(points)
    x_min = max(0.0, min(p[0] for p in used) - AREA_MARGIN)
    x_max = min(plan.extent[0], max(p[0] for p in used) + AREA_MARGIN)
    z_min = max(0.0, min(p[1] for p in used) - AREA_MARGIN)
    z_max = min(plan.extent[1], max(p[1] for p in used) + AREA_MARGIN)
    corners = [t.index(), t.index()]
    points = [logic.mcu(corners[0], "MCU_Waypoint", "mission_area_1", x_min, z_min, POINT_FIELDS),
              logic.mcu(corners[1], "MCU_Waypoint", "mission_area_2", x_max, z_max, POINT_FIELDS)]
    # The mission carries this group: its points are signalled once, from inside the area.
    return t.group("Lines_" + plan.letter, icons + points + logic.starter(t, x_min, z_min, corners))


def empty_planes(depth):
    pad = "  " * depth
    return pad + "Planes\n" + pad + "{\n" + pad + "}\n"


def airfields_used(map_info):
    """Every airfield a period of the map uses, with the side it belongs to, or None when
    periods disagree."""
    used = {}
    for plan in map_info.plans.values():
        for side in SIDES:
            for runway in plan.airfields[side]:
                old = used.get(runway.airfield)
                used[runway.airfield] = (runway, side if old is None or old[1] == side else None)
    return [used[name] for name in sorted(used)]


def location_groups(t, map_info, labels):
    groups = [lambda depth: options(map_info) if depth == 0 else ""]
    for letter in map_info.periods:
        groups.append(front_lines(t, map_info.plans[letter], labels))
    fields = airfields_used(map_info)
    # Hangars beside every field that a period uses; those outside a period's area are
    # what its crop removes.
    scenery = []
    for runway, side in fields:
        x, z = runway.point(RAMP_BLUE[0] + 60.0, -160.0)
        scenery.append(t.scenery("Block", "Hangar", x, z, *HANGAR, heading=runway.heading))
    groups.append(t.group("Scenery", scenery))
    static = []
    parked = STATIC_PARKED[map_info.theatre]
    for runway, side in fields:
        if side not in parked:
            continue
        x, z = runway.point(RAMP_BLUE[0] + 20.0, -120.0)
        model = ("graphics\\blocks\\" + parked[side] + ".mgm", "LuaScripts\\WorldObjects\\Blocks\\" + parked[side] + ".txt")
        static.append(t.scenery("Block", "Parked", x, z, *model, heading=runway.heading, country=COUNTRIES[side]))
    groups.append(t.group("Static", static))
    airfields = []
    for runway, side in fields:
        x, z = runway.point(*RAMP_BLUE)
        airfields.append(t.scenery("Airfield", runway.airfield, x, z, *FIELD, heading=runway.heading,
                                   country=COUNTRIES.get(side, 0), y=runway.altitude, durability=25000,
                                   extra=AIRFIELD_FIELDS, children=[empty_planes, chart(RAMP_CHART)]))
    groups.append(t.group("Airfields", airfields))
    return groups
