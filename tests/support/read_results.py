#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads one run's results with independent readers and checks them.

  read_results.py agree PREFIX       PREFIX.jsonl, .csv, .xlsx and .tsv (the
                                     tsv with every optional column) hold the
                                     same values: csv exactly as jsonl, xlsx
                                     as numbers to the 16 significant digits
                                     the workbook stores, tsv rounded as the
                                     table shows them.
  read_results.py cells FILE.xlsx    prints the cell values of the sheet
                                     "Results" as JSON.
  read_results.py provenance FILE    prints the basis, MATTR window, texts
                                     and format of a provenance object.
  read_results.py rows FILE.csv      prints the rows of a CSV file as JSON.
  read_results.py settings FILE.xlsx prints the sheet "Settings" as a JSON
                                     object of setting and value.

Prints each disagreement and exits 1 when there is one.
"""
import csv
import json
import math
import sys
from decimal import Decimal, ROUND_HALF_UP

import openpyxl

RECORD_KEYS = ("path", "warnings", "error")
problems = []


def problem(text):
    problems.append(text)


def read_jsonl(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def read_tsv(path):
    with open(path, newline="", encoding="utf-8") as f:
        lines = f.read().split("\r\n")
    return [line.split("\t") for line in lines if line]


def as_text(value):
    """A jsonl value as csv and the sheets show a text."""
    if value is None:
        return ""
    if isinstance(value, list):
        return "; ".join(value)
    return value


def shown(value, decimals):
    """`value` as the table shows it: 15 significant digits, then half away from zero."""
    digits = Decimal(format(value, ".15g"))
    text = str(digits.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))
    return "0" + text[2:] if text.startswith("-0") and set(text[1:]) <= set("0.") else text


def check_csv(records, keys, rows):
    if rows[0] != keys:
        problem(f"csv header {rows[0]} != jsonl keys {keys}")
    for number, (record, row) in enumerate(zip(records, rows[1:]), 1):
        for key, cell in zip(keys, row):
            value = record[key]
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                if cell == "" or float(cell) != value:
                    problem(f"csv row {number} {key}: {cell!r} != {value!r}")
            elif cell != as_text(value):
                problem(f"csv row {number} {key}: {cell!r} != {as_text(value)!r}")
    if len(rows) - 1 != len(records):
        problem(f"csv has {len(rows) - 1} rows, jsonl {len(records)}")


def check_xlsx(records, keys, path):
    book = openpyxl.load_workbook(path)
    if book.sheetnames != ["Results", "Settings"]:
        problem(f"xlsx sheets {book.sheetnames}")
    settings = dict(book["Settings"].iter_rows(min_row=2, values_only=True))
    for setting in ("Version", "Run started", "MATTR window", "Texts", "Cite as"):
        if not settings.get(setting):
            problem(f"xlsx Settings lacks {setting}")
    if settings.get("Texts") != str(len(records)):
        problem(f"xlsx Settings counts {settings.get('Texts')} texts, jsonl {len(records)}")
    sheet = book["Results"]
    if sheet.freeze_panes != "A2":
        problem(f"xlsx frozen at {sheet.freeze_panes}")
    header = [cell for cell in next(sheet.iter_rows(max_row=1))]
    if len(header) != len(keys) or not all(cell.font.b for cell in header):
        problem("xlsx header is not one bold caption per key")
    rows = list(sheet.iter_rows(min_row=2))
    if len(rows) != len(records):
        problem(f"xlsx has {len(rows)} rows, jsonl {len(records)}")
    for number, (record, row) in enumerate(zip(records, rows), 1):
        for key, cell in zip(keys, row):
            value = record[key]
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                if not isinstance(cell.value, (int, float)) or not math.isclose(cell.value, value, rel_tol=1e-15):
                    problem(f"xlsx row {number} {key}: {cell.value!r} != {value!r}")
                elif cell.number_format not in ("0", "0.00", "0.0000"):
                    problem(f"xlsx row {number} {key}: number format {cell.number_format}")
            elif (cell.value or "") != as_text(value):
                problem(f"xlsx row {number} {key}: {cell.value!r} != {as_text(value)!r}")


def research_only(keys):
    """The keys the tab-separated table never shows: the record's, and the
    difficulty estimate's constant, features and their grades."""
    features = {key[len("grade_from_"):] for key in keys if key.startswith("grade_from_")}
    return set(RECORD_KEYS) | features | {"grade_from_" + f for f in features} | {"estimated_grade_constant"}


def check_tsv(records, keys, rows):
    hidden = research_only(keys)
    table_keys = [key for key in keys if key not in hidden]
    if len(rows[0]) != len(table_keys) + 1 or rows[0][-1] != "":
        problem(f"tsv header has {len(rows[0])} fields for {len(table_keys)} columns")
    for number, (record, row) in enumerate(zip(records, rows[1:]), 1):
        for key, cell in zip(table_keys, row):
            value = record[key]
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                decimals = len(cell.partition(".")[2])
                if cell != shown(value, decimals):
                    problem(f"tsv row {number} {key}: {cell!r} != {shown(value, decimals)!r}")
            elif key == "file":
                expected = "".join(" " if c in "\t\r\n" else c for c in value)
                if cell != expected:
                    problem(f"tsv row {number} file: {cell!r} != {expected!r}")
            elif cell != as_text(value):
                problem(f"tsv row {number} {key}: {cell!r} != {as_text(value)!r}")


def agree(prefix):
    records = read_jsonl(prefix + ".jsonl")
    if not records:
        problem("no records in jsonl")
        return
    keys = list(records[0])
    check_csv(records, keys, read_csv(prefix + ".csv"))
    check_xlsx(records, keys, prefix + ".xlsx")
    check_tsv(records, keys, read_tsv(prefix + ".tsv"))


def cells(path):
    sheet = openpyxl.load_workbook(path)["Results"]
    print(json.dumps([list(row) for row in sheet.iter_rows(values_only=True)], ensure_ascii=False))


def provenance(path):
    with open(path, encoding="utf-8") as f:
        p = json.load(f)
    print(f"basis {p['basis']}, mattr_window {p['mattr_window']}, texts {p['texts']}, format {p['format']}")


def rows(path):
    print(json.dumps(read_csv(path), ensure_ascii=False))


def settings(path):
    sheet = openpyxl.load_workbook(path)["Settings"]
    print(json.dumps(dict(sheet.iter_rows(min_row=2, values_only=True)), ensure_ascii=False))


if __name__ == "__main__":
    modes = {"agree": agree, "cells": cells, "provenance": provenance, "rows": rows, "settings": settings}
    modes[sys.argv[1]](sys.argv[2])
    for text in problems:
        print(text)
    sys.exit(1 if problems else 0)
