#!/usr/bin/env python3
"""The file built with AVX2's instructions (the engine's searches in lanes) defines no
code but its one entry: an inline function it compiled out of line would be one
definition among the program's copies, and the linker could keep its copy for callers
on a processor without those instructions. An optimised build inlines every such
function; a build without optimisation (Debug) keeps them out of line and is skipped,
exit 77.
Usage: check_lane_objects.py BUILD_TYPE OBJECT..."""
import subprocess
import sys

ENTRIES = {"SearchInAvx2Lanes"}

if sys.argv[1] in ("Debug", ""):
    print(f"check_lane_objects: skipped: a {sys.argv[1] or 'default'} build does not inline")
    sys.exit(77)
objects = [o for arg in sys.argv[2:] for o in arg.split(";") if "_lanes_" in o.rsplit("/", 1)[-1]]
if len(objects) != 1:
    sys.exit(f"check_lane_objects: expected the one lane object, found {objects}")
faults = []
for obj in objects:
    listing = subprocess.run(["nm", "-C", "--defined-only", obj], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        parts = line.split(None, 2)
        if len(parts) != 3:
            continue
        kind, name = parts[1], parts[2]
        # Code of external linkage (T), weak or template (W), unique global code or data (u, V).
        if kind in "TWVu" and name.split("(")[0] not in ENTRIES and name != "CombinedTaxBands":
            faults.append(f"{obj}: {kind} {name}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
