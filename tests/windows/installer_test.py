#!/usr/bin/env python3
"""The setup as an administrator and as a user run it: taxapp-<version>-setup.exe installed
silently into a fresh Wine prefix of this test's own, for all users and for the current
user alone; the installed files against the portable folder, the Start-menu shortcut, the
file type, the installed-programs entry and the setup's version resource; a .jjy opened
through the file type shows the window with the file's name in its caption; a setup of
the other kind (for the user alone beside one for all users, or the reverse) is refused
and writes nothing; the silent uninstall, run as the entry's own command, leaves none of
them and keeps the user's scenario and, unless asked, the user's settings. Then an older
version built for the test (with a file the newer one no longer ships), and this one
over it: one entry, one shortcut, the newer files alone, the settings kept. Last, the setup
with its pages, as a user clicks through them: the finish page offers to start the
program, checked, and Finish starts it.

Usage: installer_test.py SETUP PORTABLE_FOLDER VERSION PACKAGE_FOLDER SETUP_NSI MAKENSIS
                         WINDOW_TEXTS
Every Wine call has a time limit; the prefix and its Wine server go at the end. Its
windows are on an X display of its own (Xvfb), never on the suite's. Exits 77
(a skip for CTest) with "skipped: ..." when the window part cannot run here, after every
other check has passed."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SETUP, PORTABLE, VERSION, PACKAGE, SETUP_NSI, MAKENSIS, WINDOW_TEXTS = sys.argv[1:8]
NAME_JA = "事業用譲渡税額"
PUBLISHER = "TaxApp"
HOMEPAGE = "https://github.com/taxapp/taxapp"
PROGID = "TaxApp.Scenario"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\TaxApp"
SETTINGS_KEY = r"HKCU\Software\TaxApp"
SCENARIO = b"5000\n30000\n3000\n1000\n20000\n"
# A Japanese name, which reaches the program through the open command's UTF-16 "%1", and
# one no other test's window carries: the display may be shared with them.
SCENARIO_NAME = "種類で開いた事例.jjy"
WINE_LIMIT = 60  # seconds for any one Wine call
SKIP = 77
ABORTED = 2  # an NSIS setup's exit status when its script stops it

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, flush=True)
    return ok


work = tempfile.mkdtemp(prefix="taxapp-installer.")
prefix = os.path.join(work, "prefix")


def own_display():
    """An X display of this test's own (Xvfb, at a number of its own choosing), so that the
    setup's pages and the program's window never take the focus or a key from the suite's
    other window tests; the suite's display where there is no Xvfb. Returns the server."""
    if not shutil.which("Xvfb"):
        return None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        server.wait()
        return None
    os.environ["DISPLAY"] = ":" + number
    return server


display_server = own_display()
env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
           # No Mono or Gecko downloads, and no menu entries or file types written into
           # the host's desktop for the shortcut and the type the setup makes.
           WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
env.pop("WINESERVER", None)
drive_c = os.path.join(prefix, "drive_c")


def wine(*args, limit=WINE_LIMIT, detached=False):
    """Runs a Wine program to its end, or past its limit as a failure. A detached one (a
    program `start` leaves running) gets no pipes, which it would hold open."""
    out = subprocess.DEVNULL if detached else subprocess.PIPE
    try:
        return subprocess.run(["wine", *args], env=env, stdout=out, stderr=out,
                              timeout=limit)
    except subprocess.TimeoutExpired:
        check(False, "wine %s ends within %d s" % (" ".join(args), limit))
        return subprocess.CompletedProcess(args, -1)


def reg_export(key):
    """The key's .reg text (UTF-8, LF), or None when the key is absent."""
    out = os.path.join(work, "key.reg")
    if os.path.exists(out):
        os.remove(out)
    if wine("reg", "export", key, "Z:" + out.replace("/", "\\"), "/y").returncode != 0:
        return None
    with open(out, "rb") as f:
        return f.read().decode("utf-16").replace("\r\n", "\n")


def reg_values(key):
    """The values directly under key as {name: text as .reg writes it}, or None."""
    text = reg_export(key)
    if text is None:
        return None
    values, header = {}, "[" + key.replace("HKLM", "HKEY_LOCAL_MACHINE").replace(
        "HKCU", "HKEY_CURRENT_USER") + "]"
    inside = False
    for line in text.split("\n"):
        if line.startswith("["):
            inside = line.lower() == header.lower()
        elif inside and "=" in line:
            name, value = line.split("=", 1)
            values[name] = value
    return values


def reg_string(text):
    """A .reg string value's text."""
    assert text.startswith('"') and text.endswith('"'), text
    return re.sub(r"\\(.)", r"\1", text[1:-1])


