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
    with Chinese in it in the Markdown documents, and each Chinese run in
    their ```text blocks (a sample session; a line of it that begins with
    "..." or "……" is a note); the text of a `.nianli-text NAME TEXT` line of
    a manual page; a “quoted” Chinese text in 说明.txt; any Chinese in the
    control file;
  - no text the program writes, of five Chinese characters or more, stands
    in a Markdown document unquoted, so that every mention is checked;
  - every holiday given with its date has the date the program gives it, a
    day given as a holiday the program does not know is none of its
    holidays, a document that lists the holidays lists them all, and a
    count of them ("five holidays", 五个节日) is their number.

Each finding names its document and line; the status is 1 when there is any.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
HAN = r"\u3000-\u303f\u4e00-\u9fff\uff00-\uffef\u25a0"  # Chinese, its punctuation, and ■
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"]
NUMBERS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
           "nine": 9, "ten": 10, "一": 1, "二": 2, "两": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7,
           "八": 8, "九": 9, "十": 10}
DOCUMENTS = ["README.md", "README.zh-CN.md", "man/nianli.1.in", "man/nianli.zh_CN.1.in",
             "packaging/windows/说明.txt.in", "packaging/debian/control"]

findings = []


def say(doc, line, what):
    findings.append(f"{doc}:{line}: {what}")


def numbers_as_one(text):
    return re.sub(r"\d+", "#", text)


def run(program, charset, commands):
    out = subprocess.run([program], input=("\n".join(commands) + "\n5\n").encode(), capture_output=True,
                         timeout=60).stdout
    return out.decode("gbk" if charset == "GBK" else "utf-8")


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


def quotes(doc, text):
    """(line, quoted text) for each quote of the program in the document."""
    found = []
    block = None
    for n, line in enumerate(text.splitlines(), 1):
        if doc.endswith(".md"):
            if line.startswith("```"):
                block = None if block is not None else line[3:].strip()
                continue
            if block == "text":
                if not re.match(r"\s*(\.\.\.|……)", line):
                    found += [(n, run) for run in re.findall(f"[{HAN}]+", line)]
            elif block is None:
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
    block = None
    for n, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            block = None if block is not None else line
            continue
        if block is not None:
            continue
        prose = re.sub(r"`[^`]*`", "", line)
        for t in long:
            if t in prose:
                say(doc, n, f"'{t}', a text of the program, stands unquoted: write it as code, `{t}`")


def holidays_of(doc, text, table):
    """The holidays the document gives with their dates, checked against the
    program's, and its counts of them."""
    strings = dict(re.findall(r"^(?:@\w+@)?\.(?:ds|nianli-text)\s+(\S+)\s+(.*)$", text, re.M))
    text = re.sub(r"\\\*\[([^\]]+)\]", lambda m: strings.get(m.group(1), ""), text)
    text = text.replace("\\~", " ").replace("\\c\n", "")
    # One line, each run of white space a space, so that a date may break
    # across lines; line numbers come from the offsets.
    flat = re.sub(r"\s", " ", text)
    line = lambda at: text.count("\n", 0, at) + 1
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
        holidays_of(doc, text, table)
    print(f"the program's holidays: " + ", ".join(f"{k} {m}/{d}" for k, (m, d) in table.items()))
    for f in findings:
        print("FAIL " + f)
    print(f"quotes: {len(findings)} findings in {len(DOCUMENTS)} documents")
    sys.exit(1 if findings else 0)


if __name__ == "__main__":
    main()
