#!/usr/bin/env python3
"""The settings page in a real browser: headless Chromium driven by Selenium.

Starts `missiongen serve` over a copy of the example, then as a player would: changes the
map and a side's aircraft, sees a bad date's message appear beside the date, saves and
finds only those lines changed in config.ini, generates and sees the briefing map with the
route. With --screenshot FILE it also saves a picture of the page.
"""
import argparse
import difflib
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import Select, WebDriverWait


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile}", "--window-size=1400,1100"):
        options.add_argument(flag)
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver), options=options)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    work = pathlib.Path(tempfile.mkdtemp(prefix="missiongen-page-"))
    server = None
    driver = None
    try:
        examples = pathlib.Path(args.source) / "examples"
        shutil.copytree(examples / "templates", work / "templates")
        shutil.copy(examples / "config.ini", work / "config.ini")
        for folder in ("Missions", "Multiplayer/Cooperative", "Multiplayer/Dogfight"):
            (work / "IL-2" / "data" / folder).mkdir(parents=True)
        before = (work / "config.ini").read_bytes()

        server = subprocess.Popen([args.program, "--config", str(work / "config.ini"), "serve", "--port",
                                   str(free_port())], stdout=subprocess.PIPE, text=True)
        first = server.stdout.readline()
        assert first.startswith("Settings page: http://127.0.0.1:"), first
        address = first.split(": ", 1)[1].strip()

        driver = browser(work / "profile")
        wait = WebDriverWait(driver, 60)
        driver.get(address)
        map_field = wait.until(ready.presence_of_element_located((By.ID, "f-MISSION-map")))
        assert map_field.get_attribute("value") == "Stalingrad"

        # The map decides the aircraft offered: Kuban's appear once it is chosen.
        Select(map_field).select_by_value("Kuban")
        fighter = driver.find_element(By.ID, "f-MISSION-fighter_type_allied")
        # Read in one step: the page replaces the options when the check answers.
        offered = 'return [...document.getElementById("f-MISSION-fighter_type_allied").options].map((o) => o.value)'
        wait.until(lambda _: "Yak-7b Series 36" in driver.execute_script(offered))
        Select(fighter).select_by_value("Yak-7b Series 36")

        # A date that is no day of the calendar: the run's message, beside the date.
        date = driver.find_element(By.ID, "f-MISSION-date")
        date.clear()
        date.send_keys("31.02.1942")
        note = driver.find_element(By.ID, "f-MISSION-date-note")
        wait.until(lambda _: note.is_displayed() and "31.02.1942" in note.text)
        assert note.text.startswith("Error: "), note.text
        date.clear()
        date.send_keys("random")
        wait.until(lambda _: not note.is_displayed())

        driver.find_element(By.ID, "save").click()
        wait.until(lambda _: "saved 2 changes" in driver.find_element(By.ID, "save-state").text)
        after = (work / "config.ini").read_bytes()
        changed = [line for line in difflib.ndiff(before.decode().splitlines(True), after.decode().splitlines(True))
                   if line[:1] in "+-"]
        assert changed == ["- map = Stalingrad\n", "+ map = Kuban\n",
                           "- fighter_type_allied = Any\n", "+ fighter_type_allied = Yak-7b Series 36\n"], changed

        driver.find_element(By.ID, "generate").click()
        code = WebDriverWait(driver, 300).until(ready.visibility_of_element_located((By.ID, "mission-code")))
        assert code.text and "Mission code: " + code.text in driver.find_element(By.ID, "console").text
        assert driver.find_element(By.ID, "check").text.startswith("Check: ")
        assert code.text in driver.find_element(By.ID, "missions").text
        frame = wait.until(ready.presence_of_element_located((By.ID, "briefing-allied")))
        driver.switch_to.frame(frame)
        wait.until(lambda _: driver.find_elements(By.CSS_SELECTOR, "svg"))
        # The route: legs drawn from icon to icon, each starting where one ends (the grid's
        # lines never meet end to start).
        joined = driver.execute_script("""
            const legs = [...document.querySelectorAll('svg line')].map((l) =>
                ['x1', 'y1', 'x2', 'y2'].map((a) => Number(l.getAttribute(a))));
            const ends = new Set(legs.map((l) => `${l[2]},${l[3]}`));
            return legs.filter((l) => ends.has(`${l[0]},${l[1]}`) && (l[0] !== l[2] || l[1] !== l[3])).length;""")
        assert joined >= 1, "the briefing map shows no route"
        driver.switch_to.default_content()
        if args.screenshot:
            driver.execute_script("window.scrollTo(0, 0)")
            driver.save_screenshot(args.screenshot)
        print("settings page: map, aircraft, date message, save, generation and briefing as expected")
        return 0
    finally:
        if driver is not None:
            driver.quit()
        if server is not None:
            server.terminate()
            server.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