def quoted(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def unix_path(windows_path):
    r = subprocess.run(["winepath", "-u", windows_path], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, timeout=WINE_LIMIT, text=True)
    return r.stdout.strip()


def files_under(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, n), folder) for n in names]
    return sorted(found)


def wait_for(condition, limit):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


def shortcut_working_folder(link):
    """The working folder a shell link (.lnk) names, or None: its StringData's WORKING_DIR
    after the optional item list and link information, as [MS-SHLLINK] lays them out."""
    flags = int.from_bytes(link[0x14:0x18], "little")
    at = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        at += 2 + int.from_bytes(link[at:at + 2], "little")
    if flags & 0x02:  # HasLinkInfo
        at += int.from_bytes(link[at:at + 4], "little")
    unicode = flags & 0x80
    for bit in (0x04, 0x08, 0x10):  # name, relative path, working folder
        if not flags & bit:
            if bit == 0x10:
                return None
            continue
        count = int.from_bytes(link[at:at + 2], "little")
        size = count * (2 if unicode else 1)
        text = link[at + 2:at + 2 + size]
        at += 2 + size
        if bit == 0x10:
            return text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
    return None


def window_controls(caption_start, press=None, unless=None):
    """The controls of the shown window whose caption starts so, as (class, id, checked,
    text) rows (None when there is no such window), and the button press asked for,
    unless a control shows the text `unless`."""
    extra = ([str(press)] if press is not None else []) + ([unless] if unless is not None else [])
    r = wine(WINDOW_TEXTS, caption_start, *extra, limit=20)
    if r.returncode == 1 or r.returncode < 0:
        return None
    rows = []
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        parts = line.split("\t", 3)
        if len(parts) == 4:
            rows.append((parts[0], int(parts[1]), parts[2] == "1", parts[3]))
    return rows


def finish_page_starts_the_program():
    """Clicks through the setup's pages with Next; on the finish page the offer to start
    the program is there and checked, and Finish starts it. Returns the reason when it
    cannot be looked at here."""
    if not os.environ.get("DISPLAY"):
        return "no X display (scripts/windows-test gives one)"
    run_text = NAME_JA + "を起動する"
    wine("start", "/unix", SETUP, detached=True)
    offer = None
    end = time.monotonic() + 180
    while time.monotonic() < end and offer is None:
        # Next, once the page allows it, but never on the finish page, where the same
        # button is Finish: the page after the installation comes by itself.
        controls = window_controls(NAME_JA, press=1, unless=run_text) or []
        offer = next((c for c in controls if c[3] == run_text), None)
        if offer is None:
            time.sleep(1)
    if not check(offer is not None, "the finish page offers %r" % run_text):
        wine("taskkill", "/f", "/im", os.path.basename(SETUP))
        return None
    check(offer[0] == "Button" and offer[2], "the offer is a check box, checked")
    window_controls(NAME_JA, press=1)  # Finish
    caption = NAME_JA + ": "
    check(wait_for(lambda: window_controls(caption) is not None, 60), "Finish starts the program")
    # Closed as the user closes it; the process may outlive its window a moment, and
    # its running program file could not be removed.
    wine("taskkill", "/im", "taxapp.exe")
    check(wait_for(lambda: window_controls(caption) is None, 20), "the program's window closes")
    time.sleep(2)
    wine("taskkill", "/f", "/im", "taxapp.exe")
    folder = os.path.join(drive_c, "Program Files/TaxApp")
    check(wine(os.path.join(folder, "uninstall.exe"), "/AllUsers", "/S").returncode == 0, "the uninstaller exits 0")
    check(wait_for(lambda: not os.path.exists(folder), 60),
          "the program folder is gone: %s" % (files_under(folder) if os.path.exists(folder) else ""))
    return None


def check_version_resource():
    """The setup's VS_VERSIONINFO: the fixed file and product versions and the strings."""
    with open(SETUP, "rb") as f:
        data = f.read()
    fixed = data.find(b"\xbd\x04\xef\xfe")
    parts = [int(p) for p in (VERSION + ".0").split(".")]
    ms, ls = (parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]
    if check(fixed >= 0, "the setup has a version resource"):
        words = [int.from_bytes(data[fixed + 8 + 4 * i:fixed + 12 + 4 * i], "little")
                 for i in range(4)]
        check(words == [ms, ls, ms, ls], "the setup's fixed versions are " + VERSION)
    for name in ("ProductVersion", "FileVersion"):
        pattern = re.escape(name.encode("utf-16-le")) + b"(\0\0)+" + re.escape(
            VERSION.encode("utf-16-le")) + b"\0\0"
        check(re.search(pattern, data), "the setup's %s string is %s" % (name, VERSION))


