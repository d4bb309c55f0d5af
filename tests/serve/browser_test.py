#!/usr/bin/env python3
"""The settings page in a real browser: headless Chromium driven by Selenium.

Starts `missiongen serve --open` over a copy of the example, with a stand-in for the
system's browser opener that notes the address it is given (which must not hold the page's
token) and lets the headless browser open it. Then as a player would: changes the map and a
side's aircraft, sees a bad date's message appear beside the date, saves and finds only
those lines changed in config.ini, generates and sees the briefing map with the route,
generates again and downloads each row's own mission, starts a long batch and
cancels it. Then, a step each: the fields' words and help, the
fields greyed out while unread, an aircraft list shown whole, the il2_path check, every
bad value marked, the tab order and the question before leaving, the preview of map,
period and front, Enter in the seed box and a legible briefing map, a batch's progress,
missions and files, one question on a save conflict, an 8-bit file's code page, and the
messages of a missing or old token. With --screenshot FILE it also saves a picture of the
page, with --screenshots PREFIX pictures at 1366x768 and 1920x1080.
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
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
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


def choose(driver, field_id, value):
    # In one step: the page replaces a list's options when a check answers.
    driver.execute_script("""
        const field = document.getElementById(arguments[0]);
        if (![...field.options].some((o) => o.value === arguments[1])) throw new Error(`no ${arguments[1]} in ${field.id}`);
        field.value = arguments[1];
        field.dispatchEvent(new Event('change'));""", field_id, value)


def retype(driver, field_id, value):
    field = driver.find_element(By.ID, field_id)
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    field.send_keys(value)


def note_of(driver, field_id):
    return driver.execute_script(f'const n = document.getElementById("{field_id}-note"); return n.hidden ? "" : n.textContent')


def checked(driver):
    return driver.find_element(By.ID, "fields").get_attribute("data-check") != "pending"


def no_unsaved_changes(driver):
    return "unsaved" not in driver.find_element(By.ID, "save-state").text


def check_words_and_read_fields(driver, wait):
    """Every field has a label in words and a line of help; il2_path comes first; a field
    the other values leave unread is greyed out with the reason, and comes back with them."""
    words = driver.execute_script("""
        return [...document.querySelectorAll('#fields .field')].map((row) => {
            const input = row.querySelector('[data-key]');
            return [input.dataset.section, input.dataset.key, row.querySelector('label').firstChild.textContent,
                    row.querySelector('.help').textContent];
        });""")
    assert words[0][:2] == ["DEFAULT", "il2_path"], words[0]
    for section, key, label, help_text in words:
        if section in ("DEFAULT", "MISSION", "Custom"):
            assert label and label != key and help_text, (section, key, label, help_text)
    assert dict(((s, k), l) for s, k, l, _ in words)[("MISSION", "fighter_count_allied")] == "Fighters"

    def enabled(field_id):
        return driver.find_element(By.ID, field_id).is_enabled()
    # (field, its state with the example's values, a change, the field's state after it)
    cases = [
        ("f-MISSION-mission_time", False, ("f-MISSION-weather", "1"), True),
        ("f-MISSION-mission_rain", False, ("f-MISSION-mission_cloud", "overcast"), True),
        ("f-MISSION-ai_bomber_type_allied", False, ("f-MISSION-game_type", "dogfight"), True),
        ("f-Custom-fighters_allied", False, ("f-MISSION-historical", "False"), True),
        ("f-MISSION-escort_type_allied", False, ("f-MISSION-scenario_allied", "1"), True),
        ("f-MISSION-bomber_count_allied", True, ("f-MISSION-scenario_allied", "0"), False),
    ]
    for field_id, before, (changed_id, value), after in cases:
        before_value = driver.find_element(By.ID, changed_id).get_attribute("value")
        assert enabled(field_id) == before, (field_id, "before")
        if not before:
            help_text = driver.execute_script(f'return document.getElementById("{field_id}-help").textContent')
            assert "read" in help_text.lower(), (field_id, help_text)
        choose(driver, changed_id, value)
        wait.until(lambda _: enabled(field_id) == after)
        # The dogfight and the Custom section stay chosen for the next case, then all go back.
        if changed_id not in ("f-MISSION-game_type", "f-MISSION-historical", "f-MISSION-weather"):
            choose(driver, changed_id, before_value)
            wait.until(lambda _: enabled(field_id) == before)
    for changed_id, value in (("f-MISSION-historical", "True"), ("f-MISSION-game_type", "cooperative"),
                              ("f-MISSION-mission_cloud", "few clouds"), ("f-MISSION-weather", "0")):
        choose(driver, changed_id, value)
    wait.until(lambda _: not enabled("f-MISSION-mission_time") and no_unsaved_changes(driver))

    # An aircraft list shows whole, in a box of several lines.
    box = driver.find_element(By.ID, "f-Kuban-fighters_allied")
    assert box.tag_name == "textarea", box.tag_name
    assert driver.execute_script("return arguments[0].scrollHeight <= arguments[0].clientHeight + 2", box)
    print("page: words, help, il2_path first, unread fields greyed out, aircraft lists whole")


def check_game_folder_and_every_bad_value(driver, wait):
    """il2_path is checked for the game's folder; two bad values are both marked."""
    for value, said in (("nowhere", "does not exist"), ("templates", 'does not hold a folder "data"')):
        retype(driver, "f-DEFAULT-il2_path", value)
        wait.until(lambda _: said in note_of(driver, "f-DEFAULT-il2_path"))
        assert "game's folder" in note_of(driver, "f-DEFAULT-il2_path")
    retype(driver, "f-DEFAULT-il2_path", "IL-2")
    wait.until(lambda _: not note_of(driver, "f-DEFAULT-il2_path"))

    retype(driver, "f-MISSION-date", "31.02.1942")
    retype(driver, "f-MISSION-fighter_count_allied", "")
    wait.until(lambda _: "31.02.1942" in note_of(driver, "f-MISSION-date") and
               "fighter_count_allied" in note_of(driver, "f-MISSION-fighter_count_allied"))
    retype(driver, "f-MISSION-date", "random")
    retype(driver, "f-MISSION-fighter_count_allied", "4")
    wait.until(lambda _: not note_of(driver, "f-MISSION-date") and not note_of(driver, "f-MISSION-fighter_count_allied")
               and no_unsaved_changes(driver))
    print("page: il2_path checked, every bad value marked")


