#!/usr/bin/env python3
"""Times the whole program against the true input/output floor, and the dry run and batches.

Large templates: for each size, grows the Stalingrad example template to that many MB
(grow_template.py) and, in each round, runs in turn the program on the shipped example
settings with a fixed seed and the floor: `cat` of the two templates to /dev/null, then
`dd` writing a file of the mission's size with one fsync (`conv=fsync`). The floor is what
any run must do at least: read its inputs and put its output on disk. Program and floor
alternate round by round, so a busy machine slows both alike. Each is given as the minimum
and the median of --repeat rounds; peak memory is the largest resident size of a run.

Commands (--commands): the dry run on the shipped examples; batches of --batches missions
into one fresh folder each (ms per mission, missions per second); and a batch of 100 whose
every mission is compared byte for byte with the one its code replays alone.

--cores 0-1 runs every command under `taskset -c 0-1` (the program, cat and dd alike).
--batch-dir DIR writes the batches there instead (a tmpfs such as /dev/shm leaves out the
disk: the flushes and the file system's making of files).

    python3 bench/measure.py --build build-bench --sizes 20,50,160
    python3 bench/measure.py --build build-bench --sizes "" --commands --cores 0-1
"""
import argparse
import csv
import filecmp
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def timed(command, cwd, cores=None):
    """Wall seconds, user + system seconds and peak resident bytes of one run of `command`."""
    if cores:
        command = ["taskset", "-c", cores] + command
    # The messages go to a file: a pipe nobody reads while the program runs fills and stops it.
    with tempfile.TemporaryFile() as messages:
        start = time.perf_counter()
        process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=messages)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            messages.seek(0)
            sys.exit(f"{command} failed ({os.waitstatus_to_exitcode(status)}): "
                     f"{messages.read()[-4000:].decode(errors='replace')}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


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


def measure_size(build, size_mb, repeat, seed, cores):
    with tempfile.TemporaryDirectory(prefix="missiongen-bench-") as tmp:
        folder = Path(tmp)
        location, generic = prepare(folder, size_mb)
        template_bytes = location.stat().st_size
        mission = folder / "IL-2/data/Multiplayer/Cooperative/Generated_mission.mission"
        program = [str(build / "missiongen"), "--seed", seed]
        timed(program, folder, cores)  # the mission's size, and a warm page cache
        mission_bytes = mission.stat().st_size
        out = folder / "floor.out"
        run, floor, peak = [], [], 0
        for _ in range(repeat):
            seconds, _, memory = timed(program, folder, cores)
            run.append(seconds)
            peak = max(peak, memory)
            out.unlink(missing_ok=True)  # a new file, as the program writes one
            read = timed(["cat", str(location), str(generic)], folder, cores)[0]
            write = timed(["dd", "if=/dev/zero", f"of={out}", "bs=1M", f"count={mission_bytes}",
                           "iflag=count_bytes", "conv=fsync", "status=none"], folder, cores)[0]
            floor.append(read + write)
        return template_bytes / 1e6, run, floor, peak / template_bytes


def measure_batch(program, folder, count, cores, batch_dir):
    if batch_dir:
        batch_dir.mkdir(parents=True, exist_ok=True)
    out = (batch_dir or folder) / f"batch{count}"
    shutil.rmtree(out, ignore_errors=True)
    seconds, processor, _ = timed(program + ["--count", str(count), "--seed", "1", "--out", str(out), "--quiet"],
                                  folder, cores)
    shutil.rmtree(out, ignore_errors=True)
    return seconds, processor


def measure_commands(build, repeat, batches, cores, batch_dir):
    with tempfile.TemporaryDirectory(prefix="missiongen-bench-") as tmp:
        folder = Path(tmp)
        example_folder(folder)
        program = [str(build / "missiongen")]
        dry = [timed(program + ["--dry-run"], folder, cores)[:2] for _ in range(repeat)]
        runs = subprocess.run(program + ["--dry-run"], cwd=folder, capture_output=True, text=True).stdout
        # "Moscow: periods A (15.01.1942), ...; 390 runs, 0 faults, 0 template faults"
        count = sum(int(found.group(1)) for found in re.finditer(r"(\d+) runs, ", runs))
        walls = [wall for wall, _ in dry]
        print(f"--dry-run: {count} runs; wall s min {min(walls):.2f}, median {statistics.median(walls):.2f}; "
              f"processor s median {statistics.median(cpu for _, cpu in dry):.2f}")

        print("| missions | wall s (min) | wall s (median) | ms per mission (median) | processor ms per mission "
              "| missions per second (median) |")
        print("|---:|---:|---:|---:|---:|---:|")
        for number in batches:
            timings = [measure_batch(program, folder, number, cores, batch_dir) for _ in range(repeat)]
            walls = [wall for wall, _ in timings]
            median = statistics.median(walls)
            print(f"| {number} | {min(walls):.2f} | {median:.2f} | {1000 * median / number:.2f} "
                  f"| {1000 * statistics.median(cpu for _, cpu in timings) / number:.2f} | {number / median:.0f} |",
                  flush=True)

        subprocess.run(program + ["--count", "100", "--seed", "1", "--out", "batch"], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(folder / "batch/Generated_mission.stats.csv", newline="") as stats:
            codes = [row["code"] for row in csv.DictReader(stats)]
        differing = 0
        for number, code in enumerate(codes, start=1):
            shutil.rmtree(folder / "single", ignore_errors=True)
            subprocess.run(program + ["--replay", code, "--out", "single"], cwd=folder, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not filecmp.cmp(folder / f"batch/Generated_mission_{number}.mission",
                               folder / "single/Generated_mission.mission", shallow=False):
                differing += 1
                print(f"  mission {number} ({code}) differs from its single run")
        print(f"  {len(codes)} missions of a batch compared with single runs of the same seed: {differing} differ")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench", help="build folder with missiongen")
    parser.add_argument("--sizes", default="20,50,160", help="template sizes in MB, comma-separated")
    parser.add_argument("--repeat", type=int, default=5, help="rounds per measurement")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--commands", action="store_true", help="also time the dry run and batches")
    parser.add_argument("--batches", default="100,1000,3000", help="with --commands: batch sizes, comma-separated")
    parser.add_argument("--cores", help="run every command on these cores (taskset -c), e.g. 0-1")
    parser.add_argument("--batch-dir", type=Path,
                        help="with --commands: write the batches into this folder (another file system, such "
                             "as a tmpfs, to tell the disk's cost from the program's)")
    args = parser.parse_args()
    build = (ROOT / args.build).resolve()
    if not (build / "missiongen").exists():
        sys.exit(f"{build / 'missiongen'} is missing: build it first")
    nproc = subprocess.run((["taskset", "-c", args.cores] if args.cores else []) + ["nproc"], capture_output=True,
                           text=True).stdout.strip()
    print(f"at the start: {uptime()} ({os.cpu_count()} cores{', run on ' + args.cores if args.cores else ''}; "
          f"nproc {nproc})")

    sizes = [float(s) for s in args.sizes.split(",") if s]
    if sizes:
        print("| template MB | run ms min | run ms median | floor ms min | floor ms median | run / floor (min) "
              "| run / floor (median) | run ms per MB (min) | peak memory / template |")
        print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for size_mb in sizes:
        size, run, floor, memory = measure_size(build, size_mb, args.repeat, args.seed, args.cores)
        run_median, floor_median = statistics.median(run), statistics.median(floor)
        print(f"| {size:.1f} | {min(run) * 1000:.0f} | {run_median * 1000:.0f} | {min(floor) * 1000:.1f} "
              f"| {floor_median * 1000:.1f} | {min(run) / min(floor):.1f} | {run_median / floor_median:.1f} "
              f"| {min(run) * 1000 / size:.1f} | {memory:.2f} |", flush=True)
    if args.commands:
        measure_commands(build, args.repeat, [int(n) for n in args.batches.split(",") if n], args.cores,
                         args.batch_dir)
    print(f"at the end: {uptime()}")


if __name__ == "__main__":
    main()
