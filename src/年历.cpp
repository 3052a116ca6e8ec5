// nianli: an interactive console calendar.
//
// A menu offers a year's twelve month pages, one month's page, the weekday
// and holiday of a date, and the days between two dates. Every text below is
// written as the execution character set encodes it (GBK by default), byte
// for byte; numbers are read from standard input, nothing else is read.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar_math.h"
#include "streams.h"

namespace {

// The menu and the texts every command shares.

constexpr std::string_view menu =
    "\n■■■■■■■年历显示■■■■■■■"  // title
    "\n■   1. 查询年历\t\t  ■\n■   2. 查询具体月份\t          ■\n■   3. 具体日期\t\t  ■"
    "\n■   4. 日期间距\t\t  ■\n■   5. 退出系统\t\t  ■\n"  // body
    "■■■■■■■■■■■■■■■■■■\n"                      // bottom rule
    "\n请输入对应数字以执行相应操作：";            // prompt
constexpr std::string_view closing = "\n感谢您的使用！\n";
constexpr std::string_view wrong_number = "\n请输入正确数字";

// Standard input as read and not yet taken. Not on main's stack, which a
// parent may leave small (ulimit -s 16).
char input_buf[1 << 16];

// Where the input stands: taken a byte at a time from input_buf[at] up to
// input_buf[len]. It is main's, as every state of the dialogue is, so each
// run of main starts afresh.
struct Input {
    std::size_t at = 0, len = 0;
    bool ended = false;  // the end was met: no more is read, though a terminal gives more after a Ctrl-D
    int error = 0;       // the errno of the read that ended it, 0 when none did
};

constexpr int eof = -1;

// Returns the next byte of in without taking it, or eof. Once the buffer
// is used up it sends all that is written, then reads: a read is where the
// program waits for the person at the terminal. An input that cannot be
// read (closed, a directory) ends, and its error waits in in.error for the
// end of the program: standard output is all sent before a word goes to
// standard error. Until then no more is sent, for what the dialogue still
// writes (a command's result, the closing line, a menu) is far less than
// the output's buffer, empty at this read.
int peek(Input& in) {
    if (in.at == in.len && !in.ended) {
        flush();
        const std::ptrdiff_t got = receive(input_buf, sizeof input_buf);
        in.at = 0;
        in.len = got > 0 ? static_cast<std::size_t>(got) : 0;
        in.ended = got <= 0;
        in.error = got < 0 ? errno : 0;
    }
    return in.at < in.len ? static_cast<unsigned char>(input_buf[in.at]) : eof;
}

// Takes the byte peek returned, which is buffered, and returns the one
// after it as peek does.
int next(Input& in) {
    ++in.at;
    return peek(in);
}

bool space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(int c) {
    return c >= '0' && c <= '9';
}

enum class Read { number, bad, end };

// Reads the next number into v, as "%d" would, but never a wrapped value and
// never a loop on a bad character. Bad input (no digit where a number must
// begin, or a value outside int) takes the rest of its line, up to the line
// feed that the next number skips as white space, and writes the
// wrong-number text. The end of input where a number would begin
// is the end; one that ends a number is not.
Read readnum(Input& in, int& v) {
    int c = peek(in);
    while (space(c))
        c = next(in);
    const bool minus = c == '-';
    if (c == '-' || c == '+')
        c = next(in);
    if (c == eof)
        return Read::end;
    constexpr std::int64_t limit = std::int64_t{1} << 31;  // magnitude of the smallest int
    std::int64_t magnitude = 0;  // stops growing past limit: at most 10 * limit + 9
    const bool number = digit(c);
    for (; digit(c); c = next(in))
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (c - '0');
    if (!number || magnitude > limit - !minus) {
        while (c != eof && c != '\n')
            c = next(in);
        put_text(wrong_number);
        return Read::bad;
    }
    v = static_cast<int>(minus ? -magnitude : magnitude);
    return Read::number;
}

// Writes prompt and reads its numbers in order, all of them afresh after bad
// input. False when the input ends first.
template <typename... Ints>
bool ask(Input& in, std::string_view prompt, Ints&... v) {
    for (;;) {
        put_text(prompt);
        Read r = Read::number;
        ((r = r == Read::number ? readnum(in, v) : r), ...);  // each number while those before it were read
        if (r != Read::bad)
            return r == Read::number;
    }
}

// Calendar pages.

constexpr std::string_view rule = "\n----------------------------\n";
constexpr std::string_view year_indent = "\t  ";
constexpr std::string_view month_indent = "         ";
constexpr std::string_view week = "SUN MON TUE WED THU FRI SAT\n";

// Writes the page of month i of year under the heading: the text heading,
// then i and "月份". The month rolls over as month does, and day 1 stands in
// column (lead + 1) % 7. Takes lead in 0 .. 6.
void monthpage(int year, int i, int lead, std::string_view heading) {
    // Cell k is the four characters at 4 * (k - 1): its number and the spaces to fill.
    constexpr std::string_view cells =
        "1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  "
        "17  18  19  20  21  22  23  24  25  26  27  28  29  30  31  ";
    constexpr std::string_view blanks = "                        ";  // six blank cells
    put_text(rule);
    put_text(heading);
    put_number(i);
    put_text("月份\n");
    put_text(week);
    // Views by pointer and length, not substr: lead in 0 .. 6 and days up
    // to 31 already keep them within their texts.
    put_text({blanks.data(), static_cast<std::size_t>(4 * ((lead + 1) % 7))});
    const int length = month(year, i);
    // Each line runs from day k to the next Saturday, (lead + end) % 7 == 6,
    // or to the last day.
    for (int k = 1, end; k <= length; k = end + 1) {
        end = std::min(k + 6 - (lead + k) % 7, length);
        put_text({cells.data() + 4 * (k - 1), static_cast<std::size_t>(4 * (end - k + 1))});
        put_text("\n");
    }
}

// Date report.

// Writes the weekday line of weekday number n, 1 (Monday) to 7 (Sunday), and
// the bell; nothing for any other n.
void weekday(int n) {
    constexpr std::string_view names[7] = {"\n当天是星期一", "\n当天是星期二", "\n当天是星期三", "\n当天是星期四",
                                           "\n当天是星期五", "\n当天是星期六", "\n当天是星期日"};
    if (n < 1 || n > 7)
        return;
    put_text(names[n - 1]);
    put_text("\n\a");
}

// Writes the holiday line of month m, day d as typed: each holiday is the
// first day of its month, and only New Year's line has no line break.
void holiday(int m, int d) {
    switch (d == 1 ? m : 0) {
    case 1:
        put_text("\n当天为元旦");
        break;
    case 5:
        put_text("\n当天为劳动节\n");
        break;
    case 6:
        put_text("\n当天为儿童节\n");
        break;
    case 8:
        put_text("\n当天为建军节\n");
        break;
    case 10:
        put_text("\n当天为国庆节\n");
        break;
    default:
        put_text("\n当天不是法定节日\n");
    }
}

constexpr std::string_view date_prompt = "\n输入年月日：";

// Writes the closing line, sends all the output and closes it. Returns
// status, the exit status, or 1 when the input of in failed or standard
// output could not be written or closed; the reasons go to standard error
// after the output.
int leave(const Input& in, int status) {
    put_text(closing);
    return finish(status, in.error);
}

}  // namespace

