#!/usr/bin/env python3
"""Times the whole program against the input/output floor, and the dry run and batches.

Large templates: for each size, grows the Stalingrad example template to that many MB
(grow_template.py), runs the program on the shipped example settings with a fixed seed,
and runs io_floor, which reads the two templates with the program's own read and writes a
file of the mission's size with the program's own writer (flushed to disk, renamed into
place). Both in the same round, alternating, so the ratio holds on a busy machine. For
comparison, the same reads with `cat` and the same write with `dd ... conv=fsync`.
Times are the best of --repeat runs; peak memory is the largest resident size of a run.

Commands (--commands): the dry run on the shipped examples, and a batch of --count 100
whose every mission is compared byte for byte with the one its code replays alone.

    python3 bench/measure.py --build build-bench
    python3 bench/measure.py --build build-bench --sizes "" --commands
"""
import argparse
import csv
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def timed(command, cwd, shell=False):
    """Wall seconds and peak resident bytes of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, shell=shell, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command} failed ({process.returncode}): {process.stderr.read().decode(errors='replace')}")
    return elapsed, usage.ru_maxrss * 1024


def example_folder(folder):
    shutil.copy(ROOT / "examples/config.ini", folder / "config.ini")
    shutil.copytree(ROOT / "examples/templates", folder / "templates")
    for game in ("Missions", "Multiplayer/Cooperative", "Multiplayer/Dogfight"):
        (folder / "IL-2/data" / game).mkdir(parents=True, exist_ok=True)


def prepare(folder, size_mb):
    example_folder(folder)
    templates = folder / "templates"
    source = templates / "Stalingrad_template.mission"
    # Grown in a process of its own: a child started from this one inherits the peak
    # memory of this process in its own peak (Linux counts the memory a process had before
    # it started the program), so this one must never hold a large template.
    subprocess.run([sys.executable, str(ROOT / "bench/grow_template.py"), "--size-mb", str(size_mb),
                    "--source", str(source), "--out", str(source)], check=True, stdout=subprocess.DEVNULL)
    return source, templates / "CoopTemplate_GENERIC.group"


def measure_size(build, size_mb, repeat, seed):
    with tempfile.TemporaryDirectory(prefix="missiongen-bench-") as tmp:
        folder = Path(tmp)
        location, generic = prepare(folder, size_mb)
        template_bytes = location.stat().st_size
        mission = folder / "IL-2/data/Multiplayer/Cooperative/Generated_mission.mission"
        timed([str(build / "missiongen"), "--seed", seed], folder)  # the mission's size, and a warm page cache
        mission_bytes = mission.stat().st_size
        out = folder / "floor.out"
        run, floor, cat, dd, peak = [], [], [], [], 0
        for _ in range(repeat):
            seconds, memory = timed([str(build / "missiongen"), "--seed", seed], folder)
            run.append(seconds)
            peak = max(peak, memory)
            floor.append(timed([str(build / "io_floor"), str(location), str(generic), str(out), str(mission_bytes)],
                               folder)[0])
            cat.append(timed(f"cat '{location}' '{generic}' > /dev/null", folder, shell=True)[0])
            dd.append(timed(["dd", "if=/dev/zero", f"of={out}", "bs=1M", f"count={mission_bytes}",
                             "iflag=count_bytes", "conv=fsync", "status=none"], folder)[0])
        return template_bytes / 1e6, min(run), min(floor), min(cat) + min(dd), peak / template_bytes


def measure_commands(build, repeat):
    with tempfile.TemporaryDirectory(prefix="missiongen-bench-") as tmp:
        folder = Path(tmp)
        example_folder(folder)
        program = str(build / "missiongen")
        dry = min(timed([program, "--dry-run"], folder)[0] for _ in range(repeat))
        runs = subprocess.run([program, "--dry-run"], cwd=folder, capture_output=True, text=True).stdout
        # "Moscow: periods A (15.01.1942), ...; 390 runs, 0 faults, 0 template faults"
        count = sum(int(found.group(1)) for found in re.finditer(r"(\d+) runs, ", runs))
        print(f"--dry-run: {count} runs, best of {repeat}: {dry:.2f} s wall, {1000 * dry / max(count, 1):.2f} ms per run")

        batch = min(timed([program, "--count", "100", "--seed", "1", "--out", "batch"], folder)[0]
                    for _ in range(repeat))
        print(f"--count 100 --out DIR, best of {repeat}: {batch:.2f} s wall, {100 / batch:.0f} missions per second")
        with open(folder / "batch/Generated_mission.stats.csv", newline="") as stats:
            codes = [row["code"] for row in csv.DictReader(stats)]
        differing = 0
        for number, code in enumerate(codes, start=1):
            shutil.rmtree(folder / "single", ignore_errors=True)
            subprocess.run([program, "--replay", code, "--out", "single"], cwd=folder, check=True,
                           stdout=subprocess.DEVNULL)
            if not filecmp.cmp(folder / f"batch/Generated_mission_{number}.mission",
                               folder / "single/Generated_mission.mission", shallow=False):
                differing += 1
                print(f"  mission {number} ({code}) differs from its single run")
        print(f"  {len(codes)} missions compared with single runs of the same seed: {differing} differ")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench", help="build folder with missiongen and io_floor")
    parser.add_argument("--sizes", default="1,5,20,50,80", help="template sizes in MB, comma-separated")
    parser.add_argument("--repeat", type=int, default=5, help="runs per measurement; the best time counts")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--commands", action="store_true", help="also time the dry run and a batch of 100")
    args = parser.parse_args()
    build = (ROOT / args.build).resolve()
    for tool in (build / "missiongen", build / "io_floor"):
        if not tool.exists():
            sys.exit(f"{tool} is missing: build with -DMISSIONGEN_BENCHMARKS=ON first")
    print(f"load average at the start: {os.getloadavg()[0]:.1f} ({os.cpu_count()} cores)")

    sizes = [float(s) for s in args.sizes.split(",") if s]
    if sizes:
        print("| template MB | run ms | floor ms | ratio | cat + dd ms | floor / (cat + dd) | run ms per MB "
              "| peak memory / template |")
        print("|---:|---:|---:|---:|---:|---:|---:|---:|")
    for size_mb in sizes:
        size, run, floor, tools, memory = measure_size(build, size_mb, args.repeat, args.seed)
        print(f"| {size:.1f} | {run * 1000:.0f} | {floor * 1000:.1f} | {run / floor:.1f} | {tools * 1000:.1f} "
              f"| {floor / tools:.2f} | {run * 1000 / size:.1f} | {memory:.2f} |", flush=True)
    if args.commands:
        measure_commands(build, args.repeat)
    print(f"load average at the end: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
