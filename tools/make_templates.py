#!/usr/bin/env python3
"""Writes the example templates in examples/templates/.

Run from the project root: python3 tools/make_templates.py
The output is committed; edit this tool and run it again rather than editing the output.
Each map gets a location template (<name>.mission with its .eng labels); all maps share
the generic template CoopTemplate_GENERIC.group with its labels.
"""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "examples", "templates")


class Text:
    """Mission text laid out as the simulator's editor writes it: two spaces per level,
    one empty line after every block."""

    def __init__(self, first_index=1):
        self.next_index = first_index

    def index(self):
        value = self.next_index
        self.next_index += 1
        return value

    @staticmethod
    def block(keyword, fields, children=(), depth=0):
        pad = "  " * depth
        lines = [pad + keyword, pad + "{"]
        lines += [pad + "  " + key + " = " + str(value) + ";" for key, value in fields]
        text = "\n".join(lines) + "\n"
        for child in children:
            text += child(depth + 1) if callable(child) else child
        return text + pad + "}\n\n"

    def group(self, name, children, desc=""):
        index = self.index()
        return lambda depth: self.block(
            "Group", [("Name", q(name)), ("Index", index), ("Desc", q(desc))], children, depth)

    def point(self, name, x, z, y=0.0, heading=0.0, keyword="MCU_Waypoint"):
        """A named point: helpers, waypoints and markers are all read by their pose."""
        index = self.index()
        fields = [("Index", index), ("Name", q(name)), ("Desc", q("")), ("Targets", "[]"), ("Objects", "[]"),
                  ("XPos", f3(x)), ("YPos", f3(y)), ("ZPos", f3(z)),
                  ("XOri", "0.00"), ("YOri", f3(heading)), ("ZOri", "0.00"),
                  ("Area", 100), ("Speed", 300), ("Priority", 1)]
        return lambda depth: self.block(keyword, fields, (), depth)

    def scenery(self, keyword, x, z, model="graphics\\blocks\\arf_hangars_1.mgm"):
        index = self.index()
        fields = [("Name", q(keyword)), ("Index", index), ("LinkTrId", 0),
                  ("XPos", f3(x)), ("YPos", "10.000"), ("ZPos", f3(z)),
                  ("XOri", "0.00"), ("YOri", "45.00"), ("ZOri", "0.00"),
                  ("Model", q(model)), ("Script", q(model.replace("graphics", "LuaScripts\\WorldObjects")
                                                   .replace(".mgm", ".txt"))),
                  ("Country", 0), ("Desc", q("")), ("Durability", 10000)]
        return lambda depth: self.block(keyword, fields, (), depth)

    def icon(self, lcname, lcdesc, x, z, icon_id=0, coalitions="[1, 2]", enabled=0):
        index = self.index()
        fields = [("Index", index), ("Targets", "[]"), ("Objects", "[]"),
                  ("XPos", f3(x)), ("YPos", "0.000"), ("ZPos", f3(z)),
                  ("XOri", "0.00"), ("YOri", "0.00"), ("ZOri", "0.00"),
                  ("Enabled", enabled), ("LCName", lcname), ("LCDesc", lcdesc), ("IconId", icon_id),
                  ("RColor", 255), ("GColor", 0), ("BColor", 0), ("LineType", 0), ("Coalitions", coalitions)]
        return lambda depth: self.block("MCU_Icon", fields, (), depth)


def q(text):
    return '"' + text + '"'


def f3(value):
    return f"{value:.3f}"


def top(*children):
    return "".join(child(0) for child in children)


def options(landscape, gui_map):
    wind = "\n".join(f"    {alt} :     0 :     0;" for alt in (0, 500, 1000, 2000, 5000))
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
  GuiMap = "{gui_map}";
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


class MapSpec:
    def __init__(self, name, template, landscape, gui_map, periods, origin):
        self.name, self.template, self.landscape, self.gui_map = name, template, landscape, gui_map
        self.periods, self.origin = periods, origin


MAPS = [
    MapSpec("Stalingrad", "Stalingrad_template", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942",
            "ABC", (120000.0, 130000.0)),
]


def location_template(spec):
    t = Text(first_index=1)
    ox, oz = spec.origin
    parts = [options(spec.landscape, spec.gui_map)]
    # Front lines, helpers and transports, one set per period. The run cuts these before
    # cropping, so their contents stand wherever the author needs them.
    for n, letter in enumerate(spec.periods):
        half = 20000.0 + 2000.0 * n
        corners = [(ox - half, oz - half), (ox + half, oz - half), (ox + half, oz + half), (ox - half, oz + half)]
        parts.append(top(t.group("Lines_" + letter,
                                 [t.point(f"line_{letter}_{i + 1}", x, z) for i, (x, z) in enumerate(corners)])))
        parts.append(top(t.group("Helpers_" + letter, [t.point("smoke_pos_1", ox, oz)])))
        parts.append(top(t.group("Transports_" + letter, [t.point("transport_marker", ox, oz)])))
    # Scenery of every kind, inside the smallest front-line area and outside the largest.
    inside = [t.scenery(kind, ox + 100.0 * i, oz - 100.0 * i)
              for i, kind in enumerate(["Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"])]
    outside = [t.scenery(kind, ox + 60000.0 + 50.0 * i, oz + (-1) ** i * 70000.0)
               for i, kind in enumerate(["Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"])]
    parts.append(top(t.group("Scenery", inside + outside)))
    parts.append(top(t.group("Static", [t.scenery("Block", ox + 500.0, oz + 500.0,
                                                  "graphics\\blocks\\static_il2.mgm")])))
    parts.append(top(t.group("Airfields", [t.scenery("Airfield", ox - 5000.0, oz - 5000.0)])))
    parts.append(top(t.group("Logic", [t.icon(3, 4, ox, oz), t.icon(5, 6, ox, oz)])))
    labels = ["0:<name>", "1:<description>", "2:<author>",
              "3:Objective_allied", "4:", "5:Objective_axis", "6:"]
    return "# Mission File Version = 1.0;\n\n" + "".join(parts) + "# end of file", labels


def generic_template():
    t = Text(first_index=1)
    icon_a = t.icon(0, 1, 0.0, 0.0)
    icon_b = t.icon(2, 3, 0.0, 0.0)
    text = top(t.group("Generic_markers", [icon_a, icon_b]))
    labels = ["0:Generic marker", "1:", "2:Generic marker", "3:"]
    return text, labels


def write_mission(path, text):
    with open(path, "wb") as out:
        out.write(text.replace("\n", "\r\n").encode("ascii"))


def write_labels(path, lines):
    with open(path, "wb") as out:
        out.write(b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le"))


def main():
    os.makedirs(OUT, exist_ok=True)
    for spec in MAPS:
        text, labels = location_template(spec)
        write_mission(os.path.join(OUT, spec.template + ".mission"), text)
        write_labels(os.path.join(OUT, spec.template + ".eng"), labels)
    text, labels = generic_template()
    write_mission(os.path.join(OUT, "CoopTemplate_GENERIC.group"), text)
    write_labels(os.path.join(OUT, "CoopTemplate_GENERIC.eng"), labels)


if __name__ == "__main__":
    main()
