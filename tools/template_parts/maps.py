"""The maps that get an example location template: the map's name, the template's file
name, theatre, the landscape and GuiMap names of its Options block (the summer names,
which the season rules turn into the other seasons'), the period letters the map offers,
and the centre of the front around which everything of the example stands."""

from template_parts.writer import MapInfo

MAPS = [
    MapInfo("Moscow", "Moscow_template", "WW2_EAST", "LANDSCAPE_Moscow_a", "moscow-autumn",
            "ABC", (150000.0, 150000.0)),
    MapInfo("Stalingrad", "Stalingrad_template", "WW2_EAST", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942",
            "ABC", (120000.0, 130000.0)),
    MapInfo("Kuban", "Kuban_template", "WW2_EAST", "LANDSCAPE_Kuban_s", "kuban-summer",
            "ABC", (200000.0, 250000.0)),
    MapInfo("Rhineland", "Rhineland_template", "WW2_WEST", "LANDSCAPE_Rheinland_su", "rheinland-summer",
            "ABCD", (180000.0, 220000.0)),
    MapInfo("Arras", "Arras_template", "WW1", "LANDSCAPE_Arras_s", "arras-summer",
            "AB", (60000.0, 60000.0)),
    MapInfo("Prokhorovka", "Prokhorovka_template", "WW2_EAST", "LANDSCAPE_Prokhor_s", "prokhorovka-summer",
            "A", (90000.0, 100000.0)),
]
