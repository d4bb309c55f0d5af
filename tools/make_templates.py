#!/usr/bin/env python3
"""Writes the example templates in examples/templates/.

Run from anywhere: python3 tools/make_templates.py
The output is committed; edit this tool (or a module of template_parts/) and run it again
rather than editing the output. Everything stands where the maps' facts in data/game/ put
it (real airfields, fronts, places, bridges, stations; data/game/CREDITS.md names the
sources); template_parts/theatre.py chooses the sites of each period.

Each map gets a location template (<template>.mission with its .eng labels); all maps
share the generic template CoopTemplate_GENERIC.group with its labels. Every module in
template_parts/ contributes what one part of the generator needs, through any of these
functions (t is the Text writer below, map_info a MapInfo, labels a Labels registry):

  helper_children(t, map_info, letter, labels)     objects of the group Helpers_<letter>
  transport_children(t, map_info, letter, labels)  objects of the group Transports_<letter>
  location_groups(t, map_info, labels)             further top-level groups of the location template
  generic_groups(t, labels)                    top-level groups of the generic template
  generic_logic_children(t, labels)            objects of the group Logic, in the generic template

Logic stands in the generic template, beside the flights and objectives whose events it
counts: links cannot cross from one template file into the other (see logic.py).
"""

import importlib
import os
import pkgutil
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "examples", "templates")
sys.path.insert(0, HERE)

from template_parts.writer import Labels, Text, top  # noqa: E402
from template_parts.maps import MAPS  # noqa: E402
from template_parts.theatre import Plan  # noqa: E402

NOT_PARTS = ("writer", "maps", "game_data", "theatre")


def part_modules():
    package = os.path.join(HERE, "template_parts")
    names = sorted(name for _, name, _ in pkgutil.iter_modules([package]) if name not in NOT_PARTS)
    modules = [importlib.import_module("template_parts." + name) for name in names]
    for module in modules:
        if hasattr(module, "logic_children"):
            sys.exit(module.__name__ + ": Logic is a generic group now; give generic_logic_children(t, labels)")
    return modules


def collect(modules, function, *args):
    children = []
    for module in modules:
        if hasattr(module, function):
            children += getattr(module, function)(*args)
    return children


def location_template(map_info, modules):
    t = Text(first_index=1)
    labels = Labels(["<name>", "<description>", "<author>"])
    text = "# Mission File Version = 1.0;\n\n"
    for letter in map_info.periods:
        helpers = top(t.group("Helpers_" + letter, collect(modules, "helper_children", t, map_info, letter, labels)))
        transports = top(t.group("Transports_" + letter,
                                 collect(modules, "transport_children", t, map_info, letter, labels)))
        # The front-line group's rectangle must hold everything the period's groups place.
        map_info.plans[letter].used = [(float(x), float(z)) for x, z in
                                       re.findall(r"XPos = ([-0-9.]+);.*?ZPos = ([-0-9.]+);", helpers + transports,
                                                  re.S)]
        text += helpers + transports
    text += top(*collect(modules, "location_groups", t, map_info, labels))
    return text + "# end of file", labels


def generic_template(modules):
    t = Text(first_index=1)
    # The run shifts generic label numbers by the location template's highest icon label,
    # so generic labels start at 1 to stay clear of it.
    labels = Labels([], first_number=1)
    groups = collect(modules, "generic_groups", t, labels)
    groups.append(t.group("Logic", collect(modules, "generic_logic_children", t, labels)))
    t.number_later()
    return top(*groups), labels


def write_mission(path, text):
    with open(path, "wb") as out:
        out.write(text.replace("\n", "\r\n").encode("ascii"))


def write_labels(path, labels):
    with open(path, "wb") as out:
        out.write(b"\xff\xfe" + "".join(line + "\r\n" for line in labels.lines()).encode("utf-16-le"))


def main():
    os.makedirs(OUT, exist_ok=True)
    modules = part_modules()
    for map_info in MAPS:
        for letter, date in map_info.period_dates.items():
            map_info.plans[letter] = Plan(map_info, letter)
        text, labels = location_template(map_info, modules)
        write_mission(os.path.join(OUT, map_info.template + ".mission"), text)
        write_labels(os.path.join(OUT, map_info.template + ".eng"), labels)
    text, labels = generic_template(modules)
    write_mission(os.path.join(OUT, "CoopTemplate_GENERIC.group"), text)
    write_labels(os.path.join(OUT, "CoopTemplate_GENERIC.eng"), labels)


if __name__ == "__main__":
    main()
