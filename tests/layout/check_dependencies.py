#!/usr/bin/env python3
"""Checks the folders' dependency rule on the build's own compile commands.

- The pure targets (the engine with the amounts, the scenario codec, the caption)
  compile with no include root but their own folders' and cp932/'s (the byte rules of
  CP932 text, header-only, at the bottom of the layers) and no Qt, and a probe that
  reaches into the platform, the app or Qt with their flags fails to compile.
- cp932/ includes nothing but the standard library's headers and its own.
- No target outside app/ and the tests has the app/ folder on its include path.
- Of the program, only the platform's targets have Qt on their include path.
- Every source of the pure targets compiles with exactly its recorded flags.
- The text forms of taxapp-cli and the native file roles under them reach no Qt: their
  sources cannot include Qt or the platform's Qt bridge, and the taxapp-cli program
  names no Qt library to load.
- In the sources of the program, only platform/qt/ includes a Qt header and only
  platform/win32/ includes windows.h (or another header of the Win32 API), and neither
  backend's own headers are included from outside it: the contract in platform/ and
  the program's folders compile unchanged for both backends.
- platform/posix/ (the file roles and iconv, beneath Qt on Linux) includes neither Qt
  nor the Win32 API; platform/common/ (what every backend shares, one library) includes
  no backend: neither Qt, the Win32 API, the POSIX system's own headers nor a header of
  platform/qt/, platform/win32/ or platform/posix/.

Usage: check_dependencies.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# Each pure target and the folders its sources may include: its own, and cp932/.
PURE = {"taxapp_engine": {"engine", "cp932"}, "taxapp_codec": {"engine", "files", "cp932"},
        "taxapp_caption": {"files", "cp932"}}
# Targets of the program whose sources may include Qt.
QT_ALLOWED = {"taxapp_platform_qt", "taxapp_platform_main"}
# Folders whose targets are not the program's: tests, benchmarks, build tools.
NOT_PROGRAM = ("tests", "bench", "packaging")
PROBES = ["app/tax_window.h", "platform/types.h", "views/graph.h", "QtCore/QString"]
# Targets free of Qt although they may use the platform's types and the views' layout.
NO_QT = {"taxapp_cli_text", "taxapp-cli", "taxapp_native_file", "taxapp_platform_common"}
NO_QT_PROBES = ["QtCore/QString", "QtGui/QImage", "platform/qt/qt_bridge.h", "app/tax_window.h"]
# Programs that load no Qt library.
NO_QT_PROGRAMS = ["taxapp-cli"]


def target_of(args):
    out = args[args.index("-o") + 1]
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", out)
    return m.group(1) if m else None


def include_dirs(args):
    dirs = []
    for i, a in enumerate(args):
        if a in ("-I", "-isystem", "-iquote"):
            dirs.append(args[i + 1])
        elif a.startswith("-I"):
            dirs.append(a[2:])
    return dirs


def probe_compiles(args, source_file, directory, probe):
    """Whether a file that includes only `probe` compiles with a source's flags."""
    check = args[:]
    check[check.index("-o") : check.index("-o") + 2] = []
    flags = [a for a in check if a != "-c" and a != source_file]
    flags = [a for a in flags if not a.endswith(os.path.basename(source_file))]
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as p:
        p.write(f'#include "{probe}"\n')
    r = subprocess.run(flags + ["-fsyntax-only", "-c", p.name], cwd=directory, capture_output=True)
    os.unlink(p.name)
    return r.returncode == 0


PROGRAM_FOLDERS = ("app", "engine", "files", "views", "resources", "cli", "platform", "cp932")
BACKENDS = {
    "platform/qt": re.compile(r'#\s*include\s*(<Q[A-Za-z]|<Qt[A-Za-z]+/|<xcb/|"platform/qt/)'),
    "platform/win32": re.compile(
        r'#\s*include\s*(<(windows|windef|winbase|winuser|wingdi|winreg|commctrl|commdlg|shellapi|objbase|'
        r'oleacc|wincodec|ole2|shlobj)\.h>|"platform/win32/)', re.IGNORECASE),
}


# Folders and what they must not include beyond the backends' rule above.
POSIX_SYSTEM = re.compile(
    r'#\s*include\s*<(unistd|fcntl|dirent|iconv|signal|pwd|grp|sys/[a-z_]+|linux/[a-z_]+)\.h>')
