#!/usr/bin/env python3
"""Every text the two programs write to a terminal is valid UTF-8: the help, the version,
the usage lines and each message of taxapp-cli's refusals and failures, reached as a user
reaches them. The program's own texts are CP932 inside; one sent out unconverted shows as
bytes that are no UTF-8.
    messages_test.py TAXAPP TAXAPP_CLI"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

taxapp, cli = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp(prefix="taxapp-messages-")
atexit.register(shutil.rmtree, work, ignore_errors=True)
amounts = ["5000", "30000", "3000", "1000", "20000"]


def path(name, text=None):
    p = os.path.join(work, name)
    if text is not None:
        with open(p, "wb") as f:
            f.write(text)
    return p


scenario = path("x.jjy", b"5000\r\n30000\r\n3000\r\n1000\r\n20000\r\n")
garbage = path("garbage.jjy", b"\x00\x01not a scenario\xff" * 40)
os.mkdir(path("folder"))
rows = path("rows.csv", b"5000,30000,3000,1000,20000\nabc,1,2,3,4\n1,2\n\xff\xfe,1,2,3,4\n")

# (program, arguments, standard input, whether it refuses or fails)
cases = [
    (taxapp, ["--help"], b"", False),
    (taxapp, ["-h"], b"", False),
    (taxapp, ["--version"], b"", False),
    (taxapp, ["--no-such-option"], b"", True),
    (taxapp, [scenario, scenario], b"", True),
    (cli, ["--help"], b"", False),
    (cli, ["-h"], b"", False),
    (cli, ["--version"], b"", False),
    (cli, [], b"", True),
    (cli, ["--no-such-option"], b"", True),
    (cli, amounts, b"", False),
    (cli, ["--csv", "--header"] + amounts, b"", False),
    (cli, amounts[:4], b"", True),
    (cli, ["abc"] + amounts[1:], b"", True),
    (cli, ["12345678"] + amounts[1:], b"", True),
    (cli, [""] + amounts[1:], b"", True),
    (cli, ["\u2460"] + amounts[1:], b"", True),  # a character CP932 holds, no amount
    (cli, ["\U0001F600"] + amounts[1:], b"", True),  # one CP932 lacks
    (cli, [os.fsdecode(b"\xff\xfe")] + amounts[1:], b"", True),  # no UTF-8 at all
    (cli, [scenario], b"", False),
    (cli, ["-"], b"5000\n30000\n3000\n1000\n", True),
    (cli, [path("no-such.jjy")], b"", True),
    (cli, [path("folder")], b"", True),
    (cli, [garbage], b"", True),
    (cli, ["--png"] + amounts, b"", True),
    (cli, ["--png", path("folder/none/x.png")] + amounts, b"", True),
    (cli, ["--png", path("p.png"), "--scale", "0"] + amounts, b"", True),
    (cli, ["--png", path("p.png"), "--scale", "x"] + amounts, b"", True),
    (cli, ["--pdf", path("folder")] + amounts, b"", True),
    (cli, ["--csv", "--png", path("p.png")] + amounts, b"", True),
    (cli, ["--batch", rows], b"", True),
    (cli, ["--batch"], b"1,2,3\n", True),
    (cli, ["--batch", path("no-such.csv")], b"", True),
    (cli, ["--batch", rows, rows], b"", True),
]

failed = 0
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
for program, arguments, stdin, refuses in cases:
    shown = os.path.basename(program) + " " + " ".join(repr(a) for a in arguments)
    run = subprocess.run([program] + arguments, input=stdin, capture_output=True, env=env, timeout=60)
    if refuses and (run.returncode == 0 or not run.stderr):
        print(f"FAIL: {shown}: exit {run.returncode} with {len(run.stderr)} bytes on stderr, a message expected")
        failed = 1
    for stream, data in (("stdout", run.stdout), ("stderr", run.stderr)):
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            print(f"FAIL: {shown}: {stream} is no UTF-8 at byte {e.start}: {data[max(0, e.start - 20):e.start + 20]!r}")
            failed = 1
            continue
        if "\ufffd" in text:
            print(f"FAIL: {shown}: {stream} holds U+FFFD, a text the conversion could not take: {text!r}")
            failed = 1

# The same for the output to a full device: its own message.
with open("/dev/full", "wb") as full:
    run = subprocess.run([cli] + amounts, stdout=full, capture_output=False, stderr=subprocess.PIPE, timeout=60)
try:
    run.stderr.decode("utf-8")
    if run.returncode == 0 or not run.stderr:
        print("FAIL: taxapp-cli on a full device says nothing")
        failed = 1
except UnicodeDecodeError:
    print(f"FAIL: taxapp-cli on a full device: stderr is no UTF-8: {run.stderr!r}")
    failed = 1

print(f"{len(cases) + 1} invocations checked")
sys.exit(failed)