def open_through_file_type(scenario):
    """Opens the scenario as Explorer does and looks for the window's caption. Returns
    the reason when it cannot be looked at here."""
    if not os.environ.get("DISPLAY") or not shutil.which("xdotool"):
        return "no X display with xdotool (scripts/windows-test gives one)"
    caption = NAME_JA + ": " + SCENARIO_NAME
    wine("start", "/unix", scenario, detached=True)

    def window():
        r = subprocess.run(["xdotool", "search", "--name", re.escape(SCENARIO_NAME)],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           timeout=10)
        return r.stdout.split()

    shown = wait_for(window, 60)
    if check(shown, "a window opened for " + SCENARIO_NAME):
        name = subprocess.run(["xdotool", "getwindowname", window()[0]], stdout=subprocess.PIPE,
                              text=True, timeout=10).stdout.strip()
        check(name == caption, "the caption is %r (was %r)" % (caption, name))
    # Closed as the user closes it; an unmodified file asks nothing.
    wine("taskkill", "/im", "taxapp.exe")
    if not wait_for(lambda: not window(), 20):
        wine("taskkill", "/f", "/im", "taxapp.exe")
        check(wait_for(lambda: not window(), 10), "the window closes")
    return None


# Each way the setup runs: its arguments, where it installs, where it registers, where
# the shortcut goes, whether the file type is opened (Wine's HKEY_CLASSES_ROOT shows only
# the machine's classes, not the user's), the uninstall's extra arguments with whether
# the user's settings are to stay, and a file of the user's own put in the program's
# folder, which must stay with its folder.
ROWS = [
    ("for all users", [], "Program Files/TaxApp", "HKLM",
     "ProgramData/Microsoft/Windows/Start Menu/Programs", True, [], True, None),
    ("for all users into a folder of one's own", ["/D=C:\\Apps\\TaxApp"],
     "Apps/TaxApp", "HKLM", "ProgramData/Microsoft/Windows/Start Menu/Programs",
     False, [], True, "mine.jjy"),
    ("for the current user", ["/CurrentUser"], "users/*/AppData/Local/Programs/TaxApp", "HKCU",
     "users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs", False,
     ["/RemoveSettings"], False, None),
]