FOLDER_RULES = {
    "platform/posix": [("Qt", BACKENDS["platform/qt"]), ("the Win32 API", BACKENDS["platform/win32"])],
    "platform/common": [("Qt", BACKENDS["platform/qt"]), ("the Win32 API", BACKENDS["platform/win32"]),
                        ("a POSIX system header", POSIX_SYSTEM),
                        ("a backend's header", re.compile(r'#\s*include\s*"platform/(qt|win32|posix)/'))],
    "cp932": [("anything but the standard library", re.compile(r'#\s*include\s*"(?!cp932/)'))],
}


def sources_of(source, folder):
    """(its path from the source folder, its text) of each source and header below folder."""
    for root, _, names in os.walk(os.path.join(source, folder)):
        for name in names:
            if name.endswith((".cpp", ".h", ".in")):
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(os.path.join(root, name), source).replace(os.sep, "/"), f.read()


def include_line(text, pattern):
    """The first line that pattern finds in text, or None."""
    m = pattern.search(text)
    return text[m.start():].split("\n", 1)[0].strip() if m else None


def folder_rule_problems(source):
    """Includes that a folder's own rule forbids."""
    problems = []
    for folder, rules in FOLDER_RULES.items():
        for rel, text in sources_of(source, folder):
            for what, pattern in rules:
                line = include_line(text, pattern)
                if line:
                    problems.append(f"{rel}: {line}: {folder}/ may not include {what}")
    return problems


def backend_include_problems(source):
    """Includes of a backend's headers (Qt's, Win32's, its own) outside its folder."""
    problems = []
    for folder in PROGRAM_FOLDERS:
        for rel, text in sources_of(source, folder):
            for backend, pattern in BACKENDS.items():
                if rel.startswith(backend + "/"):
                    continue
                line = include_line(text, pattern)
                if line:
                    problems.append(f"{rel}: {line}: only {backend}/ may include it")
    return problems


def needed_libraries(program):
    r = subprocess.run(["readelf", "-d", program], capture_output=True, text=True)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", r.stdout)


def main():
    build, source = (os.path.realpath(p) for p in sys.argv[1:3])
    roots = os.path.join(build, "include-roots")
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    problems = []
    seen = set()
    for e in entries:
        args = shlex.split(e["command"]) if "command" in e else e["arguments"]
        target = target_of(args)
        rel = os.path.relpath(os.path.realpath(e["file"]), source)
        folder = rel.split(os.sep)[0]
        dirs = include_dirs(args)
        seen.add(target)
        if folder in NOT_PROGRAM or rel.startswith(".."):
            continue
        qt = [d for d in dirs if "qt6" in d.lower()]
        if qt and target not in QT_ALLOWED:
            problems.append(f"{rel} ({target}) has Qt on its include path: {qt[0]}")
        if folder != "app" and os.path.join(roots, "app") in dirs:
            problems.append(f"{rel} ({target}) can include app/ headers")
        if target in PURE:
            allowed = {os.path.join(roots, f) for f in PURE[target]}
            extra = [d for d in dirs if d not in allowed]
            if extra:
                problems.append(f"{rel} ({target}) has an include path beyond its own: {extra[0]}")
            # Its sources compile with exactly these flags.
            check = args[:]
            check[check.index("-o") : check.index("-o") + 2] = []
            if subprocess.run(check + ["-fsyntax-only"], cwd=e["directory"],
                              capture_output=True).returncode != 0:
                problems.append(f"{rel} ({target}) does not compile with its own include paths")
            # A probe that reaches beyond them must fail.
            for probe in PROBES:
                if probe_compiles(args, e["file"], e["directory"], probe):
                    problems.append(f"{target} can include {probe}")
        if target in NO_QT:
            for probe in NO_QT_PROBES:
                if probe_compiles(args, e["file"], e["directory"], probe):
                    problems.append(f"{target} can include {probe}")
    for name in NO_QT_PROGRAMS:
        program = os.path.join(build, name)
        if not os.path.exists(program):
            problems.append(f"{name} is not built: the check has nothing to read")
            continue
        qt = [lib for lib in needed_libraries(program) if lib.lower().startswith("libqt")]
        if qt:
            problems.append(f"{name} loads Qt: {qt[0]}")
    problems += backend_include_problems(source)
    problems += folder_rule_problems(source)
    missing = (set(PURE) | NO_QT) - seen
    if missing:
        problems.append(f"no compile commands for {sorted(missing)}: the check has nothing to read")
    for p in sorted(set(problems)):
        print("dependency rule:", p)
    if problems:
        return 1
    print(f"dependency rule holds for {len(entries)} compile commands")
    return 0


if __name__ == "__main__":
    sys.exit(main())
