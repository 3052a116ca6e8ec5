#!/usr/bin/env python3
"""What a user pays for nianli as a whole process, against yardsticks.

    python3 bench/compare.py [--strict] NIANLI NOTHING STATIC WORKDIR

NIANLI is the program, NOTHING a program that does nothing, linked as it is
(the cost of starting any process so linked here), STATIC the same program
linked statically, C library included (against it, the start of NIANLI
costs what the shared C library costs), WORKDIR a folder for the generated
inputs and outputs. bench/compare.sh builds all three and calls this. It
prints a table of figures and ratios, each with its target; with --strict it
exits 1 when a target is missed (timings are noisy: the default run only
reports).

Every program runs with one fixed, small environment, whatever the caller's:
the start of a process copies its environment, so the yardstick's cost, and
with it every ratio to it, would change with the caller's.

Every figure is the median of several runs, and the runs of the commands
being compared alternate (A B A B ...), so that a load coming and going on a
shared machine falls on both sides alike. Each run is timed from the start of
its first process to the end of its last, the processes started directly
(posix_spawn), without a shell whose own start would blur a millisecond.

Peak memory is the program's high-water mark of resident memory (VmHWM),
read while it waits at the menu after the last command, before it is told
to leave. (The resource usage a process started from here reports would
count this script's own memory, which the process shared until its exec.)
It runs under setarch -R, without address space randomisation, where that
works: the pages of the shared C library that a process has resident depend
on where its mappings fall, by some 150 KiB from run to run.

Page faults are the minor faults the process's resource usage counts;
instructions are counted by valgrind's callgrind, the same for the same
program and input however loaded the machine (left out without valgrind).
Sizes are of stripped copies of the programs, made with strip(1).

Runs per comparison can be set with NIANLI_BENCH_ROUNDS (a factor, 1 by
default; 0.2 for a quick look).
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import threading
import time

ROUNDS = float(os.environ.get("NIANLI_BENCH_ROUNDS", "1"))
ENVIRONMENT = {"PATH": "/usr/bin:/bin"}
INT_MAX, INT_MIN = 2147483647, -2147483648
BATCH = 20000


def raw_text(name):
    """The program's text NAME, every character it writes, as tests/lib/texts.sh
    gives it from tests/harness/texts.txt."""
    texts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lib", "texts.sh")
    return subprocess.run(["bash", "-c", 'source "$1" && raw_text "$2"', "texts", texts, name],
                          capture_output=True, text=True, check=True).stdout


def rounds(n):
    return max(3, int(n * ROUNDS))


def run(stages, stdin=None, data=None):
    """Runs stages (argument lists) as a pipeline, the first reading the file
    stdin, or the bytes data through a pipe, or nothing; the last writes to
    /dev/null. Returns the seconds it took and each stage's rusage."""
    null_in = os.open(os.devnull, os.O_RDONLY)
    null_out = os.open(os.devnull, os.O_WRONLY)
    if data is not None:
        # A pipe holds 64 KiB: the bytes are in it before the program starts,
        # as printf's are before the program reads them.
        assert len(data) < 65536
        first, w = os.pipe()
        os.write(w, data)
        os.close(w)
    elif stdin is not None:
        first = os.open(stdin, os.O_RDONLY)
    else:
        first = os.dup(null_in)
    start = time.perf_counter()
    pids, src = [], first
    for i, argv in enumerate(stages):
        if i + 1 < len(stages):
            r, dst = os.pipe()
        else:
            r, dst = None, os.dup(null_out)
        pids.append(os.posix_spawnp(argv[0], argv, ENVIRONMENT,
                                    file_actions=[(os.POSIX_SPAWN_DUP2, src, 0),
                                                  (os.POSIX_SPAWN_DUP2, dst, 1)]))
        os.close(src)
        os.close(dst)
        src = r
    usage = []
    for pid, argv in zip(pids, stages):
        _, status, ru = os.wait4(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"compare.py: {' '.join(argv)} failed ({status})")
        usage.append(ru)
    elapsed = time.perf_counter() - start
    os.close(null_in)
    os.close(null_out)
    return elapsed, usage


def race(cases, n):
    """Runs each case n times, the cases taking turns, after one warm-up run
    each. Returns the median seconds of each."""
    times = [[] for _ in cases]
    for r in range(n + 1):
        for i in range(len(cases)):
            k = (i + r) % len(cases)  # whose turn comes first changes too
            t, _ = run(**cases[k])
            if r:
                times[k].append(t)
    return [statistics.median(t) for t in times]


