#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds a PDF book from the OneStopEnglish texts for measuring the PDF reader.

Each page holds a running header, 60 lines of about 95 characters of the advanced texts' paragraphs (in
Helvetica, WinAnsi encoding, one compressed content stream per page) and a page number at its foot.

Usage: make-pdf-book.py ONESTOP_DIR OUT.pdf [PAGES]   (default: 1000 pages)
"""
import glob, os, sys, textwrap, zlib

src, out_name = sys.argv[1], sys.argv[2]
pages = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
LINES_PER_PAGE = 60

lines = []
for name in sorted(glob.glob(os.path.join(src, 'adv', '*.txt'))):
    raw = open(name, 'rb').read()
    text = raw.decode('utf-8', 'replace').lstrip('\ufeff')
    for paragraph in text.splitlines():
        paragraph = paragraph.strip()
        if paragraph:
            lines += textwrap.wrap(paragraph.encode('cp1252', 'replace').decode('cp1252'), 95)
if len(lines) < 1000:
    sys.exit(f'expected the OneStopEnglish texts in {src}, found {len(lines)} lines')


def literal(line):
    """The line as a PDF string literal in WinAnsi bytes."""
    escaped = line.replace('\\', '\\\\').replace('(', '\\(').replace(')', '\\)')
    return b'(' + escaped.encode('cp1252', 'replace') + b')'


objects = []


def add(body):
    objects.append(body)
    return len(objects)


font = add(b'<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>')
contents = []
for page in range(pages):
    stream = [b'BT /F1 9 Tf 11 TL 50 800 Td (The Weekly Reader, advanced level) Tj T* T*']
    for i in range(LINES_PER_PAGE):
        stream.append(literal(lines[(page * LINES_PER_PAGE + i) % len(lines)]) + b" '")
    stream.append(b'ET BT /F1 9 Tf 290 30 Td (%d) Tj ET' % (page + 1))
    data = zlib.compress(b'\n'.join(stream))
    contents.append(add(b'<< /Length %d /Filter /FlateDecode >>\nstream\n' % len(data) + data + b'\nendstream'))
tree = len(objects) + pages + 1
kids = [add(b'<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 %d 0 R >> >> '
            b'/Contents %d 0 R >>' % (tree, font, content)) for content in contents]
add(b'<< /Type /Pages /Kids [' + b' '.join(b'%d 0 R' % kid for kid in kids) + b'] /Count %d >>' % pages)
catalog = add(b'<< /Type /Catalog /Pages %d 0 R >>' % tree)

pdf = bytearray(b'%PDF-1.4\n')
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b'%d 0 obj\n' % number + body + b'\nendobj\n'
xref = len(pdf)
pdf += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1)
pdf += b''.join(b'%010d 00000 n \n' % offset for offset in offsets)
pdf += b'trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, catalog, xref)
open(out_name, 'wb').write(pdf)
print(f'{out_name}: {pages} pages, {len(pdf)} bytes')
