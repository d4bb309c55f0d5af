#!/usr/bin/env python3
"""The settings page in a real browser: headless Chromium driven by Selenium.

Starts `missiongen serve --open` over a copy of the example, with a stand-in for the
system's browser opener that notes the address it is given (which must not hold the page's
token) and lets the headless browser open it. Then as a player would: changes the map and a
side's aircraft, sees a bad date's message appear beside the date, saves and finds only
those lines changed in config.ini, generates and sees the briefing map with the route,
generates again and downloads each row's own mission, starts a long batch and cancels it. With --screenshot FILE it also saves a picture of the
page.
"""
import argparse
import difflib
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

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


def check_each_row_keeps_its_files(driver, wait, mission_file):
    """A second run writes the same file names: each row of the missions list still
    downloads the mission its own run made."""
    first = mission_file.read_bytes()
    first_code = driver.find_element(By.ID, "mission-code").text
    driver.find_element(By.ID, "generate").click()
    WebDriverWait(driver, 300).until(
        lambda _: driver.find_element(By.ID, "mission-code").text not in ("", first_code)
        and len(driver.find_elements(By.CSS_SELECTOR, "#missions li")) == 2)
    second = mission_file.read_bytes()
    assert first != second, "the two runs made the same mission"
    rows = driver.find_elements(By.CSS_SELECTOR, "#missions li")
    downloads = []
    for row in rows:  # newest first
        link = row.find_element(By.XPATH, ".//a[text()='.mission']")
        with urllib.request.urlopen(link.get_attribute("href"), timeout=60) as answer:
            downloads.append(answer.read())
    assert downloads == [second, first], "a row downloads another run's mission"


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

        # The opener the program starts with --open: it notes its arguments and ends.
        opener_folder = work / "opener"
        opener_folder.mkdir()
        opened_file = work / "opened.txt"
        opener = opener_folder / "xdg-open"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{opened_file}.part" && mv "{opened_file}.part" "{opened_file}"\n')
        opener.chmod(0o755)
        environment = dict(os.environ, PATH=f"{opener_folder}{os.pathsep}{os.environ.get('PATH', '')}")
        server = subprocess.Popen([args.program, "--config", str(work / "config.ini"), "serve", "--open", "--port",
                                   str(free_port())], stdout=subprocess.PIPE, text=True, env=environment)
        first = server.stdout.readline()
        assert first.startswith("Settings page: http://127.0.0.1:"), first
        token = first.strip().split("?token=", 1)[1]
        for _ in range(200):
            if opened_file.exists():
                break
            time.sleep(0.1)
        opened = opened_file.read_text().splitlines()
        assert len(opened) == 1 and opened[0].startswith("http://127.0.0.1:"), opened
        assert token not in opened[0], f"the browser's command line holds the token: {opened}"

        driver = browser(work / "profile")
        wait = WebDriverWait(driver, 60)
        driver.get(opened[0])
        map_field = wait.until(ready.presence_of_element_located((By.ID, "f-MISSION-map")))
        assert map_field.get_attribute("value") == "Stalingrad"
        # The opening address has done its work: it opens nothing a second time.
        try:
            urllib.request.urlopen(opened[0], timeout=30)
            raise AssertionError("the opening address worked twice")
        except urllib.error.HTTPError as refusal:
            assert refusal.code == 403, refusal.code

        # The map decides the aircraft offered: Kuban's appear once it is chosen (the P-39,
        # which Stalingrad's list lacks; the Yak-7b flies on both maps).
        Select(map_field).select_by_value("Kuban")
        # Read in one step: the page replaces the options when the check answers.
        offered = 'return [...document.getElementById("f-MISSION-fighter_type_allied").options].map((o) => o.value)'
        wait.until(lambda _: "P-39L-1" in driver.execute_script(offered))
        fighter = driver.find_element(By.ID, "f-MISSION-fighter_type_allied")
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
        check_each_row_keeps_its_files(
            driver, wait, work / "IL-2" / "data" / "Multiplayer" / "Cooperative" / "Generated_mission.mission")

        # A long batch, cancelled from the page: the run stops with its message.
        count = driver.find_element(By.ID, "count")
        count.clear()
        count.send_keys("100000")
        driver.find_element(By.ID, "batch").click()
        cancel = driver.find_element(By.ID, "cancel")
        wait.until(lambda _: cancel.is_enabled())
        cancel.click()
        stop = WebDriverWait(driver, 120).until(ready.visibility_of_element_located((By.ID, "stop")))
        assert stop.text == "Error: cancelled at the page's request", stop.text
        assert not cancel.is_enabled()
        assert driver.find_element(By.ID, "batch").is_enabled()
        if args.screenshot:
            driver.execute_script("window.scrollTo(0, 0)")
            driver.save_screenshot(args.screenshot)
        print("settings page: opening address, map, aircraft, date message, save, generation, briefing and "
              "cancel as expected")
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
