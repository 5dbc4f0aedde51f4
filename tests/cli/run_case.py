#!/usr/bin/env python3
"""Runs one command-line case file against the built zel.

A case is a list of lines, read top to bottom. TEXT may hold the escapes \\n, \\r, \\t, \\xNN
(a character below 0x80) and \\\\ (a backslash); so may the PATH of file
and dir.
    # text                 a comment
    env NAME VALUE         sets an environment variable for the following runs
    setting SECTION KEY V  stores a user setting before the following runs
    file PATH TEXT         creates a file (and its folders) holding TEXT
    dir PATH               creates a folder with its parents
    link PATH TARGET       creates a symbolic link
    fifo PATH              creates a named pipe
    chmod MODE PATH        sets the mode (octal) of a file or folder
    unprivileged           ends the case as skipped when run as root (a refusal needs a user)
    remove PATH            removes a file
    tree PATH N SIZE       creates N files of SIZE random bytes in nested folders below PATH
    sparse PATH SIZE       creates a file of SIZE zero bytes that takes no disk space
    zel WORD...            runs zel with the words (split as a POSIX shell would)
    run PATH WORD...       runs the program PATH of the work folder (a bundle's AppRun) as zel
    zel-pty WORD...        runs zel on a pseudo-terminal of its own, for expect and send
    zel-bg WORD...         starts zel as "zel" does (no terminal) and goes on while it runs
    core-dumps-on          the following runs start with core dumps allowed (soft = hard limit)
    expect TEXT            the pseudo-terminal shows TEXT (waits up to 60 s)
    send TEXT              types TEXT on the pseudo-terminal ($WORK: the work folder, $NAME: a
                           variable of the runs' environment)
    interrupt              presses Ctrl-C on the pseudo-terminal
    kill                   kills the pseudo-terminal run outright (SIGKILL); it must still run
    appears GLOB           waits (up to 60 s) until a path matches GLOB, reading the terminal
    gone GLOB              no path matches GLOB
    tmp-elsewhere          ZEL_TMPDIR becomes a fresh folder on another file system than the
                           work folder (/dev/shm); the case is skipped when there is none
    signal NAME            sends the running zel the signal NAME (TERM, HUP, KILL, ...)
    wait-tmp               waits until something appears in ZEL_TMPDIR (up to 60 s)
    wait-entry FOLDER      waits until something appears in FOLDER (up to 60 s)
    wait-child NAME        waits until the running zel has a descendant process NAME (up to
                           60 s) and remembers it
    child-env-lacks NAME   the remembered process's environment has no variable NAME
    child-gone             waits until the remembered process has ended (up to 60 s)
    limit NAME... VALUE    the running zel's /proc limits row NAME... has soft and hard VALUE
    end                    waits for the running zel to end
    status N               the last run exited with N
    stdout TEXT            the last run printed exactly TEXT and a line end on standard output
    stdout-empty           the last run printed nothing on standard output
    stdout-has TEXT        the last run's standard output contains TEXT
    stdout-of COMMAND      ... printed what the shell COMMAND prints, run in the work folder
    stderr-has TEXT        the last run's standard error (or terminal output) contains TEXT
    output-lacks TEXT      neither the last run's output nor its terminal shows TEXT
    once TEXT              the last run's output and terminal show TEXT exactly once
    exists PATH / missing PATH
    same PATH PATH         two trees are identical: contents, links and empty folders
    lists ZIP NAME...      the zip archive holds exactly the entries NAME... (any order)
    empty PATH             the folder is empty
    holds PATH NAME...     the folder holds exactly the entries NAME... (any order)
    no-files PATH          nothing but folders below PATH: no file, hidden or not, no link
    tmp-empty              the private temporary folder (ZEL_TMPDIR) is empty
    tmp-lacks NAME         no file below ZEL_TMPDIR is called NAME
    setting-is SECTION KEY V   the user setting holds V
    remember-setting SECTION KEY / setting-unchanged SECTION KEY
    smtp-server            starts the SMTP test server (stopped when the case ends), storing
                           what it accepts as mailbox/message1.eml, ...; the settings point
                           the email at it, with no direct delivery
    path-first DIR         DIR (in the work folder) goes first on PATH for the following runs
    mail-body FILE TEXT    the message in FILE has the plain-text body TEXT
    mail-attachment FILE NAME PATH   the message in FILE has one attachment, called NAME; it is
                           saved as PATH
GLOB is relative to the work folder and may name a variable of the runs' environment as $NAME.
Each case runs in a fresh folder with its own settings, data and temporary folders, with no
terminal and no display, in a session of its own.
"""
import atexit
import ctypes
import glob
import os
import pty
import shutil
import random
import resource
import re
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET


