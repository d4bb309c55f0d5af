#!/usr/bin/env python3
"""Checks generated missions against the maps' facts.

Usage: check_game_data.py CHECK_PY PROJECT_DATA_DIR LIST_FILE
LIST_FILE holds one line per mission: file, map and date (YYYY-MM-DD), tab-separated.
For each mission it runs CHECK_PY (the shared map-data checker, with the mission's date:
aircraft in service there and then for their countries, attested skins, models of the
mission's war) and then checks, against the front of the mission's date, that every plane
that starts on the ground (StartInAir 1 or 2) stands on its own side's side (nearer its own
side's line than the other side's), and that every objective a side attacks stands on the
other side's side.
Prints one line per fault; exit status 1 when there is any.
"""
import contextlib
import csv
import datetime
import io
import math
import os
import re
import runpy
import sys
import types

ALLIED = {"101", "102", "103", "301", "302"}
AXIS = {"201", "202", "401"}


def load_checker(path):
    """The checker's functions, from its file (run without its command-line entry)."""
    return types.SimpleNamespace(**runpy.run_path(path, run_name="game_data_check"))


def front(data_dir, map_name, date):
    """Both sides' lines of the date; a day no line holds takes the line that starts nearest."""
    with open(os.path.join(data_dir, "fronts", map_name + ".csv"), encoding="utf-8") as table:
        rows = [row for row in csv.DictReader(table) if row["side"] in ("allied", "axis")]
    holding = [row for row in rows if row["date"] <= date and (not row["valid_until"] or date <= row["valid_until"])]
    if {row["side"] for row in holding} != {"allied", "axis"}:
        day = datetime.date.fromisoformat(date)
        nearest = min({row["date"] for row in rows},
                      key=lambda d: (abs((datetime.date.fromisoformat(d) - day).days), d))
        holding = [row for row in rows if row["date"] == nearest]
    lines = {"allied": {}, "axis": {}}
    for row in holding:
        lines[row["side"]].setdefault((row["date"], row["line"]), []).append(
            (int(row["seq"]), float(row["x"]), float(row["z"])))
    result = {}
    for side, pieces in lines.items():
        latest = max(key[0] for key in pieces)
        result[side] = [[(x, z) for _, x, z in sorted(points)] for key, points in pieces.items() if key[0] == latest]
    return result


def line_distance(p, pieces):
    best = math.inf
    for piece in pieces:
        for (ax, az), (bx, bz) in zip(piece, piece[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / length2))
            best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz))
    return best


def ground_planes(text):
    for block in re.finditer(r"^\s*Plane\n\s*\{\n(.*?)\n\s*\}", text, re.M | re.S):
        fields = dict(re.findall(r"^\s*(\w+) = ([^;]*);", block.group(1), re.M))
        if fields.get("StartInAir") in ("1", "2") and "XPos" in fields:
            yield fields


def objectives(text):
    """(attacking side, group name, (x, z)) of each objective group's primary point."""
    for group in re.finditer(r'Name = "(objective_[A-Za-z ]+?_(allied|axis)_\d+)";', text):
        point = re.search(r'Name = "primary_objective";.*?XPos = ([-\d.]+);.*?ZPos = ([-\d.]+);',
                          text[group.end():group.end() + 2000], re.S)
        if point:
            yield group.group(2), group.group(1), (float(point.group(1)), float(point.group(2)))


FINDING = re.compile(r"^[^:\n]+:\d+: ([a-z]+): (.*)$", re.M)


def main(check_py, data_dir, list_file):
    checker = load_checker(check_py)
    faults = 0
    fronts = {}
    with open(list_file, encoding="utf-8") as listing:
        missions = [line.rstrip("\n").split("\t") for line in listing if line.strip()]
    for path, map_name, date in missions:
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            day = date[8:10] + "." + date[5:7] + "." + date[0:4]
            checker.main([path, "--map", map_name, "--max", "0", "--date", day])
        found = [m.group(0) for m in FINDING.finditer(output.getvalue())]
        if found:
            faults += 1
            print(f"{path} ({map_name}, {date}):\n" + "\n".join(found[:8]))
        key = (map_name, date)
        if key not in fronts:
            fronts[key] = front(data_dir, map_name, date)
        lines = fronts[key]
        text = open(path, encoding="latin-1").read().replace("\r\n", "\n")
        for plane in ground_planes(text):
            country = plane.get("Country", "")
            side = "allied" if country in ALLIED else "axis" if country in AXIS else None
            if side is None:
                continue
            p = (float(plane["XPos"]), float(plane["ZPos"]))
            own = line_distance(p, lines[side])
            enemy = line_distance(p, lines["axis" if side == "allied" else "allied"])
            if own >= enemy:
                faults += 1
                print(f"{path} ({map_name}, {date}): {side} plane {plane.get('Name')} at X={p[0]:.0f} Z={p[1]:.0f} "
                      f"stands on the other side of the front ({own:.0f} m from its own line, {enemy:.0f} m from "
                      f"the other)")
        for side, name, p in objectives(text):
            target_side = "axis" if side == "allied" else "allied"
            own = line_distance(p, lines[target_side])
            enemy = line_distance(p, lines[side])
            if own >= enemy:
                faults += 1
                print(f"{path} ({map_name}, {date}): {name} at X={p[0]:.0f} Z={p[1]:.0f} is not behind the "
                      f"{target_side} line ({own:.0f} m from it, {enemy:.0f} m from the {side} line)")
    print(f"{len(missions)} missions checked, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*arguments))
