#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Writes one small table of texts as table.csv, table.tsv, table.jsonl and
# table.xlsx, the workbook's XML written by hand so that it holds what a
# reader must handle: rich text runs and a phonetic run in the shared
# strings, an inline string, numbers, a boolean, a formula's cached value, a
# missing cell, cells written out of column order, and sheets whose parts
# are named only through the workbook's relationships.
# Also bomb.xlsx: the same workbook whose sheet unpacks, from a few hundred
# bytes of bzip2, to 100 MiB of spaces between its rows.
# Usage: make-tables.py [OUTPUT-FOLDER]  (default: this script's folder)
import csv
import json
import os
import sys
import zipfile
from xml.sax.saxutils import escape

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

# (id, text, how the workbook holds the text)
ROWS = [
    ("first", "The cat sat on the mat. It was happy, and so were we.", "runs"),
    ("quotes", 'She said "no". Then she left, the door banging behind her!', "inline"),
    ("accents", "A caf\u00e9 in Z\u00fcrich \u201copened\u201d today \u2013 at last.", "phonetic"),
    ("empty", "", "missing"),
    ("7", "1863", "number"),
    ("formula", "Two and two make four. Yes, they do.", "formula"),
    ("flag", "TRUE", "boolean"),
]

with open(os.path.join(OUT, "table.csv"), "w", newline="", encoding="utf-8") as f:
    writer = csv.writer(f, lineterminator="\r\n")
    writer.writerow(["id", "text", "n"])
    for id_, text, _ in ROWS:
        writer.writerow([id_, text, "1"])
with open(os.path.join(OUT, "table.tsv"), "w", newline="", encoding="utf-8") as f:
    f.write("id\ttext\tn\n")
    for id_, text, _ in ROWS:
        f.write(f"{id_}\t{text}\t1\n")
with open(os.path.join(OUT, "table.jsonl"), "w", newline="", encoding="utf-8") as f:
    for id_, text, _ in ROWS:
        f.write(json.dumps({"id": id_, "text": text, "n": 1}, ensure_ascii=False) + "\n")

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
SHEET_TYPE = REL + "/worksheet"

shared = []  # <si> bodies


def share(body):
    shared.append(body)
    return len(shared) - 1


def t(text):
    return f'<t xml:space="preserve">{escape(text)}</t>'


def text_cell(ref, text, how):
    if how == "runs":
        cut = text.index("on the")
        index = share(f"<r><rPr><b/></rPr>{t(text[:cut])}</r><r>{t(text[cut:])}</r>")
        return f'<c r="{ref}" t="s"><v>{index}</v></c>'
    if how == "phonetic":
        index = share(f'{t(text)}<rPh sb="0" eb="1"><t>KAFE</t></rPh><phoneticPr fontId="1"/>')
        return f'<c r="{ref}" t="s"><v>{index}</v></c>'
    if how == "inline":
        return f'<c r="{ref}" t="inlineStr"><is>{t(text)}</is></c>'
    if how == "number":
        return f'<c r="{ref}"><v>{text}</v></c>'
    if how == "formula":
        return f'<c r="{ref}" t="str"><f>"Two and two make four. "&amp;"Yes, they do."</f><v>{escape(text)}</v></c>'
    if how == "boolean":
        return f'<c r="{ref}" t="b"><v>1</v></c>'
    assert how == "missing"
    return f'<c r="{ref}" s="1"/>'  # formatting only: no value


def id_cell(ref, id_):
    if id_.isdigit():
        return f'<c r="{ref}" t="n"><v>{id_}</v></c>'
    return f'<c r="{ref}" t="s"><v>{share(t(id_))}</v></c>'


rows = [f'<row r="1">{id_cell("A1", "id")}<c r="B1" t="s"><v>{share(t("text"))}</v></c>'
        f'<c r="C1" t="inlineStr"><is><t>n</t></is></c></row>']
for number, (id_, text, how) in enumerate(ROWS, start=2):
    cells = [id_cell(f"A{number}", id_), text_cell(f"B{number}", text, how), f'<c r="C{number}"><v>1</v></c>']
    if number % 2:  # written out of column order: the references place them
        cells.reverse()
    rows.append(f'<row r="{number}">{"".join(cells)}</row>')


def sheet(rows):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{MAIN}" xmlns:r="{REL}">'
            f'<sheetData>{"".join(rows)}</sheetData></worksheet>')


other = [f'<row r="1"><c r="A1" t="inlineStr"><is><t>body</t></is></c></row>',
         f'<row r="2"><c r="A2" t="inlineStr"><is><t>Another sheet holds this text.</t></is></c></row>']

parts = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/texts.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/worksheets/other.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/strings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>',
    "_rels/.rels":
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG}">'
        f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml":
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{MAIN}" xmlns:r="{REL}">'
        '<sheets><sheet name="Texts" sheetId="1" r:id="rId3"/><sheet name="Other" sheetId="2" r:id="rId1"/>'
        '</sheets></workbook>',
    "xl/_rels/workbook.xml.rels":
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG}">'
        f'<Relationship Id="rId1" Type="{SHEET_TYPE}" Target="worksheets/other.xml"/>'
        f'<Relationship Id="rId2" Type="{REL}/sharedStrings" Target="strings.xml"/>'
        f'<Relationship Id="rId3" Type="{SHEET_TYPE}" Target="/xl/worksheets/texts.xml"/></Relationships>',
    "xl/worksheets/texts.xml": sheet(rows),
    "xl/worksheets/other.xml": sheet(other),
}
parts["xl/strings.xml"] = (
    f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    f'<sst xmlns="{MAIN}" count="{len(shared)}" uniqueCount="{len(shared)}">'
    + "".join(f"<si>{body}</si>" for body in shared) + "</sst>")



def write_workbook(name, parts, packing=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(OUT, name), "w") as z:
        for part, content in parts.items():
            info = zipfile.ZipInfo(part, date_time=(2020, 1, 1, 0, 0, 0))  # the same bytes on every run
            info.compress_type = packing
            z.writestr(info, content.encode("utf-8"))


write_workbook("table.xlsx", parts)
bomb = dict(parts)
bomb["xl/worksheets/texts.xml"] = sheet(rows[:1] + [" " * (100 << 20)] + rows[1:])
write_workbook("bomb.xlsx", bomb, zipfile.ZIP_BZIP2)