def fail(case, line_no, message):
    print(f"{case}:{line_no}: {message}", file=sys.stderr)
    sys.exit(1)


ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}


def unescape(text):
    return re.sub(r"\\(x[0-7][0-9a-fA-F]|[nrt\\])",
                  lambda m: ESCAPES.get(m[1]) or chr(int(m[1][1:], 16)), text)


def private_env(root):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "ZEL_PASSWORD")}
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "ZEL_TMPDIR"):
        env[name] = os.path.join(root, name.lower())
        os.makedirs(env[name])
    env["ZEL_UI"] = "terminal"
    return env


def preferences_path(env):
    return os.path.join(env["XDG_CONFIG_HOME"], "zel", "preferences.xml")


def read_settings(env):
    try:
        text = open(preferences_path(env), encoding="utf-8").read()
    except FileNotFoundError:
        return {}
    root = ET.fromstring("<all>" + text + "</all>")
    return {(s.tag, k.tag): k.get("value") for s in root for k in s}


def write_setting(env, section, key, value):
    settings = read_settings(env)
    settings[(section, key)] = value
    sections = {}
    for (s, k), v in settings.items():
        sections.setdefault(s, []).append((k, v))
    os.makedirs(os.path.dirname(preferences_path(env)), exist_ok=True)
    with open(preferences_path(env), "w", encoding="utf-8") as f:
        for s, keys in sections.items():
            f.write(f"<{s}>\n")
            for k, v in keys:
                f.write(f'\t<{k} value="{v}"/>\n')
            f.write(f"</{s}>\n")


def make_tree(path, count, size):
    rng = random.Random(count * 7919 + size)
    for i in range(count):
        folder = os.path.join(path, f"d{i % 10}", f"e{i % 7}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"f{i}.bin"), "wb") as f:
            f.write(rng.randbytes(size))


def tree_listing(top):
    """Every entry below top: kind, and the content or link target."""
    entries = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top)
            if os.path.islink(path):
                entries[rel] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                entries[rel] = ("dir", None)
            else:
                entries[rel] = ("file", open(path, "rb").read())
    return entries


def expand(env, pattern):
    return re.sub(r"\$(\w+)", lambda m: env[m.group(1)], pattern)


def tmp_elsewhere(env, work):
    """A fresh ZEL_TMPDIR on another file system than work, or None."""
    if not os.path.isdir("/dev/shm") or os.stat("/dev/shm").st_dev == os.stat(work).st_dev:
        return None
    folder = tempfile.mkdtemp(prefix="zelcase-", dir="/dev/shm")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    env["ZEL_TMPDIR"] = folder
    return folder


