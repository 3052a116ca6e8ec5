#!/usr/bin/env python3
"""Runs a program in surroundings a parent may leave it, for
tests/process/faults.sh.

    python3 tests/process/surroundings.py MODE PROGRAM INPUT OUT ERR

The program's standard input gives the bytes of the file INPUT, what it
writes on standard output goes to the file OUT and standard error to ERR,
and this script exits with the program's status, 128 + N when signal N
ended it, or 124 when it was still running after a minute; its last line
on standard output reads "cpu N ms", the program's processor time, and
where the mode has the program wait, the line before it "waiting cpu N
ms", what of it the program used while it waited. MODE says how the
streams reach it:

  interrupted    stdout a socket with a send timeout, read 4 KiB every
                 10 ms, while the program is stopped and continued (as by
                 Ctrl-Z and fg) 40 times whenever it is blocked: a write so
                 interrupted returns EINTR, or writes only part
  slow-pipe-in   stdin a non-blocking pipe whose writer gives a few bytes
                 at a time, with pauses
  pty-in         stdin a non-blocking pseudo-terminal, a line typed at a
                 time, with pauses
  slow-pipe-out  stdout a non-blocking pipe, read 8 KiB every 2 ms
  interrupted-read
                 stdin a socket with a receive timeout, a line written at a
                 time, while the program is stopped and continued 40 times
                 whenever it is blocked: a read so interrupted returns EINTR
  no-descriptors stdin a non-blocking pipe that stays empty for 2 s from
                 the program's first output, then gets the first half of
                 INPUT and, a second later, the rest; once the program has
                 written its first output, its limit of open descriptors
                 (RLIMIT_NOFILE) is 0, under which poll(2) fails at once.
                 It waits for those 2 s: a wait that sleeps uses nothing
                 of the processor then, one that spins all it gets
  stderr-full    stdin INPUT as it is (a directory too), stdout a pipe read
                 to its end, stderr a pipe filled before the program starts
                 and read only once stdout has ended, or after 10 s: the
                 line before the last reads "stdout ended while stderr was
                 full" or "stdout still open 10 s on, stderr full"

Non-blocking is a flag of the open stream, which the program shares with
the parent that set it.
"""
import fcntl
import os
import pty
import resource
import select
import signal
import socket
import sys
import termios
import threading
import time

LIMIT = 60
# How long stderr-full waits for the end of standard output, which a quiet
# run reaches in a few ms.
HANG = 10


def nonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def drain(fd, out_path, pause, chunk):
    """Reads fd until its end into out_path, chunk bytes at a time with a
    pause before each read."""
    with open(out_path, "wb") as out:
        while True:
            time.sleep(pause)
            data = os.read(fd, chunk)
            if not data:
                break
            out.write(data)
    os.close(fd)


def feed(fd, data, pieces, pause):
    """Writes data to fd in pieces (a list of lengths, repeated), pausing
    after each; the writer's end of a pipe may be non-blocking too. Stops
    when the reader has gone."""
    at, i = 0, 0
    while at < len(data):
        n = pieces[i % len(pieces)]
        view = data[at:at + n]
        while view:
            try:
                view = view[os.write(fd, view):]
            except BlockingIOError:
                time.sleep(0.001)
            except BrokenPipeError:
                return
        at += n
        i += 1
        time.sleep(pause)


def blocked(pid):
    """True when the process sleeps in a system call (state S)."""
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0] == "S"


