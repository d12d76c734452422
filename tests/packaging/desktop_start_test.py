#!/usr/bin/env python3
"""taxapp on the desktop: where no display answers, X11 or Wayland, one clear line and
exit status 1, never Qt's abort; on a real X server (Xvfb), its window's class is the one
its desktop entry names (StartupWMClass), so that the desktop matches the two.
    desktop_start_test.py TAXAPP DESKTOP_ENTRY"""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

taxapp, entry = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp(prefix="taxapp-start-")
atexit.register(shutil.rmtree, work, ignore_errors=True)
failed = 0
NoDisplay = "taxapp: ディスプレイを開けません (DISPLAY / WAYLAND_DISPLAY)\n"


def fail(text):
    global failed
    print("FAIL: " + text)
    failed = 1


# A desktop session's variables, none of them naming a display that answers.
base = {k: v for k, v in os.environ.items()
        if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
base["XDG_RUNTIME_DIR"] = work
os.chmod(work, 0o700)
nowhere = f"taxapp-test-none-{os.getpid()}"
cases = [
    ("no display named, Qt's own choice", {}),
    ("X11, DISPLAY unset", {"QT_QPA_PLATFORM": "xcb"}),
    ("X11, a display nobody serves", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":65000"}),
    ("Wayland, a socket nobody serves", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": nowhere}),
    ("a Wayland session without a compositor", {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": nowhere}),
    ("Wayland, then X11, neither there", {"QT_QPA_PLATFORM": "wayland;xcb", "WAYLAND_DISPLAY": nowhere,
                                          "DISPLAY": ":65000"}),
]
for name, extra in cases:
    run = subprocess.run([taxapp], env=dict(base, **extra), capture_output=True, timeout=60)
    stderr = run.stderr.decode("utf-8", "replace")
    if run.returncode != 1 or stderr != NoDisplay:
        fail(f"{name}: exit {run.returncode}, stderr {stderr!r}; want 1 and {NoDisplay!r}")

# The window's class on a real X server.
with open(entry, encoding="utf-8") as f:
    wanted = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M)
if not wanted:
    fail("the desktop entry has no StartupWMClass")
elif not shutil.which("xvfb-run") or not shutil.which("xwininfo"):
    print("SKIP: xvfb-run or xwininfo is not installed (scripts/install-deps installs them)")
    sys.exit(failed or 77)
else:
    # Runs taxapp on its own server and lists the windows with their classes.
    script = r'''
"$1" & pid=$!
for i in $(seq 100); do
  tree=$(xwininfo -root -tree 2>/dev/null)
  case $tree in *'("taxapp" '*) break;; esac
  sleep 0.1
done
printf '%s\n' "$tree"
kill $pid; wait $pid 2>/dev/null
exit 0'''
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "bash", "-c", script, "sh", taxapp],
                         env=dict(base, QT_QPA_PLATFORM="xcb", HOME=work), capture_output=True, timeout=120)
    classes = re.findall(r'\("taxapp" "([^"]*)"\)', run.stdout.decode("utf-8", "replace"))
    if not classes:
        fail("taxapp's window did not appear on Xvfb: " + run.stderr.decode("utf-8", "replace"))
    elif set(classes) != {wanted.group(1)}:
        fail(f"the window's class is {sorted(set(classes))}, the desktop entry says {wanted.group(1)!r}")

print(f"{len(cases)} starts without a display and the window's class checked")
sys.exit(failed)