def start_smtp_server(env, work):
    """The SMTP test server of the email tests, on a port the system picks."""
    peer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "email", "peers",
                        "smtp_server.py")
    mailbox = os.path.join(work, "mailbox")
    os.makedirs(mailbox, exist_ok=True)
    server = subprocess.Popen(["/usr/bin/python3", peer, "--store", mailbox],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True,
                              start_new_session=True)

    def stop():
        try:
            os.killpg(server.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        server.wait()

    atexit.register(stop)
    port = server.stdout.readline().strip()
    write_setting(env, "Email", "MailSMTPHost", "127.0.0.1:" + port)
    write_setting(env, "Email", "UseSMTPHost", "1")
    write_setting(env, "Email", "SendDirect", "0")
    write_setting(env, "Email", "DefaultsSet", "1")
    return port


def mail_parts(path):
    """The body text and the attachments (name, bytes) of a stored message."""
    import email
    import email.policy
    with open(path, "rb") as f:
        message = email.message_from_binary_file(f, policy=email.policy.default)
    body = message.get_body(preferencelist=("plain",))
    attachments = [(part.get_filename(), part.get_payload(decode=True))
                   for part in message.iter_attachments()]
    return (body.get_content() if body else None), attachments


class Run:
    def __init__(self, returncode, stdout, stderr):
        self.returncode, self.stdout, self.stderr = returncode, stdout, stderr


class BackgroundRun:
    """zel without a terminal, in a session of its own, while the case goes on."""

    def __init__(self, argv, cwd, env, prepare):
        # Files, not pipes: nobody reads while it runs, and a full pipe would stall it.
        self.out, self.err = tempfile.TemporaryFile("w+"), tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.out, stderr=self.err,
                                        start_new_session=True, preexec_fn=prepare)
        self.pid = self.process.pid

    def pump(self, timeout):
        return False

    def end(self):
        try:
            self.process.wait(timeout=120)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.out.seek(0)
        self.err.seek(0)
        return Run(self.process.returncode, self.out.read(), self.err.read())


class FolderWatch:
    """Kernel notice (inotify) of names made, moved or removed anywhere below some folders."""

    EVENTS = 0x100 | 0x200 | 0x40 | 0x80  # IN_CREATE, IN_DELETE, IN_MOVED_FROM, IN_MOVED_TO

    def __init__(self, roots):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        self.roots = [root for root in roots if os.path.isdir(root)]
        self.add_folders()

    def add_folders(self):
        """Watches every folder below the roots; adding one watched already changes nothing."""
        for root in self.roots:
            for folder, _, _ in os.walk(root):
                self.libc.inotify_add_watch(self.fd, folder.encode(), self.EVENTS)

    def fileno(self):
        return self.fd

    def take(self):
        try:
            while os.read(self.fd, 65536):
                pass
        except BlockingIOError:
            pass
        self.add_folders()

    def close(self):
        os.close(self.fd)


def existing_folder_of(pattern):
    """The deepest folder that exists above the first wildcard of a glob pattern."""
    folder = os.path.dirname(re.split(r"[*?\[]", pattern, maxsplit=1)[0] + "x")
    while folder and not os.path.isdir(folder):
        folder = os.path.dirname(folder)
    return folder or "/"


def process_handle(pid):
    """A descriptor that becomes readable when the process ends; None when it has ended."""
    try:
        return os.pidfd_open(pid)
    except ProcessLookupError:
        return None


