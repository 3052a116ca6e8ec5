"""The Python yardstick: reads the year-calendar commands nianli reads
("1 year" lines, then 5) and writes each year as Python's calendar module
lays it out, weeks from Sunday."""
import calendar
import sys

cal = calendar.TextCalendar(6)
write = sys.stdout.write
for line in sys.stdin:
    words = line.split()
    if words[0] == "1":
        write(cal.formatyear(int(words[1])))
