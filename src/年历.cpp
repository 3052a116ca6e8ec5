// nianli: an interactive console calendar.
//
// A menu offers a year's twelve month pages, one month's page, the weekday
// and holiday of a date, and the days between two dates. Every text below is
// written as the execution character set encodes it (GBK by default), byte
// for byte; numbers are read from standard input, nothing else is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <iostream>
#include <streambuf>
#include <string>

#include "calendar_math.h"

namespace {

// Output. Texts collect in one buffer that goes out when the program is about
// to wait for input, when it is full, and at exit: a piped batch pays one
// write per buffer, a person sees every prompt. A failed write ends the
// program with status 1 at once, so it never runs on with nowhere to write.

char out[1 << 16];
std::size_t out_len = 0;

void flush() {
    if (out_len != 0 && std::fwrite(out, 1, out_len, stdout) != out_len)
        std::_Exit(1);
    out_len = 0;
}

// Takes n < sizeof out bytes.
void put(const char* s, std::size_t n) {
    if (n > sizeof out - out_len)
        flush();
    std::memcpy(out + out_len, s, n);
    out_len += n;
}

template <std::size_t N>
void put(const char (&text)[N]) {
    put(text, N - 1);
}

// Writes v in plain decimal, a minus sign before a negative value.
void putnum(std::int64_t v) {
    char digits[20];  // 2^63 has 19 digits, and one for the sign
    char* p = digits + sizeof digits;
    // Negating in unsigned arithmetic keeps the smallest value exact.
    std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do
        *--p = static_cast<char>('0' + u % 10);
    while ((u /= 10) != 0);
    if (v < 0)
        *--p = '-';
    put(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

// The menu and the texts every command shares.

constexpr char title[] = "\n■■■■■■■年历显示■■■■■■■";
constexpr char body[] =
    "\n■   1. 查询年历\t\t  ■\n■   2. 查询具体月份\t          ■\n■   3. 具体日期\t\t  ■"
    "\n■   4. 日期间距\t\t  ■\n■   5. 退出系统\t\t  ■";
constexpr char bottom[] = "■■■■■■■■■■■■■■■■■■";
constexpr char choose[] = "\n请输入对应数字以执行相应操作：";
constexpr char closing[] = "\n感谢您的使用！\n";
constexpr char wrong[] = "\n请输入正确数字";

// Input: whole numbers as "%d" reads them, but never a wrapped value, never a
// loop on a bad character, and never more memory than one buffer. Before
// each read from the system everything written so far goes out: a person
// sees every prompt before the program waits, a batch pays one write per
// buffer of input, and an output that cannot be written is found at once
// even while an endless input is being skipped.

std::streambuf* in;
char in_buf[1 << 16];
std::size_t in_pos = 0, in_len = 0;
bool in_ended = false;  // a terminal may give more after its end of input: take none
bool in_failed = false;  // the input ended in a read error, not at its end
constexpr int eof = std::char_traits<char>::eof();

// Returns the next input byte without taking it, or eof.
int peek() {
    if (in_pos == in_len && !in_ended) {
        flush();
        in_pos = in_len = 0;
        // Wait for one byte, then take it with whatever came along, which
        // the stream holds already: sgetn does not wait again. An input
        // that cannot be read (closed, a directory) makes the file buffer
        // throw: it ends the input, and the program ends as having failed.
        try {
            if (in->sgetc() != eof)
                in_len = static_cast<std::size_t>(in->sgetn(
                    in_buf, std::clamp<std::streamsize>(in->in_avail(), 1, std::streamsize{sizeof in_buf})));
        } catch (const std::ios_base::failure&) {
            in_len = 0;
            in_failed = true;
        }
        in_ended = in_len == 0;
    }
    return in_pos == in_len ? eof : static_cast<unsigned char>(in_buf[in_pos]);
}

// Takes the byte peek returned and returns the one after it.
int take() {
    ++in_pos;
    return peek();
}

bool space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(int c) {
    return c >= '0' && c <= '9';
}

// Reads the next number into v. On bad input (no digit where a number must
// begin, or a value outside int) it discards the rest of the line, writes the
// wrong-number text and returns false. At the end of input it writes the
// closing line and ends the program with status end_status, or 1 when the
// input could not be read.
bool readnum(int& v, int end_status) {
    int c = peek();
    while (space(c))
        c = take();
    const bool minus = c == '-';
    if (c == '-' || c == '+')
        c = take();
    if (c == eof) {
        put(closing);
        flush();
        std::exit(in_failed ? 1 : end_status);
    }
    constexpr std::int64_t limit = std::int64_t{1} << 31;  // magnitude of the smallest int
    std::int64_t magnitude = 0;  // stops growing past limit: at most 10 * limit + 9
    const bool number = digit(c);
    for (; digit(c); c = take())
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (c - '0');
    if (!number || magnitude > limit - !minus) {
        while (c != eof && c != '\n')
            c = take();
        if (c == '\n')
            ++in_pos;
        put(wrong);
        return false;
    }
    v = static_cast<int>(minus ? -magnitude : magnitude);
    return true;
}

// Writes prompt and reads the numbers of it in order. Bad input brings the
// same prompt again, and all of its numbers are read afresh. The end of input
// here means a command cannot run: closing line, status 1.
template <std::size_t N, typename... Ints>
void ask(const char (&prompt)[N], Ints&... v) {
    do
        put(prompt);
    while (!(readnum(v, 1) && ...));
}

// Calendar pages.

constexpr char rule[] = "\n----------------------------\n";
constexpr char year_heading[] = "\t  ";
constexpr char month_heading[] = "         ";
constexpr char week[] = "SUN MON TUE WED THU FRI SAT\n";

// Writes the page of month i of year under a heading of prefix, i and "月份":
// the month rolls over as month does, its first day in column lead + 1.
// Takes lead in 0 .. 6.
template <std::size_t N>
void monthpage(int year, int i, int lead, const char (&heading)[N]) {
    // Cell k is four characters at 4 * (k - 1): its number and spaces to fill.
    constexpr char cells[] =
        "1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  "
        "17  18  19  20  21  22  23  24  25  26  27  28  29  30  31  ";
    constexpr char blanks[] = "                        ";  // six blank cells
    put(rule);
    put(heading);
    putnum(i);
    put("月份\n");
    put(week);
    put(blanks, static_cast<std::size_t>(4 * ((lead + 1) % 7)));
    const int length = month(year, i);
    // Each line runs from day k to the next Saturday, (lead + k) % 7 == 6, or
    // to the last day.
    for (int k = 1, end; k <= length; k = end + 1) {
        end = k + (6 - (lead + k) % 7);
        if (end > length)
            end = length;
        put(cells + 4 * (k - 1), static_cast<std::size_t>(4 * (end - k + 1)));
        put("\n");
    }
}

// Date report.

// Writes the weekday line of weekday number n, 1 (Monday) to 7 (Sunday), and
// the bell; nothing for any other n.
void weekday(int n) {
    constexpr const char* names[7] = {"\n当天是星期一", "\n当天是星期二", "\n当天是星期三", "\n当天是星期四",
                                      "\n当天是星期五", "\n当天是星期六", "\n当天是星期日"};
    if (n < 1 || n > 7)
        return;
    put(names[n - 1], std::strlen(names[n - 1]));
    put("\n\a");
}

// Writes the holiday line of month m, day d as typed: each holiday is the
// first day of its month, and only New Year's line has no line break.
void holiday(int m, int d) {
    switch (d == 1 ? m : 0) {
    case 1:
        put("\n当天为元旦");
        break;
    case 5:
        put("\n当天为劳动节\n");
        break;
    case 6:
        put("\n当天为儿童节\n");
        break;
    case 8:
        put("\n当天为建军节\n");
        break;
    case 10:
        put("\n当天为国庆节\n");
        break;
    default:
        put("\n当天不是法定节日\n");
    }
}

constexpr char date_prompt[] = "\n输入年月日：";

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // the buffer above is the only one
    std::ios::sync_with_stdio(false);         // standard input read in blocks, not a byte at a time
    in = std::cin.rdbuf();

    int choice = 0, year = 0, m = 0, d = 0, now_year = 0, now_m = 0, now_d = 0;
    for (;;) {
        put(title);
        put(body);
        put("\n");
        put(bottom);
        put("\n");
        put(choose);
        if (!readnum(choice, 0))
            continue;
        switch (choice) {
        case 1: {
            ask("\n输入你所查寻日历的年份：", year);
            if (leap(year))
                put("\n=========该年是闰年=========");
            else
                put("\n=========该年是平年=========");
            put("\a");
            std::int64_t count = Y(year);
            for (int i = 1; i <= 12; ++i) {
                monthpage(year, i, static_cast<int>(count % 7), year_heading);
                count += month(year, i);
            }
            break;
        }
        case 2: {
            ask("\n输入所查日历的年月：", year, m);
            const int i = m < 1 ? 1 : m;  // the month counter stops at 1
            monthpage(year, i, static_cast<int>(daycount(year, i, 0) % 7), month_heading);
            break;
        }
        case 3: {
            ask(date_prompt, year, m, d);
            // The remainder takes the sign of the day number: a negative one
            // that is no multiple of 7 names no weekday.
            const int r = static_cast<int>(daycount(year, m, d) % 7);
            weekday(r == 0 ? 7 : r);
            holiday(m, d);
            break;
        }
        case 4:
            ask(date_prompt, year, m, d);
            ask("\n输入当前年月日：", now_year, now_m, now_d);
            put("\n输入日期距今有");
            putnum(daycount(now_year, now_m, now_d) - daycount(year, m, d));
            put("天\n");
            break;
        case 5:
            put(closing);
            flush();
            return 0;
        default:
            put(wrong);
            continue;
        }
        put(closing);
    }
}
