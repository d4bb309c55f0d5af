"""Mission text laid out as the simulator's editor writes it: two spaces per level, one
empty line after every block; and the labels registry."""


def q(text):
    return '"' + text + '"'


def f3(value):
    return f"{value:.3f}"


def top(*children):
    return "".join(child(0) for child in children)


class Labels:
    """Label lines "<number>:<text>", numbered from `first_number` in the order added."""

    def __init__(self, first_texts, first_number=0):
        self.texts = list(first_texts)
        self.first_number = first_number

    def add(self, text):
        self.texts.append(text)
        return self.first_number + len(self.texts) - 1

    def lines(self):
        return [f"{self.first_number + i}:{text}" for i, text in enumerate(self.texts)]


class MapInfo:
    def __init__(self, name, template, theatre, landscape, gui_map, period_dates):
        self.name, self.template, self.theatre = name, template, theatre
        self.landscape, self.gui_map, self.period_dates = landscape, gui_map, period_dates
        self.periods = "".join(sorted(period_dates))
        self.plans = {}  # period letter -> theatre.Plan, filled by the tool


class LaterIndex:
    """An Index number given out by Text.number_later, after every other; it is written
    when the text is, once it has its number."""

    def __init__(self):
        self.value = None

    def __str__(self):
        if self.value is None:
            raise ValueError("an Index written before Text.number_later gave it its number")
        return str(self.value)


class Text:
    """Writes blocks. Children are callables taking their nesting depth, so one object can
    stand at any depth; Index numbers run in the order objects are made, except the
    `later` ones, which follow all others."""

    def __init__(self, first_index=1):
        self.next_index = first_index
        self.pending = []

    def index(self):
        value = self.next_index
        self.next_index += 1
        return value

    def later(self):
        """An Index numbered after every other (see number_later): objects added to a
        template after the rest leave the numbers of the rest as they were."""
        made = LaterIndex()
        self.pending.append(made)
        return made

    def number_later(self):
        """Gives the `later` Index numbers, in the order they were asked for."""
        for made in self.pending:
            made.value = self.index()
        self.pending = []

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

    @staticmethod
    def pose(x, z, y=0.0, heading=0.0):
        return [("XPos", f3(x)), ("YPos", f3(y)), ("ZPos", f3(z)),
                ("XOri", "0.000"), ("YOri", f3(heading)), ("ZOri", "0.000")]

    def obj(self, keyword, name, x, z, y=0.0, heading=0.0, before=(), after=(), children=()):
        """Any named object: Index, Name, the pose, then the given fields."""
        index = self.index()
        fields = [("Index", index), ("Name", q(name))] + list(before) + self.pose(x, z, y, heading) + list(after)
        return lambda depth: self.block(keyword, fields, children, depth)

    def point(self, name, x, z, y=0.0, heading=0.0):
        """A named point (helpers, markers): an MCU_Waypoint read only for its pose."""
        return self.obj("MCU_Waypoint", name, x, z, y, heading, before=[("Desc", q("")), ("Targets", "[]"),
                        ("Objects", "[]")], after=[("Area", 100), ("Speed", 300), ("Priority", 1)])

    def scenery(self, keyword, name, x, z, model, script, heading=0.0, country=0, y=0.0, children=(),
                durability=10000, extra=()):
        """A scenery object of the map: a block, bridge or airfield with its own model and
        the fields the editor writes for it (`extra` after the block's own)."""
        return self.obj(keyword, name, x, z, y, heading, before=[("LinkTrId", 0)],
                        after=[("Model", q(model)), ("Script", q(script)), ("Country", country),
                               ("Desc", q("")), ("Durability", durability), ("DamageReport", 50),
                               ("DamageThreshold", 1), ("DeleteAfterDeath", 1)] + list(extra), children=children)

    def icon(self, lcname, lcdesc, x, z, icon_id=0, coalitions="[1, 2]", enabled=0, targets="[]", index=None,
             colour=(255, 0, 0), line_type=0):
        index = self.index() if index is None else index
        fields = [("Index", index), ("Targets", targets), ("Objects", "[]"),
                  ("XPos", f3(x)), ("YPos", "0.000"), ("ZPos", f3(z)),
                  ("XOri", "0.00"), ("YOri", "0.00"), ("ZOri", "0.00"),
                  ("Enabled", enabled), ("LCName", lcname), ("LCDesc", lcdesc), ("IconId", icon_id),
                  ("RColor", colour[0]), ("GColor", colour[1]), ("BColor", colour[2]), ("LineType", line_type),
                  ("Coalitions", coalitions)]
        return lambda depth: self.block("MCU_Icon", fields, (), depth)


def chart(points):
    """An airfield's taxi chart: (type, x, y) points in the airfield's own frame, x along
    its heading and y to its right; type 0 is the parking end, 1 a taxi point, 2 a runway
    point (the take-off run from the first to the last)."""
    def point(p):
        return lambda depth: Text.block("Point", [("Type", p[0]), ("X", f3(p[1])), ("Y", f3(p[2]))], (), depth)
    return lambda depth: Text.block("Chart", [], [point(p) for p in points], depth)


# The chart of an airfield whose block stands on the ramp point "blue_flight" (see
# theatre.RAMP_BLUE): a short taxi onto the runway's axis, 20 m to the right, and a take-off
# run of 250 m along it.
RAMP_CHART = [(0, 0.0, 0.0), (1, 0.0, 10.0), (2, 0.0, 20.0), (2, 250.0, 20.0)]
