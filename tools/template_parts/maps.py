"""The maps that get an example location template: the map's name, the template's file
name, theatre, the landscape and GuiMap names of its Options block (the summer forms that
the run's season change rewrites; for Arras and Prokhorovka, which it does not touch, the
names the data gives), and for each period letter the map offers the date whose front the
period's groups are built from (a date inside the period, see the map table). PERIOD_DAYS
gives each period's first and last day as the generator's map table has them: a period's
airfields and targets must stay on their side of the front on every day of it."""

from template_parts.writer import MapInfo

MAPS = [
    MapInfo("Moscow", "Moscow_template", "WW2_EAST", "LANDSCAPE_Moscow_a", "moscow-autumn",
            {"A": "1941-12-20", "B": "1942-03-15", "C": "1942-06-15"}),
    MapInfo("Stalingrad", "Stalingrad_template", "WW2_EAST", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942",
            {"A": "1942-09-15", "B": "1942-10-20", "C": "1943-01-05"}),
    MapInfo("Kuban", "Kuban_template", "WW2_EAST", "LANDSCAPE_Kuban_s", "kuban-summer",
            {"A": "1943-04-05", "B": "1943-06-15", "C": "1943-10-15"}),
    MapInfo("Rhineland", "Rhineland_template", "WW2_WEST", "LANDSCAPE_Rheinland_su", "rheinland-summer",
            {"A": "1944-09-10", "B": "1944-10-15", "C": "1944-12-26", "D": "1945-04-10"}),
    MapInfo("Arras", "Arras_template", "WW1", "LANDSCAPE_Arras_sp", "arras-spring",
            {"A": "1918-03-21", "B": "1918-05-15"}),
    MapInfo("Prokhorovka", "Prokhorovka_template", "WW2_EAST", "LANDSCAPE_Prokhorovka", "prokhorovka",
            {"A": "1943-07-12"}),
]

PERIOD_DAYS = {
    "Moscow": {"A": ("1941-11-01", "1942-01-09"), "B": ("1942-03-01", "1942-04-30"), "C": ("1942-05-01", "1942-07-31")},
    "Stalingrad": {"A": ("1942-08-01", "1942-09-30"), "B": ("1942-10-01", "1942-10-31"),
                   "C": ("1942-11-01", "1943-01-31")},
    "Kuban": {"A": ("1943-03-01", "1943-04-30"), "B": ("1943-05-01", "1943-08-31"), "C": ("1943-09-01", "1943-10-07")},
    "Rhineland": {"A": ("1944-08-01", "1944-09-30"), "B": ("1944-10-01", "1944-11-30"),
                  "C": ("1944-12-16", "1945-01-25"), "D": ("1945-03-01", "1945-05-31")},
    "Arras": {"A": ("1918-03-01", "1918-04-30"), "B": ("1918-04-01", "1918-06-30")},
    "Prokhorovka": {"A": ("1943-07-01", "1943-08-05")},
}