// The end of input ends the program: with status 0 at the menu, with 1
// inside a command, which then does not run. A read that fails ends the
// input as well, but with status 1 wherever it fails: a number that it
// ended is still taken, as at the end of input, and even a choice 5 so
// taken ends the program with 1.
int main() {
    Input in;
    int choice = 0, y = 0, m = 0, d = 0, now_y = 0, now_m = 0, now_d = 0;
    for (;;) {
        if (!ask(in, menu, choice))
            return leave(in, 0);
        switch (choice) {
        case 1: {
            if (!ask(in, "\n输入你所查寻日历的年份：", y))
                return leave(in, 1);
            if (leap(y))
                put_text("\n=========该年是闰年=========");
            else
                put_text("\n=========该年是平年=========");
            put_text("\a");
            std::int64_t count = Y(y);
            for (int i = 1; i <= 12; ++i) {
                monthpage(y, i, static_cast<int>(count % 7), year_indent);
                count += month(y, i);
            }
            break;
        }
        case 2: {
            if (!ask(in, "\n输入所查日历的年月：", y, m))
                return leave(in, 1);
            const int i = m < 1 ? 1 : m;  // a month of 0 or below shows January, headed 1
            monthpage(y, i, static_cast<int>(daycount(y, i, 0) % 7), month_indent);
            break;
        }
        case 3: {
            if (!ask(in, date_prompt, y, m, d))
                return leave(in, 1);
            // The remainder takes the sign of the day number: a negative one
            // that is no multiple of 7 names no weekday.
            const int r = static_cast<int>(daycount(y, m, d) % 7);
            weekday(r == 0 ? 7 : r);
            holiday(m, d);
            break;
        }
        case 4:
            if (!ask(in, date_prompt, y, m, d) || !ask(in, "\n输入当前年月日：", now_y, now_m, now_d))
                return leave(in, 1);
            put_text("\n输入日期距今有");
            put_number(daycount(now_y, now_m, now_d) - daycount(y, m, d));
            put_text("天\n");
            break;
        case 5:
            return leave(in, 0);
        default:
            put_text(wrong_number);
            continue;
        }
        put_text(closing);
    }
}
