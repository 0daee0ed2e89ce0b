#!/usr/bin/env bash
# Remakes the document fixtures of tests/data/documents: LibreOffice Writer
# (soffice) converts the two sources, then the damaged and hostile documents
# are derived from the results (the encrypted PDFs with qpdf). Only needed when the fixtures change; the
# tests themselves use the committed files.
set -euo pipefail
cd "$(dirname "$0")/../tests/data/documents"
for format in docx doc rtf odt fodt html epub pdf; do
    [ "$format" = fodt ] || soffice --headless --convert-to "$format" features.fodt >/dev/null
    soffice --headless --convert-to "$format" sample.txt >/dev/null
    soffice --headless --convert-to "$format" lone-cr.txt >/dev/null
done
python3 - <<'PY'
import random, struct, zipfile

def write(name, data):
    with open(name, "wb") as f:
        f.write(data)

docx = open("features.docx", "rb").read()
doc = open("features.doc", "rb").read()
noise = random.Random(5)

write("truncated.docx", docx[: len(docx) // 2])
write("truncated.doc", doc[:4096])
write("noise.docx", b"PK\x03\x04" + bytes(noise.randrange(256) for _ in range(4000)))
write("noise.doc", doc[:8] + bytes(noise.randrange(256) for _ in range(8000)))

# 100 MB of text that packs into some hundred bytes.
with zipfile.ZipFile("bomb.docx", "w", zipfile.ZIP_BZIP2) as z:
    z.writestr("word/document.xml", '<w:document xmlns:w="http://schemas.openxmlformats.org/'
               'wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>' + "a" * (100 << 20) +
               "</w:t></w:r></w:p></w:body></w:document>")

# The same bomb as an OpenDocument package.
with zipfile.ZipFile("bomb.odt", "w", zipfile.ZIP_BZIP2) as z:
    z.writestr("mimetype", "application/vnd.oasis.opendocument.text", zipfile.ZIP_STORED)
    z.writestr("content.xml", '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:'
               'xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">'
               '<office:body><office:text><text:p>' + "a" * (100 << 20) +
               "</text:p></office:text></office:body></office:document-content>")

laughs = '<?xml version="1.0"?>\n<!DOCTYPE w:document [\n<!ENTITY l0 "ha">\n'
for i in range(1, 10):
    laughs += '<!ENTITY l%d "%s">\n' % (i, ("&l%d;" % (i - 1)) * 10)
laughs += ']>\n<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">' \
          '<w:body><w:p><w:r><w:t>&l9;</w:t></w:r></w:p></w:body></w:document>'
with zipfile.ZipFile("entities.docx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("word/document.xml", laughs)

# The main part under another name, found through the package relationships.
with zipfile.ZipFile("features.docx") as source, \
        zipfile.ZipFile("renamed-part.docx", "w", zipfile.ZIP_DEFLATED) as z:
    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename == "_rels/.rels":
            data = data.replace(b"word/document.xml", b"word/main.xml")
        z.writestr(item.filename.replace("word/document.xml", "word/main.xml"), data)

with zipfile.ZipFile("no-document.doc", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("content.xml", "<office:document/>")

def epub(name, files, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(name, "w", compression) as z:
        z.writestr("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        z.writestr("META-INF/container.xml", '<?xml version="1.0"?><container version="1.0" '
                   'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
                   '<rootfile full-path="book/content.opf" media-type="application/oebps-package+xml"/>'
                   '</rootfiles></container>')
        for path, data in files.items():
            z.writestr(path, data)

def opf(items, spine):
    return ('<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0"><manifest>' +
            "".join('<item id="%s" href="%s" media-type="application/xhtml+xml"/>' % i for i in items) +
            '</manifest><spine>' + "".join('<itemref idref="%s"/>' % s for s in spine) + '</spine></package>')

page = '<html xmlns="http://www.w3.org/1999/xhtml"><body><p>%s</p></body></html>'
# The spine's order, not the manifest's; paths with %XX, "../" and a fragment.
epub("spine-order.epub", {
    "book/content.opf": opf([("b", "text/two%20words.xhtml#start"), ("a", "../front/first.xhtml")], ["a", "b"]),
    "front/first.xhtml": page % "First.",
    "book/text/two words.xhtml": page % "Second.",
})
epub("missing-page.epub", {"book/content.opf": opf([("a", "gone.xhtml")], ["a"])})
# A spine document of 100 MB that packs into some hundred bytes.
epub("bomb.epub", {"book/content.opf": opf([("a", "bomb.xhtml")], ["a"]),
                   "book/bomb.xhtml": page % ("a" * (100 << 20))}, zipfile.ZIP_BZIP2)

# The WordDocument stream starts on a sector of its own with the FIB.
fib = next(at for at in range(512, len(doc), 512) if doc[at:at + 2] == b"\xec\xa5")
flags = struct.unpack_from("<H", doc, fib + 0x0A)[0]
encrypted = bytearray(doc)
struct.pack_into("<H", encrypted, fib + 0x0A, flags | 0x0100)
write("encrypted.doc", encrypted)

# Compound files whose Word stream is renamed: an encrypted package as
# office programs save it under a password, and a file of another program.
def renamed(name):
    entry = doc.find("WordDocument".encode("utf-16-le"))
    data = bytearray(doc)
    data[entry:entry + 64] = (name.encode("utf-16-le") + b"\0\0").ljust(64, b"\0")
    struct.pack_into("<H", data, entry + 64, 2 * len(name) + 2)
    return data
write("encrypted.docx", renamed("EncryptedPackage"))
write("workbook.doc", renamed("Workbook"))

# A piece table whose first piece lies far beyond the WordDocument stream.
fc_clx, lcb_clx = struct.unpack_from("<II", doc, fib + 0x1A2)
plc_length = lcb_clx - 5
pcdt = doc.find(b"\x02" + struct.pack("<I", plc_length) + b"\x00\x00\x00\x00")
pieces = (plc_length - 4) // 12
outside = bytearray(doc)
struct.pack_into("<I", outside, pcdt + 5 + (pieces + 1) * 4 + 2, 0x40000000 | 0x3FFFFF00)
write("outside.doc", outside)

# A piece table and text length that claim far more text than the stream holds.
claiming = bytearray(doc)
struct.pack_into("<I", claiming, fib + 0x4C, 0x7FFFFFFF)
for piece in range(1, pieces + 1):
    struct.pack_into("<I", claiming, pcdt + 5 + piece * 4, 0x7FFFFFFF)
write("claiming.doc", claiming)
PY

python3 - <<'PY'
# Hand-made PDFs for the reader's hostile and special cases.
import zlib

def pdf(objects, trailer_extra=""):
    out = b"%PDF-1.4\n"
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R %s>>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, trailer_extra.encode(), xref)
    return out

def stream(data, compress=False):
    if compress:
        data = zlib.compress(data, 9)
        return b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream"
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"

font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
def page_objects(content, compress=False):
    return [b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
            stream(content, compress), font]

# A page tree whose node is its own kid.
open("recursive.pdf", "wb").write(pdf([b"<< /Type /Catalog /Pages 2 0 R >>",
                                       b"<< /Type /Pages /Kids [2 0 R] /Count 1 >>"]))
# A page whose one content stream unpacks to 20 MB of drawing operators.
open("huge-stream.pdf", "wb").write(pdf(page_objects(b"0 0 m 1 1 l S\n" * ((20 << 20) // 14), True)))
# A page with an image only, as a scanner makes it.
open("scanned.pdf", "wb").write(pdf(page_objects(b"q 100 0 0 100 0 0 cm 0.5 g 0 0 1 1 re f Q")))
# A page of one line of text, encrypted below.
open("plain-for-encryption.pdf", "wb").write(pdf(page_objects(b"BT /F1 12 Tf 72 720 Td (Read without a password.) Tj ET")))
PY

# Encrypted with qpdf (AES-256): one needs the user password to open, the
# other has only an owner password (restricting copying and printing) and
# opens without one.
qpdf --encrypt secret owner 256 -- plain-for-encryption.pdf encrypted.pdf
qpdf --encrypt "" owner 256 --extract=n --print=none -- plain-for-encryption.pdf owner-password.pdf
rm plain-for-encryption.pdf
