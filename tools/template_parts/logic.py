"""The mission logic that makes a generated mission play, and the generic group "Logic".

The game moves logic only on a signal: every chain here starts at a mission begin (one in
each group that the run carries into the mission or drops as a whole, so that no link
points into a group the mission may lack) or at an event of an entity. Links only point
inside their own group or into "Logic", which every mission holds, and never cross from
one template file into the other (the run shifts the generic template's indices).

"Logic" holds, per side: the objective marker icon ("Objective_<side>"), the switches
the run edits ("objective_switch_<side>", "patrol_objective_<side>",
"attack_objective_<side>", "objective_total_<side>"), the side's result and the end
after its flight leaders land; and the mission's time limit. At the start every result
and end is switched off; the side's "objective_switch_<side>" (0 for a side nobody plays)
switches them on again, so that only a played side's objectives and landings count. A
Patrol side ("patrol_objective_<side>" 100) achieves its objective by holding its patrol
for half an hour, any other side ("attack_objective_<side>" 100) when the objective
counter reaches the number of objectives ("objective_total_<side>", fed by each
objective group when its targets are destroyed).

Names here stay clear of every text the run searches or counts (see the other modules):
no "Blue ", "Red ", "wp_", "Area_", "Plane_", "transport_", "objective_" (but for the
switches themselves), "Airspawn", "Zone = " after a detection trigger.
"""

from template_parts.writer import Text, f3, q

SIDES = (("allied", 1), ("axis", 2))
# Every country a run may give an object on a map of the theatre, with its coalition: the
# countries a side may be given there, and 0 for what belongs to nobody. A first-war map
# has the first war's codes and coalitions only.
WW2_COUNTRIES = ((0, 0), (101, 1), (102, 1), (103, 1), (201, 2), (202, 2))
COUNTRIES = {"WW2_EAST": WW2_COUNTRIES, "WW2_WEST": WW2_COUNTRIES, "WW1": ((0, 0), (301, 3), (302, 3), (401, 4))}
# Every coalition, for triggers that any plane may set off on any map.
ALL_COALITIONS = "[0, 1, 2, 3, 4]"
# A single mission ends this long after its start, whatever happened.
MISSION_TIME = 7200
# A Patrol side has done its task after patrolling this long.
PATROL_TIME = 1800

# Entity events (OnEvents) the chains use.
TOOK_OFF, LANDED, KILLED = 6, 5, 13


class References:
    """A list of Index numbers as a field writes it, "[a,b]"; made into text when the
    block is written, so that it may hold a number given later (writer.Text.later)."""

    def __init__(self, indices):
        self.indices = list(indices)

    def __str__(self):
        return "[" + ",".join(str(i) for i in self.indices) + "]"


def refs(indices):
    return References(indices)


def _pose(x, z, y, heading):
    return [("XPos", f3(x)), ("YPos", f3(y)), ("ZPos", f3(z)),
            ("XOri", "0.00"), ("YOri", f3(heading)), ("ZOri", "0.00")]


def mcu(index, keyword, name, x, z, fields=(), targets=(), objects=(), y=0.0, heading=0.0):
    """A logic block with the fields every one has, in the editor's order."""
    head = [("Index", index), ("Name", q(name)), ("Desc", q("")), ("Targets", refs(targets)),
            ("Objects", refs(objects))]
    fields = head + _pose(x, z, y, heading) + list(fields)
    return lambda depth: Text.block(keyword, fields, (), depth)


def mission_begin(index, x, z, targets):
    return mcu(index, "MCU_TR_MissionBegin", "Translator Mission Begin", x, z, [("Enabled", 1)], targets)


def timer(index, name, x, z, time, targets=(), random=100):
    return mcu(index, "MCU_Timer", name, x, z, [("Time", time), ("Random", random)], targets)


def counter(index, name, x, z, count, targets):
    return mcu(index, "MCU_Counter", name, x, z, [("Counter", count), ("Dropcount", 0)], targets)


def take_off(index, x, z, y, heading, leader):
    """Taxi and take off; a runway start turns the flight's "NoTaxiTakeoff = 0;" into 1."""
    return mcu(index, "MCU_CMD_TakeOff", "command Take off", x, z, [("NoTaxiTakeoff", 0)], (), [leader], y, heading)


def land(index, x, z, y, heading, leader):
    """Land at the airfield nearest the command's place."""
    return mcu(index, "MCU_CMD_Land", "command Land", x, z, [("Priority", 1)], (), [leader], y, heading)


def formation(index, x, z, leader, kind=1, density=1):
    return mcu(index, "MCU_CMD_Formation", "Command Formation", x, z,
               [("FormationType", kind), ("FormationDensity", density)], (), [leader])


def attack_area(index, name, x, z, y, leader, area, time, ground=0, air=0, ground_targets=0, priority=1):
    """Strike fields in the order the run rewrites them: air, ground, ground targets, area."""
    return mcu(index, "MCU_CMD_AttackArea", name, x, z,
               [("AttackAir", air), ("AttackGround", ground), ("AttackGTargets", ground_targets),
                ("AttackArea", area), ("Time", time), ("Priority", priority)], (), [leader], y)


def switch(index, keyword, name, x, z, targets):
    """Activate or deactivate: logic blocks go in Targets."""
    return mcu(index, keyword, name, x, z, (), targets)


def mission_end(index, x, z):
    return mcu(index, "MCU_TR_MissionEnd", "Translator Mission End", x, z, [("Enabled", 1), ("Succeeded", 1)])


