#!/usr/bin/env python3
"""Writes a location template of a chosen size: the shipped example with scenery added.

The added blocks use all five scenery keywords (Block, Bridge, Ground, Airfield,
MCU_TR_Entity), about half inside the front-line area of every period and half outside
it, each with a fresh Index. They go into the template's "Static" group, with the
template's own line ends, so the run crops half of them and writes the other half into
the mission, as it does with scenery that a template author adds there. Their models and
scripts are paths the game has (data/game/models.csv), and each airfield stands on a
runway of the map, along it (data/game/airfields/<map>.csv, the map named by --map), so
that the check after the run finds in them what it finds in real scenery: nothing.

    python3 bench/grow_template.py --size-mb 50 --out /tmp/big/Stalingrad_template.mission
"""
import argparse
import csv
import re
import sys
from pathlib import Path

# The airfield is followed by its entity (MCU_TR_Entity) at the same place, linked both ways.
KEYWORDS = ["Block", "Bridge", "Ground", "Airfield"]
MODELS_CSV = Path(__file__).resolve().parent.parent / "data/game/models.csv"


def known_models():
    """Per keyword, (model, script) pairs of paths the game has; a ground has no script."""
    folders = {"Block": "blocks", "Bridge": "bridges", "Ground": "grounds", "Airfield": "airfields"}
    models = {keyword: [] for keyword in folders}
    with open(MODELS_CSV, newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            parts = row["path"].lower().split("\\")
            for keyword, folder in folders.items():
                if row["type"] == "model" and len(parts) == 3 and parts[1] == folder and (row["pair"] or keyword == "Ground"):
                    models[keyword].append((row["path"], row["pair"]))
    for keyword, pairs in models.items():
        if not pairs:
            sys.exit(f"{MODELS_CSV} lists no {keyword} model")
    return models


MODELS = known_models()


def runways(map_name):
    """The runway starts of a map with their headings: (x, z, heading)."""
    path = Path(__file__).resolve().parent.parent / "data/game/airfields" / f"{map_name}.csv"
    with open(path, newline="", encoding="utf-8") as table:
        starts = [(float(row["start_x"]), float(row["start_z"]), float(row["heading_deg"]))
                  for row in csv.DictReader(table) if row["start_x"] and row["heading_deg"]]
    if not starts:
        sys.exit(f"{path} lists no runway")
    return starts


def front_line_area(text):
    """The rectangle inside the front-line blocks of every period (x_min, x_max, z_min, z_max)."""
    areas = []
    for match in re.finditer(r'Name = "Lines_[A-Z]";', text):
        end = text.find("\n}", match.start())
        group = text[match.start():end]
        xs = [float(v) for v in re.findall(r"XPos = (-?[0-9.]+);", group)]
        zs = [float(v) for v in re.findall(r"ZPos = (-?[0-9.]+);", group)]
        areas.append((min(xs), max(xs), min(zs), max(zs)))
    if not areas:
        sys.exit("the template has no Lines_ group")
    return (max(a[0] for a in areas), min(a[1] for a in areas), max(a[2] for a in areas), min(a[3] for a in areas))


def block(keyword, index, x, z, eol, indent="  ", link=0, heading=None):
    """One scenery block; an entity stands for the object `link`, an object names its entity in `link`."""
    if keyword == "MCU_TR_Entity":
        lines = [keyword, "{", f"  Index = {index};", '  Name = "Entity";', '  Desc = "";', "  Targets = [];",
                 "  Objects = [];", f"  XPos = {x:.3f};", "  YPos = 0.000;", f"  ZPos = {z:.3f};",
                 "  XOri = 0.00;", "  YOri = 0.00;", "  ZOri = 0.00;", "  Enabled = 1;", f"  MisObjID = {link};", "}"]
    else:
        pairs = MODELS[keyword]
        model, script = pairs[index % len(pairs)]
        lines = [keyword, "{", f'  Name = "{keyword}";', f"  Index = {index};", f"  LinkTrId = {link};",
                 f"  XPos = {x:.3f};", "  YPos = 12.500;", f"  ZPos = {z:.3f};", "  XOri = 0.00;",
                 f"  YOri = {index % 360 if heading is None else heading:.2f};", "  ZOri = 0.00;", f'  Model = "{model}";'] + \
                ([f'  Script = "{script}";'] if script else []) + [
                 "  Country = 0;", '  Desc = "";', "  Durability = 25000;", "  DamageReport = 50;",
                 "  DamageThreshold = 1;", "  DeleteAfterDeath = 1;", "}"]
    return eol.join(indent + line for line in lines) + eol + eol


def grow(template, size_bytes, starts):
    eol = "\r\n" if "\r\n" in template else "\n"
    static = template.find('  Name = "Static";')
    if static < 0:
        sys.exit("the template has no Static group")
    # The group's own closing brace: the first line that is a bare "}" after its head.
    cut = template.find(eol + "}" + eol, static) + len(eol)
    head, tail = template[:cut], template[cut:]
    x_min, x_max, z_min, z_max = front_line_area(template)
    index = max(int(v) for v in re.findall(r"Index = (-?[0-9]+);", template)) + 1
    pieces = [head]
    size = len(head) + len(tail)
    n = 0
    while size < size_bytes:
        keyword = KEYWORDS[n % len(KEYWORDS)]
        # Spread over the area; every other block lies beyond its far x edge.
        fx = ((n * 7919) % 1000) / 1000.0
        fz = ((n * 104729) % 1000) / 1000.0
        x = x_min + fx * (x_max - x_min)
        z = z_min + fz * (z_max - z_min)
        if n % 2:
            x = x_max + 1000 + fx * 50000
        if keyword == "Airfield":
            x, z, heading = starts[n % len(starts)]
            piece = block(keyword, index, x, z, eol, link=index + 1, heading=heading)
            piece += block("MCU_TR_Entity", index + 1, x, z, eol, link=index)
            index += 2
        else:
            piece = block(keyword, index, x, z, eol)
            index += 1
        pieces.append(piece)
        size += len(piece)
        n += 1
    pieces.append(tail)
    return "".join(pieces), n


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size-mb", type=float, required=True, help="size of the written template in MB (10^6 bytes)")
    parser.add_argument("--source", default=str(Path(__file__).resolve().parent.parent /
                                                "examples/templates/Stalingrad_template.mission"))
    parser.add_argument("--out", required=True, help="the template file to write")
    parser.add_argument("--map", default="Stalingrad", help="the map whose runways the airfields stand on")
    args = parser.parse_args()
    template = Path(args.source).read_bytes().decode("latin-1")
    text, added = grow(template, int(args.size_mb * 1e6), runways(args.map))
    Path(args.out).write_bytes(text.encode("latin-1"))
    print(f"{args.out}: {len(text)} bytes, {added} scenery blocks added")


if __name__ == "__main__":
    main()
