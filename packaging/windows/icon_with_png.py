#!/usr/bin/env python3
"""Writes a Windows icon of the small sizes ImageMagick made (their bitmaps, as every
Windows reads them) and a 256 x 256 PNG, stored PNG-compressed as Windows Vista and later
read it (ImageMagick 6 stores that size as an uncompressed bitmap of 270 KB).

Usage: icon_with_png.py OUT.ico SMALL.ico BIG.png"""
import struct
import sys

out, small, big = sys.argv[1:4]
with open(small, "rb") as f:
    ico = f.read()
with open(big, "rb") as f:
    png = f.read()
if png[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", png[16:24]) != (256, 256):
    sys.exit("icon_with_png.py: %s is no 256 x 256 PNG" % big)
reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
if reserved != 0 or kind != 1:
    sys.exit("icon_with_png.py: %s is no icon" % small)
entries = [list(struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)) for i in range(count)]
images = [ico[e[7]:e[7] + e[6]] for e in entries]
# Largest first, the 256 x 256 PNG (width and height 0 mean 256) at the head.
entries.insert(0, [0, 0, 0, 0, 1, 32, len(png), 0])
images.insert(0, png)
offset = 6 + 16 * len(entries)
directory = b""
for entry, image in zip(entries, images):
    entry[7] = offset
    directory += struct.pack("<BBBBHHII", *entry)
    offset += len(image)
with open(out, "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, len(entries)) + directory + b"".join(images))
