"""What every run cuts from the templates: Options, the front lines of each period, the
fixed groups Static and Airfields, and the scenery around the airfields the periods use."""

from template_parts import logic
from template_parts import scenery
from template_parts.theatre import SIDES

COUNTRIES = {"allied": 101, "axis": 201}
POINT_FIELDS = [("Area", 100), ("Speed", 300), ("Priority", 1)]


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
    x_min, x_max, z_min, z_max = scenery.area_of(plan)
    corners = [t.index(), t.index()]
    points = [logic.mcu(corners[0], "MCU_Waypoint", "mission_area_1", x_min, z_min, POINT_FIELDS),
              logic.mcu(corners[1], "MCU_Waypoint", "mission_area_2", x_max, z_max, POINT_FIELDS)]
    # The mission carries this group: its points are signalled once, from inside the area.
    return t.group("Lines_" + plan.letter, icons + points + logic.starter(t, x_min, z_min, corners))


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
    # The hangar, tower and windsock of every field, and the map's bridges and stations;
    # those outside a period's area are what its crop removes.
    groups.append(scenery.static_group(t, map_info))
    groups.append(t.group("Airfields", [scenery.airfield_block(t, runway, COUNTRIES.get(side, 0))
                                        for runway, side in fields]))
    return groups
