"""What every run cuts from the templates: Options, the front lines of each period, the
fixed groups Static and Airfields, and scenery of every kind around the front."""

from template_parts.writer import q


def options(map_info):
    wind = "\n".join(f"    {alt} :     0 :     0;" for alt in (0, 500, 1000, 2000, 5000))
    landscape = map_info.landscape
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
    0 : 0;
    101 : 1;
    201 : 2;
  }}
}}

"""


def front_half_width(map_info, letter):
    """Each period's front-line rectangle is a little larger than the one before."""
    return 30000.0 + 2000.0 * map_info.periods.index(letter)


def location_groups(t, map_info, labels):
    ox, oz = map_info.origin
    groups = [lambda depth: options(map_info) if depth == 0 else ""]
    for letter in map_info.periods:
        half = front_half_width(map_info, letter)
        corners = [(ox - half, oz - half), (ox + half, oz - half), (ox + half, oz + half), (ox - half, oz + half)]
        groups.append(t.group("Lines_" + letter,
                              [t.point(f"line_{letter}_{i + 1}", x, z) for i, (x, z) in enumerate(corners)]))
    # Scenery of every kind inside the smallest front-line area, and outside the largest,
    # where the crop deletes it.
    kinds = ["Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"]
    inside = [t.scenery(kind, ox + 100.0 * i, oz - 100.0 * i) for i, kind in enumerate(kinds)]
    outside = [t.scenery(kind, ox + 60000.0 + 50.0 * i, oz + (-1) ** i * 70000.0) for i, kind in enumerate(kinds)]
    groups.append(t.group("Scenery", inside + outside))
    static = [t.scenery("Block", ox + 500.0, oz + 500.0, "graphics\\blocks\\static_il2.mgm", country=101),
              t.scenery("Block", ox - 500.0, oz + 500.0, "graphics\\blocks\\static_he111.mgm", country=201),
              t.scenery("Block", ox + 65000.0, oz, "graphics\\blocks\\static_pe2.mgm", country=101)]
    groups.append(t.group("Static", static))
    groups.append(t.group("Airfields", [t.scenery("Airfield", ox - 5000.0, oz - 5000.0)]))
    return groups


def logic_children(t, map_info, labels):
    """Each side's objective marker: an icon whose caption is "Objective_<side>"."""
    ox, oz = map_info.origin
    return [t.icon(labels.add("Objective_" + side), labels.add(""), ox, oz, icon_id=0, coalitions=coalition)
            for side, coalition in (("allied", "[1]"), ("axis", "[2]"))]
