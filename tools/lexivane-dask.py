#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Measures a folder of texts, or a table of texts, on a Dask cluster
through the lexivane Python module, and writes the records as JSON lines in
the order one run on one machine gives.

  tools/lexivane-dask.py [--scheduler ADDRESS | --workers N] [--parts N] [-o OUT.jsonl] PATH...
  tools/lexivane-dask.py [...] --table TEXTS.csv [--id-column id] [--text-column text]

Without --scheduler a LocalCluster of N worker processes is started on this
machine. Each part of the list is one task: a worker measures it with
lexivane.analyze (one text at a time per worker process, jobs=1) and the
records of the parts are merged in order. Needs Debian python3-dask,
python3-distributed (and python3-pandas for --table).
"""
import argparse
import json
import os
import sys
import tempfile
import time

import dask.bag
import lexivane


def split(items, parts):
    """`items` in at most `parts` consecutive parts of nearly equal size."""
    parts = max(1, min(parts, len(items)))
    size, extra = divmod(len(items), parts)
    out, start = [], 0
    for n in range(parts):
        end = start + size + (1 if n < extra else 0)
        out.append(items[start:end])
        start = end
    return [part for part in out if part]


def measure_paths(client, paths, parts, **settings):
    """The records of lexivane.analyze(paths=paths) measured in `parts` tasks."""
    listed = lexivane.list_texts(paths)
    bag = dask.bag.from_sequence(split(listed, parts), npartitions=max(1, min(parts, len(listed))))
    results = bag.map(lambda part: lexivane.analyze(paths=part, jobs=1, **settings)).compute(scheduler=client.get)
    return lexivane.merge(results)


def measure_texts(client, texts, parts, **settings):
    """The records of lexivane.analyze(texts=texts) (a dict from id to text)
    measured in `parts` tasks."""
    items = list(texts.items())
    bag = dask.bag.from_sequence(split(items, parts), npartitions=max(1, min(parts, len(items))))
    results = bag.map(lambda part: lexivane.analyze(texts=dict(part), jobs=1, **settings)).compute(
        scheduler=client.get)
    return [record for part in results for record in part]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="*", help="files and folders, as lexivane-cli analyze takes them")
    parser.add_argument("--table", help="a csv table of texts instead of paths")
    parser.add_argument("--id-column", default="id")
    parser.add_argument("--text-column", default="text")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the local cluster (default 2)")
    parser.add_argument("--parts", type=int, default=0, help="tasks to split the texts into (default 4 per worker)")
    parser.add_argument("-o", "--output", help="the JSON lines file (default: standard output)")
    options = parser.parse_args()
    if bool(options.paths) == bool(options.table):
        parser.error("give either PATH... or --table")

    from distributed import Client, LocalCluster

    if options.scheduler:
        client = Client(options.scheduler)
    else:
        cluster = LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None)
        client = Client(cluster)
    workers = len(client.scheduler_info()["workers"])
    parts = options.parts or 4 * max(1, workers)
    started = time.monotonic()
    if options.table:
        import pandas

        table = pandas.read_csv(options.table, dtype=str, keep_default_na=False)
        texts = dict(zip(table[options.id_column], table[options.text_column]))
        records = measure_texts(client, texts, parts)
    else:
        records = measure_paths(client, options.paths, parts)
    elapsed = time.monotonic() - started
    lines = "".join(json.dumps(record, ensure_ascii=False) + "\n" for record in records)
    if options.output:
        # Written beside it and renamed: a failed write leaves an older file whole.
        folder = os.path.dirname(os.path.abspath(options.output))
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", dir=folder, delete=False) as out:
            try:
                out.write(lines)
                out.flush()
                os.fsync(out.fileno())
            except BaseException:
                os.unlink(out.name)
                raise
        os.replace(out.name, options.output)
    else:
        sys.stdout.write(lines)
    print(f"{len(records)} texts on {workers} workers in {parts} parts: {elapsed:.2f} s "
          f"({len(records) / elapsed if elapsed else 0:.0f} texts/s)", file=sys.stderr)
    client.close()
    return 1 if any(record.get("error") for record in records) else 0


if __name__ == "__main__":
    sys.exit(main())
