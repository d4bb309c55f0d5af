"""The maps that get an example location template."""

from template_parts.writer import MapSpec

MAPS = [
    MapSpec("Stalingrad", "Stalingrad_template", "WW2_EAST", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942",
            "ABC", (120000.0, 130000.0)),
]
