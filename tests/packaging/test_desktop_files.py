#!/usr/bin/env python3
"""The desktop entry and the metainfo pass the freedesktop and AppStream
validators, name each other under one id, and the icons are the emblem at
the sizes they are installed as.

usage: test_desktop_files.py PACKAGING_DIR PROJECT_VERSION"""

import os
import subprocess
import sys
import tempfile

from common import APP_ID, Checks, desktop_entry, metainfo, png_size


def run(argv):
    p = subprocess.run(argv, capture_output=True, text=True)
    return p.returncode, (p.stdout + p.stderr).strip()


def check_open_with(c, src, entry):
    """The entry takes one file of the types it names; the KVTML and deck types
    the system lacks come from our MIME package, which the real tool compiles."""
    c.check(entry.get("Exec", "").split()[1:] == ["%f"], "Exec takes one file: " + entry.get("Exec", ""))
    types = entry.get("MimeType", "")
    c.check(types == "application/x-kvtml;text/csv;text/tab-separated-values;application/x-apkg;"
            "application/x-colpkg;", "MimeType: " + types)
    with tempfile.TemporaryDirectory() as db:
        os.makedirs(os.path.join(db, "packages"))
        with open(os.path.join(src, APP_ID + ".xml"), "rb") as f, \
                open(os.path.join(db, "packages", APP_ID + ".xml"), "wb") as out:
            out.write(f.read())
        rc, out = run(["update-mime-database", db])
        c.check(rc == 0, "update-mime-database: " + out)
        read = lambda name: open(os.path.join(db, name), encoding="utf-8").read().splitlines()
        c.check(any(line.endswith(":application/x-kvtml:*.kvtml") for line in read("globs2")),
                "*.kvtml is application/x-kvtml: %r" % read("globs2"))
        c.check(" kvtml application/x-kvtml" in read("XMLnamespaces"), "a <kvtml> root is application/x-kvtml")
        for kind, glob in (("application/x-apkg", "*.apkg"), ("application/x-colpkg", "*.colpkg")):
            c.check(any(line.endswith(":%s:%s" % (kind, glob)) for line in read("globs2")), "%s is %s" % (glob, kind))
        c.check(sorted(read("subclasses")) == ["application/x-apkg application/zip",
                                               "application/x-colpkg application/zip",
                                               "application/x-kvtml application/xml"],
                "KVTML is XML, a deck a zip: %r" % read("subclasses"))


def main():
    src, version = sys.argv[1], sys.argv[2]
    desktop = os.path.join(src, APP_ID + ".desktop")
    meta = os.path.join(src, APP_ID + ".metainfo.xml")
    c = Checks()

    # Warnings count as failures too: a hint today is an error in the next validator.
    rc, out = run(["desktop-file-validate", desktop])
    c.check(rc == 0 and out == "", "desktop-file-validate: " + out)
    rc, out = run(["appstreamcli", "validate", "--no-net", "--strict", meta])
    c.check(rc == 0, "appstreamcli validate: " + out)

    entry = desktop_entry(desktop)
    for key in ("Name", "Comment", "GenericName"):
        c.check(entry.get(key) and entry.get(key + "[de]"), "%s in English and German" % key)
    c.check(entry.get("Categories", "").split(";")[:2] == ["Education", "Languages"], "categories")
    c.check(entry.get("Icon") == APP_ID, "icon name is the id")
    c.check(entry.get("Exec", "").split()[0] == "wortquell", "the entry starts the launcher")
    check_open_with(c, src, entry)

    root = metainfo(meta)
    c.check(root.findtext("id") == APP_ID, "metainfo id")
    c.check(root.findtext("launchable[@type='desktop-id']") == APP_ID + ".desktop", "launchable")
    c.check(root.findtext("icon[@type='stock']") == APP_ID, "metainfo icon")
    c.check(root.findtext("provides/binary") == "wortquell", "provided binary")
    c.check(root.findtext("project_license") == "GPL-3.0-or-later", "project licence")
    c.check(root.find("summary[@{http://www.w3.org/XML/1998/namespace}lang='de']") is not None,
            "German summary")
    releases = [r.get("version") for r in root.findall("releases/release")]
    c.check(releases[:1] == [version], "newest release %s is the project version %s" % (releases[:1], version))

    # The kept icons are what the generator makes from the emblem's geometry.
    icons = os.path.join(src, "icons")
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, os.path.join(src, "make_icons.py"), fresh], check=True)
        for name in sorted(os.listdir(fresh)):
            kept = os.path.join(icons, name)
            same = os.path.exists(kept) and open(kept, "rb").read() == open(os.path.join(fresh, name), "rb").read()
            c.check(same, "%s is up to date (run packaging/make_icons.py)" % name)
    # The licence the metainfo names is the one the sources carry.
    with open(os.path.join(src, "..", "LICENSE"), encoding="utf-8") as f:
        head = f.read(200).split()
    c.check(head[:4] == ["GNU", "GENERAL", "PUBLIC", "LICENSE"] and head[4:6] == ["Version", "3,"],
            "LICENSE holds the GPL version 3: %r" % head[:6])
    for size in (16, 32, 64):
        c.check(png_size(os.path.join(icons, "%s-%d.png" % (APP_ID, size))) == (size, size), "%d px icon" % size)
    return c.finish()


if __name__ == "__main__":
    sys.exit(main())
