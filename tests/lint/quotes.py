#!/usr/bin/env python3
"""What the documents quote of the program, against what the program writes.

    python3 tests/lint/quotes.py PROGRAM CHARSET

PROGRAM is a built nianli whose texts are in CHARSET (GBK or UTF-8). It is
run once on commands that make it write every text it has, and every
holiday it knows is read off its answers for each day of the year. Then,
in each document (both READMEs, both manual pages, 说明.txt and the Debian
package's control file):

  - every text the document quotes of the program stands in what the program
    writes (a number in a quote matches any number). A quote is a code span
    with Chinese in it in the Markdown documents; the text of a
    `.nianli-text NAME TEXT` line of a manual page; a “quoted” Chinese text
    in 说明.txt; any Chinese in the control file;
  - no text the program writes, of five Chinese characters or more, stands
    in a Markdown document unquoted, so that every mention is checked;
  - every code block of a Markdown document names its kind (```sh, ```bat,
    ```text), and each ```text block is a sample session, which must be what
    a terminal shows when its typed lines are typed to the program (see
    session below);
  - every holiday given with its date has the date the program gives it, a
    day given as a holiday the program does not know is none of its
    holidays, a document that lists the holidays lists them all, a count of
    them ("five holidays", 五个节日) is their number, and a sentence that
    says the program does not know a holiday ("does not know", "not known",
    "nor does it know", 不认) names none that it knows.

Dates are read through the manual pages' markup: their strings, \\~, \\: and
\\&. The program's texts that this script needs come from
tests/harness/texts.txt through tests/lib/texts.sh. Each finding names its
document and line; the status is 1 when there is any.
"""
import bisect
import os
import re
import subprocess
import sys
import unicodedata

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TEXTS_SH = os.path.join(ROOT, "tests", "lib", "texts.sh")
HAN = r"\u3000-\u303f\u4e00-\u9fff\uff00-\uffef\u25a0"  # Chinese, its punctuation, and ■
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"]
NUMBERS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
           "nine": 9, "ten": 10, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7,
           "八": 8, "九": 9, "十": 10}
# What a sentence says when it says the program does not know a holiday.
NOT_KNOWN = re.compile(r"does not know|do not know|not known|knows none|nor does it know|不认", re.I)
# The texts after which the program waits for a typed line: the menu's
# prompt and those of the commands.
PROMPTS = ["choose", "year_prompt", "month_prompt", "date_prompt", "now_prompt"]
# A line of a sample session that stands for the lines it leaves out.
ELISION = re.compile(r"\s*(\.\.\.|……)")
DOCUMENTS = ["README.md", "README.zh-CN.md", "man/nianli.1.in", "man/nianli.zh_CN.1.in",
             "packaging/windows/说明.txt.in", "debian/control"]

findings = []


def say(doc, line, what):
    findings.append(f"{doc}:{line}: {what}")


def numbers_as_one(text):
    return re.sub(r"\d+", "#", text)


def raw_text(name):
    """The program's text NAME, every character it writes, as texts.sh gives it."""
    return subprocess.run(["bash", "-c", 'source "$1" && raw_text "$2"', "texts", TEXTS_SH, name],
                          capture_output=True, text=True, check=True).stdout


def encoding(charset):
    return "gbk" if charset == "GBK" else "utf-8"


def output(program, data):
    """What the program writes to standard output when its input is data."""
    return subprocess.run([program], input=data, capture_output=True, timeout=60).stdout


def run(program, charset, commands):
    return output(program, ("\n".join(commands) + "\n5\n").encode()).decode(encoding(charset))