def subtitle(index, x, z, label, coalitions):
    fields = [("Index", index), ("Name", q("Translator Subtitle")), ("Desc", q("")), ("Targets", "[]"),
              ("Objects", "[]")] + _pose(x, z, 0.0, 0.0) + [("Enabled", 1)]
    info = [("Duration", 10), ("FontSize", 20), ("HAlign", 1), ("VAlign", 2), ("RColor", 255), ("GColor", 255),
            ("BColor", 255), ("LCText", label)]

    def text(depth):
        pad = "  " * (depth + 1)
        body = Text.block("MCU_TR_Subtitle", fields, (), depth)
        inner = Text.block("SubtitleInfo", info, (), depth + 1)
        # The info block, then the coalitions, inside the subtitle's braces.
        closing = "  " * depth + "}\n\n"
        return body[:-len(closing)] + inner + pad + "Coalitions = " + coalitions + ";\n" + closing

    return text


def entity(index, name, misobj, x, z, y=0.0, targets=(), events=()):
    """An object's entity on the object itself; `events` are (event type, block) pairs."""
    fields = [("Index", index), ("Name", q(name)), ("Desc", q("")), ("Targets", refs(targets)),
              ("Objects", "[]")] + _pose(x, z, y, 0.0) + [("Enabled", 1), ("MisObjID", misobj)]
    children = []
    if events:
        def on_events(depth):
            inner = [lambda d, e=e: Text.block("OnEvent", [("Type", e[0]), ("TarId", e[1])], (), d).rstrip("\n") + "\n"
                     for e in events]
            return Text.block("OnEvents", [], inner, depth).rstrip("\n") + "\n"
        children.append(on_events)
    return lambda depth: Text.block("MCU_TR_Entity", fields, children, depth)


_labels_made = {}


def label(labels, text):
    """One label line per text in a labels file, however many subtitles show it."""
    key = (id(labels), text)
    if key not in _labels_made:
        _labels_made[key] = labels.add(text)
    return _labels_made[key]


def starter(t, x, z, targets, time=1):
    """A mission begin and the timer it starts, which signals `targets` after `time` s."""
    begin, start = t.index(), t.index()
    return [mission_begin(begin, x, z, [start]), timer(start, "Trigger Timer", x + 20.0, z, time, targets)]


# ---------------------------------------------------------------- the group "Logic"

class SideLogic:
    """The Logic indices that other generic groups link to, per side."""

    def __init__(self, t):
        self.objective_total = {side: t.index() for side, _ in SIDES}
        self.landed = {side: t.index() for side, _ in SIDES}


_side_logic = {}


def side_logic(t):
    """The same indices for every group of one generic template (`t`)."""
    if id(t) not in _side_logic:
        _side_logic[id(t)] = SideLogic(t)
    return _side_logic[id(t)]


def generic_logic_children(t, labels):
    shared = side_logic(t)
    children = []
    begin, start, switches, hold, time_limit, end = (t.index() for _ in range(6))
    per_side = {}
    for side, _ in SIDES:
        per_side[side] = {key: t.index() for key in ("icon", "switch", "patrol", "attack", "on", "count_on",
                                                     "held", "done", "result", "told")}
    held_back = [per_side[s][k] for s, _ in SIDES for k in ("result", "done")] + [shared.landed[s] for s, _ in SIDES]
    children.append(mission_begin(begin, 0.0, 0.0, [start, time_limit]))
    children.append(timer(start, "Trigger Timer", 20.0, 0.0, 0, [hold, switches]))
    children.append(switch(hold, "MCU_Deactivate", "Trigger Deactivate", 40.0, 0.0, held_back))
    children.append(timer(switches, "Trigger Timer", 60.0, 0.0, 1,
                          [per_side[s][k] for s, _ in SIDES for k in ("switch", "patrol", "attack")]))
    children.append(timer(time_limit, "Trigger Timer", 80.0, 0.0, MISSION_TIME, [end]))
    children.append(mission_end(end, 100.0, 0.0))
    for row, (side, coalition) in enumerate(SIDES, start=1):
        p = per_side[side]
        z = 100.0 * row
        # The side's objective marker: the run moves it onto the main objective.
        children.append(Text().icon(labels.add("Objective_" + side), labels.add(""), 0.0, z, icon_id=0,
                                    coalitions=f"[{coalition}]", index=p["icon"]))
        children.append(timer(p["switch"], "objective_switch_" + side, 20.0, z, 1, [p["on"]], random=100))
        children.append(timer(p["patrol"], "patrol_objective_" + side, 40.0, z, 1, [p["held"]], random=0))
        children.append(timer(p["attack"], "attack_objective_" + side, 60.0, z, 1, [p["count_on"]], random=100))
        children.append(counter(shared.objective_total[side], "objective_total_" + side, 80.0, z, 2, [p["done"]]))
        children.append(switch(p["on"], "MCU_Activate", "Trigger Activate", 100.0, z, [p["result"], shared.landed[side]]))
        children.append(switch(p["count_on"], "MCU_Activate", "Trigger Activate", 120.0, z, [p["done"]]))
        children.append(timer(p["held"], "Trigger Timer", 140.0, z, PATROL_TIME, [p["result"]]))
        children.append(timer(p["done"], "Trigger Timer", 160.0, z, 2, [p["result"]]))
        children.append(timer(p["result"], "Trigger Timer", 180.0, z, 1, [p["told"]]))
        children.append(subtitle(p["told"], 200.0, z, label(labels, "Mission objective achieved"), f"[{coalition}]"))
        # The side's flight leaders report their landing here; the mission ends soon after.
        children.append(timer(shared.landed[side], "Trigger Timer", 220.0, z, 30, [end]))
    return children
