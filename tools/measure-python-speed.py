#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints the speed of lexivane.analyze on texts held in memory beside that
of lexivane-cli analyze --format jsonl on the same texts as files, and the
first as a share of the second. English prose (the system's licence texts
and the samples) is cut into COUNT texts; each figure is the best wall time
of ROUNDS runs with the same number of worker threads (-j).

  PYTHONPATH=build/python tools/measure-python-speed.py [--count 2000] [--rounds 3] [--jobs 1] [BUILD-DIR]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

root = pathlib.Path(__file__).resolve().parent.parent


def prose_texts(count):
    sources = sorted(pathlib.Path("/usr/share/common-licenses").glob("*[A-Z]*")) + sorted(
        (root / "samples").glob("*.txt"))
    seed = "\n".join(p.read_text(encoding="utf-8", errors="replace") for p in sources if p.is_file())
    lines = (seed * 4).splitlines(keepends=True)
    size = max(1, len(lines) // count)
    return {f"text{n:05d}.txt": "".join(lines[n * size:(n + 1) * size]) for n in range(count)}


def best(rounds, run):
    times = []
    for _ in range(rounds):
        started = time.perf_counter()
        run()
        times.append(time.perf_counter() - started)
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default=str(root / "build"))
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=1)
    options = parser.parse_args()
    cli = pathlib.Path(options.build) / "bin" / "lexivane-cli"
    if not cli.exists():
        sys.exit(f"no {cli}: build lexivane-cli first")
    import lexivane

    texts = prose_texts(options.count)
    megabytes = sum(len(t.encode("utf-8")) for t in texts.values()) / 1e6
    with tempfile.TemporaryDirectory() as folder:
        for name, text in texts.items():
            (pathlib.Path(folder) / name).write_text(text, encoding="utf-8")
        command = [str(cli), "analyze", "--format", "jsonl", "-j", str(options.jobs), folder]
        cli_time = best(options.rounds, lambda: subprocess.run(command, check=True, capture_output=True))
    module_time = best(options.rounds, lambda: lexivane.analyze(texts=texts, jobs=options.jobs))
    print(f"{len(texts)} texts, {megabytes:.1f} MB, -j {options.jobs}, best of {options.rounds}")
    print(f"lexivane-cli analyze (files):   {cli_time:.3f} s  {len(texts) / cli_time:8.0f} texts/s")
    print(f"lexivane.analyze (in memory):   {module_time:.3f} s  {len(texts) / module_time:8.0f} texts/s")
    print(f"module speed / CLI speed:       {cli_time / module_time:.0%}")


if __name__ == "__main__":
    main()