def program_texts(program, charset):
    """What the program writes, and its holidays: {name: (month, day)}."""
    commands = ["1 2020", "1 2019", "2 2019 9", "2 2019 13", "4 2019 10 1 2024 10 1", "7", "x"]
    commands += [f"3 2019 1 {d}" for d in range(1, 8)]
    written = run(program, charset, commands)
    days = [(m, d) for m in range(1, 13) for d in range(1, 32)]
    answers = re.findall(r"当天(?:为|不是)\S*", run(program, charset, [f"3 2019 {m} {d}" for m, d in days]))
    if len(answers) != len(days):
        sys.exit(f"quotes.py: {len(answers)} holiday lines for {len(days)} dates")
    holidays = {a[len("当天为"):]: day for a, day in zip(answers, days) if a.startswith("当天为")}
    return written + "".join(answers), holidays


def blocks(text):
    """(line of the opening fence, its kind, [(line, text)]) for each fenced
    code block of a Markdown document."""
    found, block = [], None
    for n, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if block is None:
                block = (n, line[3:].strip(), [])
            else:
                found.append(block)
                block = None
        elif block is not None:
            block[2].append((n, line))
    return found


def quotes(doc, text):
    """(line, quoted text) for each quote of the program in the document."""
    found = []
    if doc.endswith(".md"):
        inside = {n for _, _, lines in blocks(text) for n, _ in lines}
    for n, line in enumerate(text.splitlines(), 1):
        if doc.endswith(".md"):
            if n not in inside and not line.startswith("```"):
                # A file's name (说明.txt) is no text of the program.
                found += [(n, q) for q in re.findall(r"`([^`]*)`", line)
                          if re.search(f"[{HAN}]", q) and not re.search(r"\.[a-z]+$", q)]
        elif doc.endswith(".1.in"):
            m = re.match(r"(?:@\w+@)?\.nianli-text\s+\S+\s+(.*)$", line)
            if m:
                found.append((n, m.group(1)))
        elif doc.endswith(".txt.in"):
            found += [(n, q) for q in re.findall(r"“([^”]*)”", line) if re.search(f"[{HAN}]", q)]
        else:
            found += [(n, run) for run in re.findall(f"[{HAN}]+", line)]
    return found


def unquoted(doc, text, written):
    """Texts of the program, five Chinese characters or more, in a Markdown
    document's prose outside a quote."""
    long = {t for t in re.findall(f"[{HAN}]+", written.replace("■", " ")) if len(re.sub(r"[^\u4e00-\u9fff]", "", t)) >= 5}
    inside = {n for _, _, lines in blocks(text) for n, _ in lines}
    for n, line in enumerate(text.splitlines(), 1):
        if n in inside or line.startswith("```"):
            continue
        prose = re.sub(r"`[^`]*`", "", line)
        for t in long:
            if t in prose:
                say(doc, n, f"'{t}', a text of the program, stands unquoted: write it as code, `{t}`")


def columns(c):
    """The columns a terminal gives c in a sample session: ■ and Chinese two."""
    return 2 if c == "■" or unicodedata.east_asian_width(c) in "WF" else 1


def drawn(shown):
    """The lines a terminal shows for the characters shown, as a sample session
    writes them: the bell draws nothing, a tab moves on to the next multiple of
    8 columns, trailing spaces are dropped, and so are empty lines at the start
    and the end."""
    rows = []
    for line in shown.replace("\a", "").split("\n"):
        row, at = "", 0
        for c in line:
            if c == "\t":
                row += " " * (8 - at % 8)
                at += 8 - at % 8
            else:
                row += c
                at += columns(c)
        rows.append(row.rstrip())
    while rows and not rows[0]:
        rows.pop(0)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def screen(program, charset, typed):
    """What a terminal shows when the lines typed are typed to the program
    one at a time, each once the program waits for it, and then the input
    ends: the lines, or a string that says why there are none.

    The program writes out all it holds before each read, so what it has
    written when it waits for the k-th line is what it writes for the lines
    before it followed by the end of input, less the closing line that the
    end of input adds. That is checked here, each time, against the output for
    all the lines, of which it must be a part from the start."""
    enc = encoding(charset)
    closing = raw_text("closing").encode(enc)
    lines = [t.encode(enc) + b"\n" for t in typed]
    whole = output(program, b"".join(lines))
    shown, at = b"", 0
    for k, line in enumerate(lines):
        ended = output(program, b"".join(lines[:k]))
        waiting = ended[:-len(closing)]
        if not ended.endswith(closing) or not whole.startswith(waiting) or len(waiting) < at:
            return f"the program's output for the {k} lines before '{typed[k]}' and the end of input is not " \
                   "what it wrote before reading that line, and then the closing line"
        shown += whole[at:len(waiting)] + line
        at = len(waiting)
    return drawn((shown + whole[at:]).decode(enc))