def wait_until(session, condition, folders=(), pid=None, seconds=60):
    """Waits for an event, not for a time: the condition is looked at again whenever the kernel
    reports a name made or removed below folders, the end of process pid, output on the run's
    terminal, or (when not waiting on pid) the end of the run, after which nothing more can come.
    The bound in seconds is for a broken program only."""
    watch = FolderWatch(folders)
    sources = [watch]
    ended = process_handle(pid) if pid else None
    # Waiting on another process, the run's own end says nothing: it may go first (kill -9).
    run_ended = process_handle(session.pid) if session and not pid else None
    sources += [fd for fd in (ended, run_ended) if fd is not None]
    terminal = getattr(session, "fd", None)
    if terminal is not None:
        sources.append(terminal)
    deadline = time.time() + seconds
    try:
        while not condition():
            if pid and ended is None:
                return condition()
            left = deadline - time.time()
            ready = select.select(sources, [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                return False
            if watch in ready:
                watch.take()
            if terminal in ready and not session.pump(0):
                sources.remove(terminal)
            if run_ended in ready:
                sources.remove(run_ended)
                while terminal is not None and session.pump(0):
                    pass
                return condition()
            if ended in ready:
                return condition()
        return True
    finally:
        watch.close()
        for fd in (ended, run_ended):
            if fd is not None:
                os.close(fd)


def process_ended(pid):
    """Gone, or a zombie: no longer running either way."""
    try:
        stat = open(f"/proc/{pid}/stat").read()
    except OSError:
        return True
    return stat[stat.rfind(")") + 2] == "Z"


def descendant_named(pid, name):
    """A live process below pid whose command name is name, or None."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = open(f"/proc/{entry}/stat").read()
        except OSError:
            continue
        close = stat.rfind(")")
        comm = stat[stat.find("(") + 1:close]
        fields = stat[close + 2:].split()
        children.setdefault(int(fields[1]), []).append((int(entry), comm, fields[0]))
    todo = [pid]
    while todo:
        for child, comm, state in children.get(todo.pop(), []):
            if comm == name and state != "Z":
                return child
            todo.append(child)
    return None


def limit_row(pid, name):
    """The soft and hard values of one row of /proc/PID/limits."""
    for line in open(f"/proc/{pid}/limits"):
        if line.startswith(name + " "):
            return line[len(name):].split()[:2]
    return None


def files_named(top, name):
    return [os.path.join(folder, name) for folder, dirs, files in os.walk(top)
            if name in files or name in dirs]


class PtyRun:
    """zel on a pseudo-terminal of its own: the terminal is its controlling terminal."""

    def __init__(self, argv, cwd, env, prepare):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            prepare()
            os.execve(argv[0], argv, env)
        self.seen = ""
        self.matched = 0
        self.returncode = None

    def pump(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 4096)
        except OSError:
            return False
        if not data:
            return False
        self.seen += data.decode("utf-8", "replace")
        return True

    def expect(self, text):
        """Waits for text shown after what the last expect matched, as a user reads on: an
        answer is never sent on the strength of an earlier prompt of the same words."""
        deadline = time.time() + 60
        while text not in self.seen[self.matched:] and time.time() < deadline:
            if not self.pump(0.2) and self.finished():
                break
        at = self.seen.find(text, self.matched)
        if at < 0:
            return False
        self.matched = at + len(text)
        return True

    def finished(self):
        if self.returncode is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode is not None

    def kill(self):
        running = not self.finished()
        if running:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.returncode = -9
        return running

    def end(self):
        deadline = time.time() + 120
        while not self.finished() and time.time() < deadline:
            self.pump(0.2)
        while self.pump(0.05):
            pass
        os.close(self.fd)
        if self.returncode is None:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
            self.returncode = -9
        return Run(self.returncode, "", self.seen)


def main():
    zel, case = sys.argv[1], sys.argv[2]
    last = None
    session = None
    remembered = {}
    remembered_child = None
    prepare = lambda: None
    with tempfile.TemporaryDirectory() as root:
        work = os.path.join(root, "work")
        os.makedirs(work)
        env = private_env(root)
        at = lambda p: os.path.join(work, p)
        with open(case, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for no, line in enumerate(lines, 1):
            if not line.strip() or line.startswith("#"):
                continue
            verb, _, rest = line.partition(" ")
            args = rest.split(" ")
            if verb in ("zel", "run"):
                command = shlex.split(rest)
                command = [zel] + command if verb == "zel" else [at(command[0])] + command[1:]
                last = subprocess.run(command, cwd=work, env=env,
                                      stdin=subprocess.DEVNULL, capture_output=True,
                                      text=True, start_new_session=True, timeout=120)
            elif verb == "zel-pty":
                session = PtyRun([zel] + shlex.split(rest), work, env, prepare)
            elif verb == "zel-bg":
                session = BackgroundRun([zel] + shlex.split(rest), work, env, prepare)
            elif verb == "core-dumps-on":
                def prepare():
                    hard = resource.getrlimit(resource.RLIMIT_CORE)[1]
                    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))
            elif verb == "expect":
                if not session.expect(unescape(rest)):
                    fail(case, no, f"terminal never showed {rest!r}; it showed {session.seen!r}")
            elif verb == "send":
                typed = expand(dict(env, WORK=work), rest)
                os.write(session.fd, unescape(typed).encode())
            elif verb == "interrupt":
                os.write(session.fd, b"\x03")
            elif verb == "kill":
                if not session.kill():
                    fail(case, no, "the run had already ended")
                session.end()
                session = None
            elif verb == "appears":
                pattern = at(expand(env, rest))
                if not wait_until(session, lambda: glob.glob(pattern),
                                  [existing_folder_of(pattern)]):
                    fail(case, no, f"nothing matching {rest} appeared")
            elif verb == "gone":
                if glob.glob(at(expand(env, rest))):
                    fail(case, no, f"left behind: {glob.glob(at(expand(env, rest)))}")
            elif verb == "tmp-elsewhere":
                if tmp_elsewhere(env, work) is None:
                    print(f"{os.path.basename(case)}: skipped, no second file system")
                    sys.exit(77)
            elif verb == "signal":
                os.kill(session.pid, getattr(signal, "SIG" + rest))
            elif verb == "wait-tmp":
                if not wait_until(session, lambda: os.listdir(env["ZEL_TMPDIR"]),
                                  [env["ZEL_TMPDIR"]]):
                    fail(case, no, "nothing appeared in the temporary folder")
            elif verb == "wait-entry":
                if not wait_until(session, lambda: os.listdir(at(rest)), [at(rest)]):
                    fail(case, no, f"nothing appeared in {rest}")
            elif verb == "wait-child":
                found = []
                # The tool announces itself by the files it makes in the temporary folder.
                if not wait_until(session, lambda: found.append(
                        descendant_named(session.pid, rest)) or found[-1],
                                  [env["ZEL_TMPDIR"]]):
                    fail(case, no, f"zel never ran {rest}")
                remembered_child = found[-1]
            elif verb == "child-env-lacks":
                try:
                    names = [v.split(b"=")[0].decode() for v in
                             open(f"/proc/{remembered_child}/environ", "rb").read().split(b"\0")]
                except OSError as error:
                    fail(case, no, f"environment unreadable: {error}")
                if rest in names:
                    fail(case, no, f"the child's environment holds {rest}")
            elif verb == "child-gone":
                if not wait_until(session, lambda: process_ended(remembered_child),
                                  pid=remembered_child):
                    fail(case, no, f"process {remembered_child} still runs")
            elif verb == "limit":
                name, _, value = rest.rpartition(" ")
                row = limit_row(session.pid, name)
                if row != [value, value]:
                    fail(case, no, f"limit {name!r} is {row}")
            elif verb == "end":
                last, session = session.end(), None
            elif verb == "env":
                env[args[0]] = unescape(rest.partition(" ")[2])
            elif verb == "setting":
                write_setting(env, args[0], args[1], " ".join(args[2:]))
            elif verb == "file":
                path, _, text = rest.partition(" ")
                path = unescape(path)
                os.makedirs(os.path.dirname(at(path)), exist_ok=True)
                with open(at(path), "w", newline="") as f:
                    f.write(unescape(text))
            elif verb == "dir":
                os.makedirs(at(unescape(rest)), exist_ok=True)
            elif verb == "link":
                os.symlink(args[1], at(args[0]))
            elif verb == "fifo":
                os.mkfifo(at(rest))
            elif verb == "chmod":
                os.chmod(at(args[1]), int(args[0], 8))
            elif verb == "unprivileged":
                if os.geteuid() == 0:
                    print(f"{os.path.basename(case)}: skipped (root is refused nothing)")
                    sys.exit(77)
            elif verb == "remove":
                os.unlink(at(rest))
            elif verb == "tmp-empty":
                if os.listdir(env["ZEL_TMPDIR"]):
                    fail(case, no, f"left behind: {os.listdir(env['ZEL_TMPDIR'])}")
            elif verb == "tmp-lacks":
                if files_named(env["ZEL_TMPDIR"], rest):
                    fail(case, no, f"left behind: {files_named(env['ZEL_TMPDIR'], rest)}")
            elif verb == "tree":
                make_tree(at(args[0]), int(args[1]), int(args[2]))
            elif verb == "sparse":
                with open(at(args[0]), "wb") as f:
                    f.truncate(int(args[1]))
            elif verb == "exists":
                if not os.path.lexists(at(rest)):
                    fail(case, no, f"{rest} does not exist")
            elif verb == "missing":
                if os.path.lexists(at(rest)):
                    fail(case, no, f"{rest} exists")
            elif verb == "empty":
                if os.listdir(at(rest)):
                    fail(case, no, f"{rest} holds {os.listdir(at(rest))}")
            elif verb == "holds":
                if sorted(os.listdir(at(args[0]))) != sorted(args[1:]):
                    fail(case, no, f"{args[0]} holds {os.listdir(at(args[0]))}")
            elif verb == "no-files":
                found = [os.path.join(d, f) for d, _, files in os.walk(at(rest)) for f in files]
                if found:
                    fail(case, no, f"left behind: {found}")
            elif verb == "same":
                a, b = tree_listing(at(args[0])), tree_listing(at(args[1]))
                if a != b:
                    fail(case, no, f"trees differ: {sorted(set(a.items()) ^ set(b.items()))}")
            elif verb == "lists":
                names = subprocess.run(["unzip", "-Z1", at(args[0])], capture_output=True,
                                       text=True).stdout.split()
                if sorted(names) != sorted(args[1:]):
                    fail(case, no, f"archive lists {names}")
            elif verb == "smtp-server":
                start_smtp_server(env, work)
            elif verb == "path-first":
                env["PATH"] = at(rest) + os.pathsep + env.get("PATH", "")
            elif verb == "mail-body":
                path, _, text = rest.partition(" ")
                body = mail_parts(at(path))[0]
                if body is None or body.rstrip("\r\n") != unescape(text):
                    fail(case, no, f"{path} has the body {body!r}")
            elif verb == "mail-attachment":
                attachments = mail_parts(at(args[0]))[1]
                if [name for name, _ in attachments] != [args[1]]:
                    fail(case, no, f"{args[0]} has the attachments {attachments!r}")
                with open(at(args[2]), "wb") as f:
                    f.write(attachments[0][1])
            elif verb == "setting-is":
                value = read_settings(env).get((args[0], args[1]))
                if value != " ".join(args[2:]):
                    fail(case, no, f"setting {args[0]}/{args[1]} is {value!r}")
            elif verb == "remember-setting":
                remembered[(args[0], args[1])] = read_settings(env).get((args[0], args[1]))
            elif verb == "setting-unchanged":
                value = read_settings(env).get((args[0], args[1]))
                if value is None or value != remembered.get((args[0], args[1])):
                    fail(case, no, f"setting {args[0]}/{args[1]} is now {value!r}")
            elif last is None:
                fail(case, no, f"'{verb}' before any run")
            elif verb == "status":
                if last.returncode != int(rest):
                    fail(case, no, f"exit status {last.returncode}, expected {rest}\n"
                                   f"stdout: {last.stdout!r}\nstderr: {last.stderr!r}")
            elif verb == "stdout":
                if last.stdout != unescape(rest) + "\n":
                    fail(case, no, f"stdout {last.stdout!r}, expected {rest + chr(10)!r}")
            elif verb == "stdout-has":
                if unescape(rest) not in last.stdout:
                    fail(case, no, f"stdout {last.stdout!r} lacks {rest!r}")
            elif verb == "stdout-empty":
                if last.stdout:
                    fail(case, no, f"stdout {last.stdout!r}, expected nothing")
            elif verb == "stdout-of":
                want = subprocess.run(rest, shell=True, cwd=work, capture_output=True,
                                      text=True).stdout
                if last.stdout != want:
                    fail(case, no, f"stdout {last.stdout!r}, expected {want!r}")
            elif verb == "stderr-has":
                if unescape(rest) not in last.stderr:
                    fail(case, no, f"stderr {last.stderr!r} lacks {rest!r}")
            elif verb == "output-lacks":
                if unescape(rest) in last.stdout or unescape(rest) in last.stderr:
                    fail(case, no, f"output shows {rest!r}")
            elif verb == "once":
                seen = (last.stdout + last.stderr).count(unescape(rest))
                if seen != 1:
                    fail(case, no, f"{rest!r} shown {seen} times: {last.stdout + last.stderr!r}")
            else:
                fail(case, no, f"unknown directive '{verb}'")
        if session is not None:
            session.end()
    print(f"{os.path.basename(case)}: passed")


if __name__ == "__main__":
    main()