def cpu_ms(pid):
    """The processor time the process has used so far, in ms, to the
    system's clock tick."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 // os.sysconf("SC_CLK_TCK")


def fill(fd):
    """Fills the pipe fd writes to, until a write of one byte more would
    wait, and leaves fd blocking. Returns how many bytes it wrote."""
    os.set_blocking(fd, False)
    filled = 0
    for chunk in (4096, 1):
        try:
            while True:
                filled += os.write(fd, b"x" * chunk)
        except BlockingIOError:
            pass
    os.set_blocking(fd, True)
    return filled


def stop_and_continue(pid, times):
    """Stops and continues the process times times, each time once it
    sleeps, as Ctrl-Z and fg do."""
    stops = 0
    while stops < times:
        try:
            if not blocked(pid):
                time.sleep(0.0005)
                continue
            os.kill(pid, signal.SIGSTOP)
            time.sleep(0.002)
            os.kill(pid, signal.SIGCONT)
            stops += 1
            time.sleep(0.002)
        except (ProcessLookupError, FileNotFoundError, IndexError):
            return


def main():
    mode, program, input_path, out_path, err_path = sys.argv[1:6]
    data = b"" if os.path.isdir(input_path) else open(input_path, "rb").read()
    err = os.open(err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    threads = []
    waiting = []  # the processor time the program used while it waited

    def spawn(stdin, stdout, stderr=err):
        """Starts the program on the three descriptors and closes the first
        two here."""
        pid = os.posix_spawn(program, [program], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1),
                                           (os.POSIX_SPAWN_DUP2, stderr, 2)],
                             setsigdef=[signal.SIGPIPE])
        os.close(stdin)
        os.close(stdout)
        return pid

    def reading(stdin):
        """Starts the program on stdin, made non-blocking, writing OUT."""
        nonblocking(stdin)
        return spawn(stdin, os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644))

    def writing(stdout):
        """Starts the program reading INPUT, writing stdout."""
        return spawn(os.open(input_path, os.O_RDONLY), stdout)

    if mode == "interrupted":
        ours, theirs = socket.socketpair()
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4096)
        # A timeout that never runs out, but makes a blocked send that a
        # stop and continue interrupts return EINTR rather than go on.
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_SNDTIMEO, (100).to_bytes(8, "little") + (0).to_bytes(8, "little"))
        pid = writing(theirs.detach())
        threads.append(threading.Thread(target=drain, args=(os.dup(ours.fileno()), out_path, 0.01, 4096)))
        ours.close()
        # With its input a file, only a write can block the program.
        threads.append(threading.Thread(target=stop_and_continue, args=(pid, 40)))
    elif mode == "interrupted-read":
        ours, theirs = socket.socketpair()
        # As above, for a blocked receive.
        theirs.setsockopt(socket.SOL_SOCKET, socket.SO_RCVTIMEO, (100).to_bytes(8, "little") + (0).to_bytes(8, "little"))
        pid = spawn(theirs.detach(), os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644))
        w = ours.detach()

        def writer():
            lines = data.splitlines(keepends=True)
            feed(w, b"".join(lines), [len(line) for line in lines], 0.05)
            os.close(w)
        # With its output a file, only a read can block the program.
        threads.append(threading.Thread(target=writer))
        threads.append(threading.Thread(target=stop_and_continue, args=(pid, 40)))
    elif mode == "no-descriptors":
        r, w = os.pipe()
        pid = reading(r)

        def writer():
            # The program writes its first output before its first read, by
            # when it has opened all it opens.
            while os.path.getsize(out_path) == 0:
                time.sleep(0.001)
            resource.prlimit(pid, resource.RLIMIT_NOFILE, (0, resource.prlimit(pid, resource.RLIMIT_NOFILE)[1]))
            half = len(data) // 2
            before = cpu_ms(pid)
            time.sleep(2)
            waiting.append(cpu_ms(pid) - before)
            feed(w, data[:half], [half], 1)
            feed(w, data[half:], [len(data) - half], 0)
            os.close(w)
        threads.append(threading.Thread(target=writer))
    elif mode == "stderr-full":
        r, w = os.pipe()
        full_r, full_w = os.pipe()
        filled = fill(full_w)
        pid = spawn(os.open(input_path, os.O_RDONLY), w, full_w)
        os.close(full_w)

        def reader():
            out = open(out_path, "wb")
            deadline = time.monotonic() + HANG
            ended = False
            while time.monotonic() < deadline:
                if select.select([r], [], [], max(0, deadline - time.monotonic()))[0]:
                    got = os.read(r, 65536)
                    if not got:
                        ended = True
                        break
                    out.write(got)
            print("stdout ended while stderr was full" if ended else f"stdout still open {HANG} s on, stderr full")
            said = b""
            while got := os.read(full_r, 65536):
                said += got
            with open(err_path, "wb") as f:
                f.write(said[filled:])
            while got := os.read(r, 65536):
                out.write(got)
            out.close()
        threads.append(threading.Thread(target=reader))
    elif mode == "slow-pipe-in":
        r, w = os.pipe()
        pid = reading(r)

        def writer():
            feed(w, data, [1, 3, 2, 7], 0.002)
            os.close(w)
        threads.append(threading.Thread(target=writer))
    elif mode == "pty-in":
        master, slave = pty.openpty()
        attrs = termios.tcgetattr(slave)
        attrs[3] &= ~termios.ECHO  # nothing comes back to read on the master
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        pid = reading(slave)

        def typist():
            lines = data.splitlines(keepends=True)
            feed(master, b"".join(lines), [len(line) for line in lines], 0.02)
        threads.append(threading.Thread(target=typist, daemon=True))
    elif mode == "slow-pipe-out":
        r, w = os.pipe()
        nonblocking(w)
        pid = writing(w)
        threads.append(threading.Thread(target=drain, args=(r, out_path, 0.002, 8192)))
    else:
        sys.exit(f"surroundings.py: no mode {mode}")
    os.close(err)

    for t in threads:
        t.start()
    deadline = time.monotonic() + LIMIT
    while True:
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            break
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            sys.exit(124)
        time.sleep(0.01)
    for t in threads:
        if not t.daemon:
            t.join()
    for ms in waiting:
        print(f"waiting cpu {ms} ms")
    print(f"cpu {(usage.ru_utime + usage.ru_stime) * 1000:.0f} ms")
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))


if __name__ == "__main__":
    main()