def check_keyboard_and_leaving(driver, wait):
    """Generate is among the first tab stops; a reload with unsaved changes asks first."""
    # From the top of a freshly read page, as a keyboard user starts.
    driver.refresh()
    wait.until(ready.presence_of_element_located((By.ID, "f-MISSION-map")))
    visited = []
    for _ in range(6):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        visited.append(driver.switch_to.active_element.get_attribute("id"))
        if visited[-1] == "generate":
            break
    assert visited[-1] == "generate", f"Generate is not among the first tab stops: {visited}"
    stops = len(visited)

    leaving = 'const e = new Event("beforeunload", {cancelable: true}); window.dispatchEvent(e); return e.defaultPrevented'
    assert not driver.execute_script(leaving), "leaving without changes asks"
    retype(driver, "f-DEFAULT-mission_name", "Changed")
    wait.until(lambda _: not no_unsaved_changes(driver))
    assert driver.execute_script(leaving), "a reload would lose the unsaved change without asking"
    retype(driver, "f-DEFAULT-mission_name", "Generated_mission")
    wait.until(lambda _: no_unsaved_changes(driver))
    print("page: Generate within", stops, "tab stops; leaving with changes asks")


def check_enter_and_briefing_size(driver, wait):
    """Enter in the seed box generates; the briefing's map text is legible."""
    seed = driver.find_element(By.ID, "seed")
    seed.send_keys("7", Keys.ENTER)
    code = WebDriverWait(driver, 300).until(ready.visibility_of_element_located((By.ID, "mission-code")))
    assert code.text
    seed.send_keys(Keys.BACKSPACE)
    frame = wait.until(ready.presence_of_element_located((By.ID, "briefing-allied")))
    assert frame.size["width"] >= 0.9 * driver.execute_script("return document.documentElement.clientWidth") - 40
    driver.switch_to.frame(frame)
    wait.until(lambda _: driver.find_elements(By.CSS_SELECTOR, "svg text"))
    smallest = driver.execute_script("""
        return Math.min(...[...document.querySelectorAll('svg text')].filter((t) => t.textContent.trim())
            .map((t) => t.getBoundingClientRect().height).filter((h) => h > 0));""")
    driver.switch_to.default_content()
    assert smallest >= 9, f"the briefing map's smallest text is {smallest:.1f} px high"
    print(f"page: Enter generates; the briefing's smallest map text is {smallest:.1f} px")


def check_batch(driver, wait, token):
    """A batch shows its progress, every mission and its rotation and statistics files."""
    count = driver.find_element(By.ID, "count")
    count.send_keys(Keys.CONTROL, "a")
    count.send_keys("3")
    driver.find_element(By.ID, "batch").click()
    wait.until(lambda _: " of 3" in driver.find_element(By.ID, "progress").text)
    WebDriverWait(driver, 300).until(lambda _: len(driver.find_elements(By.CSS_SELECTOR, "#batch-missions li")) == 3)
    assert driver.find_element(By.ID, "progress").text == "3 of 3 made", driver.find_element(By.ID, "progress").text
    links = {a.text: a.get_attribute("href") for a in driver.find_elements(By.CSS_SELECTOR, "#batch-files a")}
    assert sorted(links) == ["Generated_mission.rotation.txt", "Generated_mission.stats.csv"], links
    rotation = urllib.request.urlopen(links["Generated_mission.rotation.txt"], timeout=60).read().decode()
    assert rotation.count("Generated_mission_") == 3, rotation
    print("page: batch progress, its three missions and its rotation and statistics files")


