#!/usr/bin/env python3
"""Times the whole program against the input/output floor on grown templates.

For each size, grows the Stalingrad example template to that many MB (grow_template.py),
runs the program on the shipped example settings with a fixed seed, and runs io_baseline,
which only reads the two templates and writes a file of the mission's size. Prints a
table: size, run time, baseline time, ratio, time per MB, peak memory / template size.
Times are the best of --repeat runs; peak memory is the largest resident size of a run.

    python3 bench/measure.py --build build-bench
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def timed(command, cwd):
    """Wall seconds and peak resident bytes of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed ({process.returncode}): {process.stderr.read().decode(errors='replace')}")
    return elapsed, usage.ru_maxrss * 1024


def prepare(folder, size_mb):
    shutil.copy(ROOT / "examples/config.ini", folder / "config.ini")
    templates = folder / "templates"
    shutil.copytree(ROOT / "examples/templates", templates)
    for game in ("Missions", "Multiplayer/Cooperative", "Multiplayer/Dogfight"):
        (folder / "IL-2/data" / game).mkdir(parents=True, exist_ok=True)
    source = templates / "Stalingrad_template.mission"
    # Grown in a process of its own: a child started from this one inherits the peak
    # memory of this process in its own peak (Linux counts the memory a process had before
    # it started the program), so this one must never hold a large template.
    subprocess.run([sys.executable, str(ROOT / "bench/grow_template.py"), "--size-mb", str(size_mb),
                    "--source", str(source), "--out", str(source)], check=True, stdout=subprocess.DEVNULL)
    return source, templates / "CoopTemplate_GENERIC.group"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench", help="build folder with missiongen and io_baseline")
    parser.add_argument("--sizes", default="1,5,20,50,80", help="template sizes in MB, comma-separated")
    parser.add_argument("--repeat", type=int, default=5, help="runs per measurement; the best time counts")
    parser.add_argument("--seed", default="1")
    args = parser.parse_args()
    build = (ROOT / args.build).resolve()
    program, baseline = build / "missiongen", build / "io_baseline"
    for tool in (program, baseline):
        if not tool.exists():
            sys.exit(f"{tool} is missing: build with -DMISSIONGEN_BENCHMARKS=ON first")

    rows = []
    for size_mb in (float(s) for s in args.sizes.split(",")):
        with tempfile.TemporaryDirectory(prefix="missiongen-bench-") as tmp:
            folder = Path(tmp)
            location, generic = prepare(folder, size_mb)
            template_bytes = location.stat().st_size
            runs = [timed([str(program), "--seed", args.seed], folder) for _ in range(args.repeat)]
            run_time = min(t for t, _ in runs)
            peak = max(m for _, m in runs)
            mission = folder / "IL-2/data/Multiplayer/Cooperative/Generated_mission.mission"
            out = folder / "baseline.out"
            base_time = min(timed([str(baseline), str(location), str(generic), str(out),
                                   str(mission.stat().st_size)], folder)[0] for _ in range(args.repeat))
            rows.append((template_bytes / 1e6, run_time, base_time, peak / template_bytes))

    print("| template MB | run ms | baseline ms | ratio | run ms per MB | peak memory / template |")
    print("|---:|---:|---:|---:|---:|---:|")
    for size, run_time, base_time, memory in rows:
        print(f"| {size:.1f} | {run_time * 1000:.0f} | {base_time * 1000:.1f} | {run_time / base_time:.1f} "
              f"| {run_time * 1000 / size:.1f} | {memory:.2f} |")


if __name__ == "__main__":
    main()