def session(doc, start, lines, program, charset):
    """A sample session: each line that begins with a prompt of the program
    and goes on gives, after the prompt, a line typed there. The block must be
    what a terminal shows for them (screen), line for line, but for trailing
    spaces, empty lines at its start and end, and each line of "..." or "……",
    which stands for one line or more that the block leaves out."""
    prompts = [raw_text(p).strip("\n") for p in PROMPTS]
    typed = []
    for _, line in lines:
        typed += [line[len(p):] for p in prompts if line.startswith(p) and len(line) > len(p)]
    shown = screen(program, charset, typed)
    if isinstance(shown, str):
        say(doc, start, shown)
        return
    rows = [(n, line.rstrip()) for n, line in lines]
    while rows and not rows[0][1]:
        rows.pop(0)
    while rows and not rows[-1][1]:
        rows.pop()
    # The rows between elisions, each of which must follow the one before
    # after at least one line; the first stands at the start, the last at
    # the end.
    parts = [[]]
    for n, line in rows:
        if ELISION.match(line):
            parts.append([])
        else:
            parts[-1].append((n, line))
    at = 0
    for i, part in enumerate(parts):
        want = [line for _, line in part]
        first = 0 if i == 0 else at + 1
        places = range(first, len(shown) - len(want) + 1) if i else [0]
        if i == len(parts) - 1:
            places = [p for p in places if p + len(want) == len(shown)]
        place = next((p for p in places if shown[p:p + len(want)] == want), None)
        if place is None:
            # Where it goes wrong: from the place where most of its first
            # lines stand.
            anywhere = range(first, len(shown)) if i else [0]
            lead = lambda p: next((j for j, line in enumerate(want) if p + j >= len(shown) or shown[p + j] != line),
                                  len(want))
            p = max(anywhere, key=lead, default=first)
            j = lead(p)
            if j == len(want):
                rest = next((line for line in shown[p + len(want):] if line), "")
                say(doc, part[-1][0], f"the sample session ends here, and a terminal goes on with '{rest}' "
                                      f"for the lines typed ({' | '.join(typed)})")
            else:
                got = shown[p + j] if p + j < len(shown) else "(nothing)"
                say(doc, part[j][0], f"the sample session shows '{want[j]}' where a terminal shows '{got}' "
                                     f"for the lines typed ({' | '.join(typed)})")
            return
        at = place + len(want) - 1 if want else place


def flattened(doc, text):
    """The document as one line, for dates and sentences: a manual page's
    strings put in and its escapes that stand for nothing or a space taken
    out, a line that ends in \\c joined to the next, each run of white space
    a space; and a function that gives the line of an offset in it."""
    strings = dict(re.findall(r"^(?:@\w+@)?\.(?:ds|nianli-text|nianli-whole)\s+(\S+)\s+(.*)$", text, re.M))

    def string(m):
        # The Chinese page's \*[t-NAME] is NAME's text, \*[q-NAME] it quoted.
        name = m.group(1)
        if name[:2] in ("t-", "q-") and name[2:] in strings:
            return strings[name[2:]] if name[0] == "t" else f"“{strings[name[2:]]}”"
        return strings.get(name, "")
    flat, starts = "", []
    for raw in text.split("\n"):
        joined = False
        if doc.endswith(".1.in"):
            raw = re.sub(r"\\\*\[([^\]]+)\]", string, raw)
            joined = raw.endswith("\\c")
            raw = re.sub(r"\\[:&c]", "", raw.replace("\\~", " ").replace("\\-", "-"))
        starts.append(len(flat))
        flat += raw + ("" if joined else " ")
    flat = re.sub(r"\s", " ", flat)
    return flat, lambda at: bisect.bisect_right(starts, at)