def check_preview(driver, wait):
    """The map, battle and period follow the fields."""
    assert driver.find_element(By.ID, "preview-map").text == "Kuban"
    choose(driver, "f-MISSION-map", "Moscow")
    wait.until(lambda _: driver.find_element(By.ID, "preview-map").text == "Moscow")
    assert "battle of Moscow" in driver.find_element(By.ID, "preview").text
    choose(driver, "f-MISSION-period", "B")
    wait.until(lambda _: "Period B: mar - apr 42 (01.03.1942 to 30.04.1942) \u2190 chosen" in
               driver.find_element(By.ID, "preview-periods").text)
    # The front of the period's first day, drawn on the chosen map.
    front = driver.find_element(By.ID, "preview-front")
    wait.until(lambda _: "map=Moscow" in front.get_attribute("src") and
               driver.execute_script("return arguments[0].complete && arguments[0].naturalWidth", front) == 360)
    choose(driver, "f-MISSION-period", "X")
    choose(driver, "f-MISSION-map", "Kuban")
    wait.until(lambda _: driver.find_element(By.ID, "preview-map").text == "Kuban" and no_unsaved_changes(driver))
    print("page: preview of map, battle and period")


def check_save_conflict_and_encoding(driver, wait, work):
    """A file changed on disk asks once; an 8-bit file takes the letters its code page holds."""
    config = work / "config.ini"
    # A comment in Latin-1 makes the file 8-bit, and changes it behind the page's back.
    config.write_bytes(config.read_bytes() + "# Caf\u00e9\n".encode("latin-1"))
    driver.execute_script("window.asked = []; window.confirm = (text) => { window.asked.push(text); return false; }")
    retype(driver, "f-DEFAULT-mission_name", "Caf\u00e9")
    wait.until(checked)
    driver.find_element(By.ID, "save").click()
    wait.until(lambda _: "changed on disk" in driver.find_element(By.ID, "save-state").text)
    asked = driver.execute_script("return window.asked")
    assert len(asked) == 1 and asked[0].count("anyway") == 1, asked
    driver.execute_script("window.confirm = () => true")
    driver.find_element(By.ID, "save").click()
    wait.until(lambda _: "saved 1 change" in driver.find_element(By.ID, "save-state").text)
    assert b"mission_name = Caf\xe9\r\n" in config.read_bytes() or b"mission_name = Caf\xe9\n" in config.read_bytes()

    retype(driver, "f-DEFAULT-mission_name", "\u041c\u0438\u0441\u0441\u0438\u044f")
    wait.until(checked)
    driver.find_element(By.ID, "save").click()
    wait.until(lambda _: "not saved" in driver.find_element(By.ID, "save-state").text)
    said = driver.find_element(By.ID, "save-state").text
    assert "\u041c" in said and "UTF-8" in said, said
    retype(driver, "f-DEFAULT-mission_name", "Generated_mission")
    wait.until(checked)
    driver.find_element(By.ID, "save").click()
    wait.until(lambda _: "saved 1 change" in driver.find_element(By.ID, "save-state").text)
    print("page: a save conflict asks once; an 8-bit file takes \u00e9 and refuses \u041c with the way out")


def check_token_messages(driver, wait, base):
    """A page opened without its token, or with an old one, says what to do."""
    for address, said in ((base + "/", 'printed'), (base + "/?token=" + "0" * 32, "open the page again")):
        driver.get(address)
        banner = wait.until(ready.visibility_of_element_located((By.ID, "page-error")))
        wait.until(lambda _: said in banner.text)
        assert "missiongen serve" in banner.text, banner.text
    print("page: a missing or old token says what to do")


def save_screenshots(driver, prefix):
    for width, height in ((1366, 768), (1920, 1080)):
        # The page's own size, as a screen of that size shows it without the browser's frame.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        driver.execute_script("window.scrollTo(0, 0)")
        time.sleep(0.5)
        driver.save_screenshot(f"{prefix}-{width}.png")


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
    parser.add_argument("--screenshots", help="saves PREFIX-1366.png and PREFIX-1920.png")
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

        check_words_and_read_fields(driver, wait)
        check_game_folder_and_every_bad_value(driver, wait)
        check_keyboard_and_leaving(driver, wait)
        check_preview(driver, wait)
        check_enter_and_briefing_size(driver, wait)
        check_batch(driver, wait, token)
        if args.screenshots:
            save_screenshots(driver, args.screenshots)
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        check_save_conflict_and_encoding(driver, wait, work)
        check_token_messages(driver, wait, first.split(": ", 1)[1].strip().split("/?token=")[0])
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
