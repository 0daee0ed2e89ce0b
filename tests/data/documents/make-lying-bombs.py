#!/usr/bin/env python3
"""Makes ZIP bombs whose headers lie about their sizes from bomb.docx.

bomb-claims-packed.docx: the compressed size in the local and central
headers claims 256 MiB, so a ratio taken from it looks harmless.
bomb-claims-small.docx: the uncompressed size claims 1000 bytes.
Usage: make-lying-bombs.py [FOLDER]  (default: the folder of this script)
"""
import pathlib
import struct
import sys

LOCAL, CENTRAL = b"PK\x03\x04", b"PK\x01\x02"
# Offsets of the compressed and uncompressed size fields in each header.
FIELDS = {LOCAL: (18, 22), CENTRAL: (20, 24)}


def patch(data, which, value):
    out = bytearray(data)
    for signature, offsets in FIELDS.items():
        at = out.find(signature)
        while at >= 0:
            struct.pack_into("<I", out, at + offsets[which], value)
            at = out.find(signature, at + 4)
    return bytes(out)


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    source = (pathlib.Path(__file__).parent / "bomb.docx").read_bytes()
    (folder / "bomb-claims-packed.docx").write_bytes(patch(source, 0, 256 << 20))
    (folder / "bomb-claims-small.docx").write_bytes(patch(source, 1, 1000))


if __name__ == "__main__":
    main()
