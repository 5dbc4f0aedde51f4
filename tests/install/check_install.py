#!/usr/bin/env python3
"""Installs a build tree into a temporary prefix and checks it as a desktop, a packager and a
user would: every file in its place and nothing else, the desktop entry, file type and AppStream
data valid, the file type recognised by the shared MIME database, and the installed program
working from there (its version, a self-decrypting bundle made from the installed template).

Usage: check_install.py BUILD_DIR
Every check runs; each failure is printed, and the status is 1 when any failed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

# Every file the install tree holds besides what the program loads from share/zel (which
# check_resources compares with the build tree's). Anything else (a test program, a benchmark,
# a fuzz target, the screenshots program) is a fault.
INSTALLED = [
    "bin/zel",
    "share/applications/zel.desktop",
    "share/mime/packages/zel.xml",
    "share/icons/hicolor/scalable/apps/zel.svg",
    "share/icons/hicolor/scalable/mimetypes/application-x-zel.svg",
    "share/metainfo/io.github.zel.Zel.metainfo.xml",
    "share/man/man1/zel.1.gz",
    "share/bash-completion/completions/zel",
    "share/doc/zel/copyright",
    "share/doc/zel/changelog.gz",
]

PASSWORD = "install check"

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def run(argv, env=None, cwd=None):
    """Runs a short command to its end, with no terminal; returns (status, stdout, stderr)."""
    done = subprocess.run(argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, start_new_session=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def content(path):
    with open(path, "rb") as file:
        return file.read()


def installed_files(prefix):
    found = []
    for folder, _, files in os.walk(prefix):
        for name in files:
            found.append(os.path.relpath(os.path.join(folder, name), prefix))
    return sorted(found)


def check_layout(prefix):
    for path in INSTALLED:
        if not os.path.isfile(os.path.join(prefix, path)):
            fail("not installed: " + path)
    for path in installed_files(prefix):
        if path not in INSTALLED and not path.startswith("share/zel/"):
            fail("installed but not part of the program: " + path)
    if not os.access(os.path.join(prefix, "bin/zel"), os.X_OK):
        fail("bin/zel is not executable")


def check_resources(build, prefix):
    """Whatever the program loads from the build tree's share/zel (the bundle template, help
    pages, icons) is installed, unchanged, where the installed program looks for it."""
    built = os.path.join(build, "share/zel")
    for path in installed_files(built):
        copy = os.path.join(prefix, "share/zel", path)
        if not os.path.isfile(copy):
            fail("share/zel/%s is in the build tree but not installed" % path)
        elif content(copy) != content(os.path.join(built, path)):
            fail("share/zel/%s differs from the build tree's" % path)


def check_documentation(source, prefix, zel, env, bundle):
    """The usages of zel and of a bundle's AppRun, the manual page and the help pages, as
    installed (the documentation's own checkers judge the installed copies)."""
    for program, name in [(zel, "zel"), (os.path.join(bundle, "AppRun"), "AppRun")]:
        status, out, err = run([program, "--help"], env=env)
        if status != 0 or not out.startswith("Usage: " + name):
            fail("%s --help: status %d, %r %s" % (name, status, out[:80], err))
    checks = [
        ["tests/resources/check_man.py", zel, os.path.join(prefix, "share/man/man1/zel.1.gz")],
        ["tests/resources/check_help.py", os.path.join(prefix, "share/zel/help")],
    ]
    for script, *arguments in checks:
        status, out, err = run([sys.executable, os.path.join(source, script)] + arguments)
        if status != 0:
            fail("%s on the install tree: %s%s" % (script, out, err))


def check_desktop_entry(prefix):
    # Hints are suggestions, not faults: Security is an additional category, and the entry
    # names Utility as its main one.
    status, out, err = run(["desktop-file-validate", "--no-hints",
                            os.path.join(prefix, "share/applications/zel.desktop")])
    if status != 0 or out or err:
        fail("desktop-file-validate: " + out + err)
    with open(os.path.join(prefix, "share/applications/zel.desktop")) as entry:
        lines = entry.read().splitlines()
    for wanted in ["Exec=zel %F", "Icon=zel", "MimeType=application/x-zel;", "Terminal=false",
                   "Categories=Utility;Security;"]:
        if wanted not in lines:
            fail("zel.desktop lacks " + wanted)


def check_file_type(prefix, work, container):
    """The MIME package is valid and, once compiled, names application/x-zel by glob (any case)
    and by the container's first bytes; a file without them and a foreign name is not one."""
    package = os.path.join(prefix, "share/mime/packages/zel.xml")
    status, out, err = run(["xmllint", "--noout", package])
    if status != 0 or out or err:
        fail("xmllint zel.xml: " + out + err)
    env = dict(os.environ, XDG_DATA_DIRS=os.path.join(prefix, "share"),
               XDG_DATA_HOME=os.path.join(work, "empty-data"))
    status, out, err = run(["update-mime-database", os.path.join(prefix, "share/mime")], env=env)
    if status != 0 or err:
        fail("update-mime-database: " + out + err)
    samples = os.path.join(work, "samples")
    os.makedirs(samples)
    os.makedirs(env["XDG_DATA_HOME"])
    cases = [
        ("a.zel", b"not a container inside", True),
        ("b.CRY", b"", True),
        ("noext", content(container), True),
        ("plain", b"just some words\n", False),
        ("half", content(container)[:5], False),
    ]
    for name, data, is_container in cases:
        with open(os.path.join(samples, name), "wb") as sample:
            sample.write(data)
        status, out, err = run(["mimetype", "--brief", name], env=env, cwd=samples)
        named = out.strip()
        if status != 0 or (named == "application/x-zel") != is_container:
            fail("mimetype %s: %r (status %d) %s" % (name, named, status, err))


def check_appstream(prefix):
    status, out, err = run(["appstreamcli", "validate", "--no-net", os.path.join(
        prefix, "share/metainfo/io.github.zel.Zel.metainfo.xml")])
    said = [line for line in (out + err).splitlines() if line[:2] in ("E:", "W:", "I:")]
    if status != 0 or said:
        fail("appstreamcli validate: " + out + err)


def zel_env(work):
    env = dict(os.environ, ZEL_UI="terminal", ZEL_PASSWORD=PASSWORD)
    for name in ["XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                 "ZEL_TMPDIR"]:
        env[name] = os.path.join(work, "zel-" + name.lower())
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    for name in ["DISPLAY", "WAYLAND_DISPLAY"]:
        env.pop(name, None)
    return env


def check_version(zel, env):
    status, out, err = run([zel, "-version"], env=env)
    if status != 0 or out != "2.16\n":
        fail("zel -version: status %d, %r %s" % (status, out, err))


def item_folder(work, name):
    """A folder holding the file a.txt to encrypt."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    with open(os.path.join(folder, "a.txt"), "w") as item:
        item.write("alpha\n")
    return folder


def encrypt(zel, env, cwd, words):
    status, out, err = run([zel, "-encrypt", "a.txt"] + words, env=env, cwd=cwd)
    return status, out.strip(), err


def make_container(zel, env, work):
    folder = item_folder(work, "plain")
    status, out, err = encrypt(zel, env, folder, ["-destination", "box"])
    if status != 0:
        fail("zel -encrypt from the install tree: status %d, %r %s" % (status, out, err))
        return None
    return os.path.join(folder, "box.zel")


def check_self_decrypt(prefix, zel, env, work):
    """A bundle made by the installed program carries the installed template's AppRun and a
    container that decrypts; without the installed template the run fails as it should, which
    shows the template came from the install tree and nowhere else."""
    folder = item_folder(work, "bundle")
    status, out, err = encrypt(zel, env, folder, ["-selfdecrypt", "-destination", "box"])
    app = os.path.join(folder, "box.app")
    if status != 0 or out != "Encryption finished successfully.":
        fail("zel -selfdecrypt from the install tree: status %d, %r %s" % (status, out, err))
        return None
    if not os.access(os.path.join(app, "AppRun"), os.X_OK):
        fail("the bundle has no runnable AppRun")
    container = os.path.join(app, "Contents/Resources/target.zel")
    restored = os.path.join(folder, "restored")
    status, out, err = run([zel, "-decrypt", container, "-quiet", "-destination", restored],
                           env=env)
    restored_file = os.path.join(restored, "a.txt")
    if status != 0 or not os.path.isfile(restored_file) or content(restored_file) != b"alpha\n":
        fail("the bundle's container does not decrypt: status %d, %r %s" % (status, out, err))

    template = os.path.join(prefix, "share/zel/resources/zip/template.zip")
    os.rename(template, template + ".away")
    status, out, err = encrypt(zel, env, folder, ["-selfdecrypt", "-destination", "other"])
    os.rename(template + ".away", template)
    if status != 1 or "Could not create self unpacking file." not in out:
        fail("without its template the installed zel said: status %d, %r" % (status, out))
    return app


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="zel-install-")
    try:
        prefix = os.path.join(work, "prefix")
        status, out, err = run(["cmake", "--install", build, "--prefix", prefix])
        if status != 0:
            fail("cmake --install: " + out + err)
            return 1
        zel = os.path.join(prefix, "bin/zel")
        env = zel_env(work)
        check_layout(prefix)
        check_resources(build, prefix)
        check_desktop_entry(prefix)
        check_appstream(prefix)
        check_version(zel, env)
        bundle = check_self_decrypt(prefix, zel, env, work)
        if bundle is not None:
            source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
            check_documentation(source, prefix, zel, env, bundle)
        container = make_container(zel, env, work)
        if container is not None:
            check_file_type(prefix, work, container)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