def holidays_of(doc, text, table):
    """The holidays the document gives with their dates, checked against the
    program's, its counts of them, and its sentences that say the program
    does not know a holiday."""
    flat, line = flattened(doc, text)
    given = []
    for m in re.finditer(r"([\u4e00-\u9fff]+)（(\d+) *月 *(\d+) *日）", flat):
        given.append((m.group(1), int(m.group(2)), int(m.group(3)), line(m.start())))
    for m in re.finditer(r"([\u4e00-\u9fff]+) *\([^()]*?(\d+) +(" + "|".join(MONTHS) + r")\)", flat):
        given.append((m.group(1), MONTHS.index(m.group(3)) + 1, int(m.group(2)), line(m.start())))
    for m in re.finditer(r"\b(\w+) holidays\b|([一二两三四五六七八九十\d]+) *个节日", flat):
        word = (m.group(1) or m.group(2)).lower()
        value = NUMBERS.get(word, int(word) if word.isdigit() else None)
        if value is not None and value != len(table):
            say(doc, line(m.start()), f"counts {word} holidays; the program knows {len(table)}")
    days = {day: name for name, day in table.items()}
    named = set()
    for words, month, day, n in given:
        # A name runs on from the words before it: 和国庆节 is 国庆节.
        name = next((h for h in sorted(table, key=len, reverse=True) if words.endswith(h)), words)
        if name in table:
            named.add(name)
            if table[name] != (month, day):
                say(doc, n, f"gives {name} as {month}/{day}; the program has it on {table[name][0]}/{table[name][1]}")
        elif (month, day) in days:
            say(doc, n, f"gives {month}/{day} as {name}, which the program answers as {days[(month, day)]}")
    if named:
        for name in table:
            if name not in named:
                say(doc, 0, f"lists the holidays but not {name} ({table[name][0]}/{table[name][1]})")
    # A sentence ends at a Chinese full stop or semicolon, or at an English
    # one that a space and a capital, a mark or a code span follow.
    at = 0
    for sentence in re.split(r"(?<=[。；！？])|(?<=[.;!?])(?= +[A-Z*`(\-])", flat):
        if NOT_KNOWN.search(sentence):
            shown = " ".join(sentence.split())
            for name in table:
                if name in sentence:
                    say(doc, line(at + sentence.index(name)),
                        f"says the program does not know a holiday, and names {name}, which it knows "
                        f"({table[name][0]}/{table[name][1]}): '{shown[:120]}'")
        at += len(sentence)


def main():
    program, charset = sys.argv[1:3]
    written, table = program_texts(program, charset)
    if not table:
        sys.exit("quotes.py: the program gave no holiday")
    flat = numbers_as_one(written)
    for doc in DOCUMENTS:
        text = open(os.path.join(ROOT, doc), encoding="utf-8").read()
        for n, q in quotes(doc, text):
            if numbers_as_one(q) not in flat:
                say(doc, n, f"quotes '{q}', which the program does not write")
        if doc.endswith(".md"):
            unquoted(doc, text, written)
            for start, kind, lines in blocks(text):
                if not kind:
                    say(doc, start, "a code block that names no kind: ```sh for commands, ```text for a "
                                    "sample session, which is checked against the program")
                elif kind == "text":
                    session(doc, start, lines, program, charset)
        holidays_of(doc, text, table)
    print(f"the program's holidays: " + ", ".join(f"{k} {m}/{d}" for k, (m, d) in table.items()))
    for f in findings:
        print("FAIL " + f)
    print(f"quotes: {len(findings)} findings in {len(DOCUMENTS)} documents")
    sys.exit(1 if findings else 0)


if __name__ == "__main__":
    main()