skipped = None
try:
    os.makedirs(prefix)
    if not check(wine("wineboot", "-i").returncode == 0, "wineboot makes the prefix"):
        sys.exit(1)
    check_version_resource()
    scenario = os.path.join(drive_c, "scenarios", SCENARIO_NAME)
    os.makedirs(os.path.dirname(scenario))
    with open(scenario, "wb") as f:
        f.write(SCENARIO)
    expected_files = sorted(files_under(PORTABLE) + ["uninstall.exe"])

    for (mode, args, folder_glob, root, menu_glob, opens, uninstall_args,
         settings_stay, own_file) in ROWS:
        print("--", mode, flush=True)
        r = wine(SETUP, "/S", *args)
        if not check(r.returncode == 0, "the setup %s exits 0 (was %d)" % (mode, r.returncode)):
            continue
        folders = glob.glob(os.path.join(drive_c, folder_glob))
        if not check(len(folders) == 1, "one program folder at %s" % folder_glob):
            continue
        folder = folders[0]
        check(files_under(folder) == expected_files,
              "the program folder holds the portable folder's files and uninstall.exe: %s"
              % files_under(folder))
        for name in files_under(PORTABLE):
            with open(os.path.join(PORTABLE, name), "rb") as a, \
                 open(os.path.join(folder, name), "rb") as b:
                check(a.read() == b.read(), name + " is installed as built")

        shortcuts = glob.glob(os.path.join(drive_c, menu_glob, NAME_JA + ".lnk"))
        if check(len(shortcuts) == 1, "the Start-menu shortcut %s.lnk in %s" % (NAME_JA, menu_glob)):
            with open(shortcuts[0], "rb") as f:
                link = f.read()
            check("taxapp.exe".encode("utf-16-le") in link or b"taxapp.exe" in link,
                  "the shortcut starts taxapp.exe")
            # It starts in the Documents folder (for all users, the shared one), where the
            # file dialogs then open, never in the program's folder.
            documents = glob.glob(os.path.join(
                drive_c, "users/Public/Documents" if root == "HKLM" else "users/[!P]*/Documents"))
            folder_named = shortcut_working_folder(link)
            on_drive_c = re.fullmatch(r"[Cc]:\\(.*)", folder_named or "")
            check(len(documents) == 1 and on_drive_c is not None
                  and os.path.realpath(os.path.join(drive_c, on_drive_c.group(1).replace("\\", "/")))
                  == os.path.realpath(documents[0]),
                  "the shortcut starts in %s (names %r)" % (documents, folder_named))

        values = reg_values(root + "\\" + UNINSTALL_KEY) or {}
        location = reg_string(values.get('"InstallLocation"', '""'))
        check(os.path.realpath(unix_path(location)) == os.path.realpath(folder), "InstallLocation %r is the program folder" % location)
        program = location + "\\taxapp.exe"
        uninstaller = quoted(location + "\\uninstall.exe")[1:-1]
        switch = "/AllUsers" if root == "HKLM" else "/CurrentUser"
        for name, value in [
                ("DisplayName", quoted(NAME_JA)), ("DisplayVersion", quoted(VERSION)),
                ("Publisher", quoted(PUBLISHER)), ("DisplayIcon", quoted(program + ",0")),
                ("URLInfoAbout", quoted(HOMEPAGE)),
                ("UninstallString", quoted('"%s" %s' % (location + "\\uninstall.exe", switch))),
                ("QuietUninstallString",
                 quoted('"%s" %s /S' % (location + "\\uninstall.exe", switch))),
                ("NoModify", "dword:00000001"), ("NoRepair", "dword:00000001")]:
            check(values.get('"%s"' % name) == value,
                  "Uninstall entry %s = %s (was %s)" % (name, value, values.get('"%s"' % name)))
        size = values.get('"EstimatedSize"', "dword:0")
        total_kb = sum(os.path.getsize(os.path.join(folder, n)) for n in expected_files) / 1024
        check(abs(int(size.split(":")[1], 16) - total_kb) <= len(expected_files),
              "EstimatedSize %s is the folder's %d KB" % (size, total_kb))

        classes = root + "\\Software\\Classes\\"
        check(reg_values(classes + ".jjy") == {"@": quoted(PROGID)}, ".jjy is " + PROGID)
        check(reg_values(classes + ".jjy\\OpenWithProgids") == {quoted(PROGID): '""'},
              ".jjy lists %s among its programs" % PROGID)
        check(reg_values(classes + PROGID + "\\DefaultIcon") == {"@": quoted(program + ",-2")},
              "the file type's icon is the program's document icon, resource 2")
        check(reg_values(classes + PROGID + "\\shell\\open\\command")
              == {"@": quoted('"%s" "%%1"' % program)}, "the file type's open command")

        if opens:
            skipped = open_through_file_type(scenario)

        # A setup of the other kind finds this installation, tells the user and stops
        # before it writes anything: no second folder, entry or Start-menu shortcut.
        other, other_root, other_menu = (
            ("/CurrentUser", "HKCU", ROWS[2][4]) if root == "HKLM" else ("/AllUsers", "HKLM", ROWS[0][4]))
        before = files_under(drive_c)
        r = wine(SETUP, "/S", other)
        check(r.returncode == ABORTED, "the setup %s beside one %s stops (exit %d)" % (other, mode, r.returncode))
        check(reg_export(other_root + "\\" + UNINSTALL_KEY) is None, "no second Uninstall entry " + other_root)
        check(not glob.glob(os.path.join(drive_c, other_menu, NAME_JA + ".lnk")), "no second shortcut")
        written = sorted(set(files_under(drive_c)) - set(before))
        check(not [w for w in written if "TaxApp" in w or w.endswith(".lnk")],
              "the refused setup writes nothing of the program: %s" % written)

        # The user's own things, which the uninstaller must leave.
        # As the program keeps the rule set chosen in its menu.
        wine("reg", "add", SETTINGS_KEY, "/v", "Rules", "/d", "2025", "/f")
        if own_file:
            with open(os.path.join(folder, own_file), "wb") as f:
                f.write(SCENARIO)
        left = [own_file] if own_file else []
        quiet = reg_string(values.get('"QuietUninstallString"', '""'))
        exe, quiet_args = re.fullmatch(r'"([^"]*)" (.*)', quiet).groups()
        check(wine(exe, *quiet_args.split(), *uninstall_args).returncode == 0,
              "the uninstaller exits 0")
        # The uninstaller runs on from a copy of itself in the temporary folder.
        if left:
            check(wait_for(lambda: files_under(folder) == left, 60),
                  "the program folder keeps only the user's %s: %s" % (own_file, files_under(folder)))
        else:
            check(wait_for(lambda: not os.path.exists(folder), 60),
                  "the program folder is gone: %s"
                  % (files_under(folder) if os.path.exists(folder) else ""))
        check(wait_for(lambda: reg_export(root + "\\" + UNINSTALL_KEY) is None, 30),
              "the Uninstall entry is gone")
        check(not glob.glob(os.path.join(drive_c, menu_glob, NAME_JA + ".lnk")),
              "the shortcut is gone")
        for key in (".jjy", PROGID):
            check(reg_export(classes + key) is None, classes + key + " is gone")
        check(os.path.exists(scenario), "the user's scenario stays")
        check((reg_export(SETTINGS_KEY) is not None) == settings_stay,
              "the user's settings " + ("stay" if settings_stay else "go with /RemoveSettings"))

    # An older version built for the test, with a file this one no longer ships, then
    # this one over it.
    print("-- an older version, then this one over it", flush=True)
    old_package = os.path.join(work, "old-package")
    os.makedirs(old_package)
    old_only = os.path.join(work, "old-only.txt")
    with open(old_only, "w") as f:
        f.write("shipped by the older version alone\n")
    with open(os.path.join(PACKAGE, "identity.nsh"), encoding="utf-8") as f:
        identity = f.read()
    old_version = "0.9.0"
    identity, n = re.subn(r'!define TAXAPP_VERSION "[^"]*"', '!define TAXAPP_VERSION "%s"' % old_version, identity)
    check(n == 1, "identity.nsh defines TAXAPP_VERSION")
    with open(os.path.join(old_package, "identity.nsh"), "w", encoding="utf-8") as f:
        f.write(identity)
    with open(os.path.join(PACKAGE, "files.nsh"), encoding="utf-8") as f:
        files = f.read()
    files = files.replace("!macro TAXAPP_INSTALL_FILES\n", "!macro TAXAPP_INSTALL_FILES\n"
                          '  SetOutPath "$INSTDIR"\n  File "%s"\n' % old_only)
    files = files.replace("!macro TAXAPP_UNINSTALL_FILES\n", "!macro TAXAPP_UNINSTALL_FILES\n"
                          '  Delete "$INSTDIR\\old-only.txt"\n')
    with open(os.path.join(old_package, "files.nsh"), "w", encoding="utf-8") as f:
        f.write(files)
    old_setup = os.path.join(work, "taxapp-%s-setup.exe" % old_version)
    made = subprocess.run([MAKENSIS, "-V2", "-INPUTCHARSET", "UTF8", "-NOCD",
                           "-DTAXAPP_PACKAGE=" + old_package, "-DTAXAPP_SETUP=" + old_setup, SETUP_NSI],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    if check(made.returncode == 0, "makensis builds the older setup: " + made.stdout[-500:]):
        folder = os.path.join(drive_c, "Program Files/TaxApp")
        check(wine(old_setup, "/S").returncode == 0, "the older setup installs")
        check(os.path.exists(os.path.join(folder, "old-only.txt")), "the older version ships old-only.txt")
        wine("reg", "add", SETTINGS_KEY, "/v", "Rules", "/d", "2025", "/f")
        check(wine(SETUP, "/S").returncode == 0, "this setup installs over the older one")
        check(files_under(folder) == expected_files,
              "the program folder holds this version's files alone: %s" % files_under(folder))
        values = reg_values("HKLM\\" + UNINSTALL_KEY) or {}
        check(values.get('"DisplayVersion"') == quoted(VERSION),
              "the one Uninstall entry is this version's (%s)" % values.get('"DisplayVersion"'))
        check(reg_export("HKCU\\" + UNINSTALL_KEY) is None, "no entry for the user alone")
        menus = glob.glob(os.path.join(drive_c, "**", NAME_JA + ".lnk"), recursive=True)
        check(len(menus) == 1, "one Start-menu shortcut: %s" % menus)
        check((reg_values(SETTINGS_KEY) or {}).get('"Rules"') == quoted("2025"), "the user's settings stay")
        quiet = reg_string(values.get('"QuietUninstallString"', '""'))
        exe, quiet_args = re.fullmatch(r'"([^"]*)" (.*)', quiet).groups()
        check(wine(exe, *quiet_args.split()).returncode == 0, "the uninstaller exits 0")
        check(wait_for(lambda: not os.path.exists(folder), 60), "the program folder is gone")

    print("-- with its pages", flush=True)
    skipped = finish_page_starts_the_program() or skipped
finally:
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL, timeout=30)
    if display_server:
        display_server.kill()
        display_server.wait()
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
if skipped:
    print("skipped: opening a .jjy through the file type:", skipped)
    sys.exit(SKIP)
print("passed")
