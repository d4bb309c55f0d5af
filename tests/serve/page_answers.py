#!/usr/bin/env python3
"""Waits for a started `missiongen serve` to print its address into CONSOLE_FILE, then asks
it for the page and the settings. Exit 0 when both answer as they should."""
import json
import sys
import time
import urllib.request

console_file = sys.argv[1]
address = None
for _ in range(240):
    try:
        with open(console_file, encoding="utf-8", errors="replace") as console:
            for line in console:
                if line.startswith("Settings page: "):
                    address = line.split(": ", 1)[1].strip()
    except FileNotFoundError:
        pass
    if address:
        break
    time.sleep(0.5)
if not address:
    sys.exit(f"no address printed; the console holds: {open(console_file, errors='replace').read()!r}")
base, token = address.split("/?token=")
page = urllib.request.urlopen(base + "/", timeout=60).read().decode()
assert "app.js" in page, page[:200]
request = urllib.request.Request(base + "/api/settings", headers={"X-Missiongen-Token": token})
settings = json.load(urllib.request.urlopen(request, timeout=120))
fields = {(f["section"], f["key"]): f for group in settings["groups"] for f in group["fields"]}
assert fields[("MISSION", "map")]["value"] == "Stalingrad", fields[("MISSION", "map")]
print(f"settings page at {base}: page and settings answered")