def ms(s):
    return f"{s * 1e3:.2f} ms" if s < 1 else f"{s:.2f} s"


def instructions(argv, stdin_bytes):
    """The instructions argv runs on stdin_bytes, as callgrind counts them,
    or None without valgrind."""
    if not shutil.which("valgrind"):
        return None
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + argv,
                         input=stdin_bytes, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True,
                         env=ENVIRONMENT)
    line = next(l for l in out.stderr.decode().splitlines() if "Collected :" in l)
    return int(line.split(":")[1])


def main():
    args = sys.argv[1:]
    strict = args[:1] == ["--strict"]
    if strict:
        args = args[1:]
    if len(args) != 4:
        sys.exit("usage: compare.py [--strict] NIANLI NOTHING STATIC WORKDIR")
    nianli, nothing, static = (os.path.abspath(a) for a in args[:3])
    work = args[3]
    os.makedirs(work, exist_ok=True)
    cat = shutil.which("cat")

    # The batch: year calendars of random years, the same ones every time.
    rng = random.Random(20190101)
    years = [rng.randint(1, 9999) for _ in range(10 * BATCH)]
    batch_in = os.path.join(work, "batch.in")
    batch_out = os.path.join(work, "batch.out")
    big_in = os.path.join(work, "batch10.in")  # ten times as long, for the memory alone
    with open(batch_in, "w") as f:
        f.write("".join(f"1 {y}\n" for y in years[:BATCH]) + "5\n")
    with open(big_in, "w") as f:
        f.write("".join(f"1 {y}\n" for y in years) + "5\n")
    # cat pipes the very bytes the program writes for the batch.
    with open(batch_in, "rb") as i, open(batch_out, "wb") as o:
        pid = os.posix_spawn(nianli, [nianli], ENVIRONMENT,
                             file_actions=[(os.POSIX_SPAWN_DUP2, i.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, o.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
    # How each month page's heading ends: 月份 and its line feed.
    heading_end = raw_text("year_heading").split("%d")[1].encode("gbk")
    pages = open(batch_out, "rb").read().count(heading_end)
    if status != 0 or pages != 12 * BATCH:
        sys.exit(f"compare.py: the batch gave status {status} and {pages} pages")

    one = b"1 2019\n5\n"
    one_out = subprocess.run([nianli], input=one, capture_output=True, env=ENVIRONMENT, check=True).stdout
    static_out = subprocess.run([static], input=one, capture_output=True, env=ENVIRONMENT, check=True).stdout
    if static_out != one_out:
        sys.exit(f"compare.py: {static} writes other bytes than {nianli} for one command")
    # 300 commands, the four in turn with every number at one end of the
    # 32-bit range (a date distance from one end to the other), and the same
    # commands on 2019: its year, December, 1 January to 31 December.
    def commands(a, b, m, d):
        return [f"1 {a}", f"2 {a} {m}", f"3 {a} {m} {d}", f"4 {a} {m} {d} {b} {m} {d}"]
    ends = commands(INT_MAX, INT_MIN, INT_MAX, INT_MAX) + commands(INT_MIN, INT_MAX, INT_MIN, INT_MIN)
    ordinary = commands(2019, 2019, 12, 31)[:3] + ["4 2019 1 1 2019 12 31"]
    ordinary *= 2
    extreme_in = ("\n".join(ends[i % 8] for i in range(300)) + "\n5\n").encode()
    ordinary_in = ("\n".join(ordinary[i % 8] for i in range(300)) + "\n5\n").encode()

    cases = {
        "nianli batch": dict(stages=[[cat, batch_in], [nianli], [cat]]),
        "cat": dict(stages=[[cat, batch_out], [cat]]),
        "nianli one": dict(stages=[[nianli]], data=one),
        "nothing": dict(stages=[[nothing]], data=one),
        "static one": dict(stages=[[static]], data=one),
        "extremes": dict(stages=[[nianli]], data=extreme_in),
        "ordinary": dict(stages=[[nianli]], data=ordinary_in),
    }

    t_batch, t_cat = race([cases["nianli batch"], cases["cat"]], rounds(21))
    # One race of three: the program, the yardstick and the static program
    # take turns, so one load falls on all three alike.
    t_one, t_nothing, t_static = race([cases["nianli one"], cases["nothing"], cases["static one"]], rounds(301))
    t_ext, t_ord = race([cases["extremes"], cases["ordinary"]], rounds(101))
    faults_one = statistics.median(run(**cases["nianli one"])[1][0].ru_minflt for _ in range(rounds(21)))
    faults_nothing = statistics.median(run(**cases["nothing"])[1][0].ru_minflt for _ in range(rounds(21)))
    faults_static = statistics.median(run(**cases["static one"])[1][0].ru_minflt for _ in range(rounds(21)))
    ins_one, ins_nothing = instructions([nianli], one), instructions([nothing], one)
    ins_static = instructions([static], one)
    def stripped_size(path):
        copy = os.path.join(work, os.path.basename(path) + ".stripped")
        subprocess.run(["strip", "-o", copy, path], check=True)
        return os.path.getsize(copy)
    size_one, size_nothing, size_static = stripped_size(nianli), stripped_size(nothing), stripped_size(static)
    # The same place for every mapping in every run; setarch may be missing,
    # or refused where personality(2) is.
    setarch = shutil.which("setarch")
    fixed = bool(setarch) and subprocess.run([setarch, "-R", "true"], env=ENVIRONMENT,
                                             stderr=subprocess.DEVNULL).returncode == 0
    peak_argv = [setarch, "-R", nianli] if fixed else [nianli]
    def peak(path):
        """nianli's peak resident memory in KiB over the commands in the
        file path, all but its closing 5, the median of a few runs."""
        commands = open(path, "rb").read()
        assert commands.endswith(b"\n5\n")
        commands = commands[:-2]
        prompt = raw_text("choose").encode("gbk")
        def once():
            r, w = os.pipe()
            out_r, out_w = os.pipe()
            # setarch execs nianli in the same process, whose high-water
            # mark starts again at the exec.
            pid = os.posix_spawn(peak_argv[0], peak_argv, ENVIRONMENT,
                                 file_actions=[(os.POSIX_SPAWN_DUP2, r, 0),
                                               (os.POSIX_SPAWN_DUP2, out_w, 1)])
            os.close(r)
            os.close(out_w)
            writer = threading.Thread(target=lambda: os.write(w, commands))
            writer.start()
            # The menu's prompt comes once at the start and once after each
            # command: when all have come, the program waits for more input.
            waiting, seen, tail = commands.count(b"\n") + 1, 0, b""
            while seen < waiting:
                chunk = os.read(out_r, 1 << 20)
                if not chunk:
                    sys.exit("compare.py: nianli ended before its input did")
                block = tail + chunk
                seen += block.count(prompt)
                tail = block[-(len(prompt) - 1):]
            writer.join()
            with open(f"/proc/{pid}/status") as f:
                kib = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
            os.write(w, b"5\n")
            os.close(w)
            while os.read(out_r, 1 << 20):
                pass
            os.close(out_r)
            os.waitpid(pid, 0)
            return kib
        return statistics.median(once() for _ in range(rounds(5)))
    m_batch, m_big = peak(batch_in), peak(big_in)

    def kb(n):
        return f"{n / 1e3:.1f} KB" if n < 1e6 else f"{n / 1e6:.2f} MB"
    rows = [
        ("one command (a year calendar), vs a program that does nothing, linked as nianli is:"
         " the cost of starting a process",
         ms(t_one), ms(t_nothing), f"{t_one / t_nothing:.2f}x the time", "<= 1.15x", t_one <= 1.15 * t_nothing),
        ("  the same, page faults",
         f"{faults_one:.0f}", f"{faults_nothing:.0f}", f"{faults_one / faults_nothing:.2f}x", "<= 1.2x",
         faults_one <= 1.2 * faults_nothing),
    ]
    if ins_one is not None:
        # Most of both counts is the start of a process, the same for both:
        # the difference is the program's own work, twelve month pages, and
        # the binding of the C library's functions it calls, each on its
        # first call (some 4,500 instructions here; the yardstick calls none).
        own = ins_one - ins_nothing
        rows.append(("  the same, instructions (callgrind): the program's own work above the yardstick's",
                     f"{ins_one / 1e3:.1f} K", f"{ins_nothing / 1e3:.1f} K", f"+{own / 1e3:.1f} K",
                     "<= +12.0 K", own <= 12000))
    # Both files are mostly the page alignment of their segments: what the
    # program adds is its own code and data, a few pages.
    rows.append(("  the same, stripped size",
                 kb(size_one), kb(size_nothing), f"+{(size_one - size_nothing) / 1e3:.1f} KB",
                 "<= +12.0 KB", size_one - size_nothing <= 12000))
    # The price of the shared C library: the dynamic loader maps it,
    # relocates it and the program, once per process.
    rows += [
        ("one command, vs the same program linked statically: the start of the shared C library",
         ms(t_one), ms(t_static), f"{t_one / t_static:.2f}x the time", "<= 1.5x", t_one <= 1.5 * t_static),
        ("  the same, page faults",
         f"{faults_one:.0f}", f"{faults_static:.0f}", f"{faults_one / faults_static:.2f}x", "<= 2.2x",
         faults_one <= 2.2 * faults_static),
    ]
    if ins_one is not None:
        rows.append(("  the same, instructions (callgrind): the dynamic loader's work",
                     f"{ins_one / 1e3:.1f} K", f"{ins_static / 1e3:.1f} K", f"+{(ins_one - ins_static) / 1e3:.1f} K",
                     "<= +100 K", ins_one - ins_static <= 100000))
    rows.append(("  the same, stripped size: the C library no longer inside",
                 kb(size_one), kb(size_static), f"{size_one / size_static:.2f}x", "<= 0.1x",
                 size_one <= 0.1 * size_static))
    rows += [
        ("batch: 20,000 year calendars, vs cat piping the same bytes",
         ms(t_batch), ms(t_cat), f"{t_batch / t_cat:.2f}x the time", "<= 1.0x", t_batch <= 1.0 * t_cat),
        ("300 commands at the 32-bit extremes, vs the same on 2019",
         ms(t_ext), ms(t_ord), f"{t_ext / t_ord:.2f}x the time", "<= 1.1x", t_ext <= 1.1 * t_ord),
        # Without setarch -R the stack starts at a random offset, so it spans
        # two to four pages from run to run whatever the input: 8 KiB either
        # way is that.
        ("peak memory: 200,000 commands, vs 20,000",
         f"{m_big:.0f} KiB", f"{m_batch:.0f} KiB", f"{m_big / m_batch:.2f}x", "the same, +-8 KiB",
         abs(m_big - m_batch) <= 8),
    ]
    load = os.getloadavg()[0]
    print(f"nianli against its yardsticks: medians, runs alternating; {os.cpu_count()} CPUs,"
          f" load {load:.1f}; the environment: " + " ".join(f"{k}={v}" for k, v in ENVIRONMENT.items()))
    print()
    print("| comparison | nianli | yardstick | ratio | target | holds |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        holds = "" if r[5] is None else "yes" if r[5] else "NO"
        print("| " + " | ".join(r[:5]) + f" | {holds} |")
    print()
    print("one command: printf '1 2019\\n5\\n' | nianli >/dev/null, against the same into bench/nothing.cpp,")
    print("  linked as nianli is, and into nianli-static, the same program linked with -static;")
    print(f"  nianli writes the menu, twelve month pages and the menu again, {len(one_out)} bytes")
    print("batch: cat batch.in | nianli | cat >/dev/null, against cat batch.out | cat >/dev/null;")
    print("  batch.in is 20,000 lines '1 year', years 1..9999, then 5; batch.out is what nianli writes for it")
    print("extremes: 300 commands 1, 2, 3, 4 in turn with every number 2147483647 or -2147483648,")
    print("  against the same with year 2019, month 12, day 31 (distance 2019 1 1 to 2019 12 31)")
    print("memory: nianli's VmHWM at the menu after the last command, " +
          ("under setarch -R (no address space randomisation)" if fixed
           else "with address space randomisation (setarch -R missing or refused): the figures vary"))
    print(f"runs: {rounds(301)} one command (each of the three), {rounds(21)} batch, {rounds(101)} extremes, "
          f"{rounds(21)} per page-fault figure, {rounds(5)} per memory figure")
    # A missed "the same, ..." is named with the comparison it belongs to.
    missed, head = [], ""
    for r in rows:
        if not r[0].startswith(" "):
            head = r[0].split(":")[0]
        if r[5] is False:
            missed.append(r[0] if not r[0].startswith(" ") else f"{head}: {r[0].strip()}")
    if strict and missed:
        print("compare.py: targets missed: " + "; ".join(missed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
