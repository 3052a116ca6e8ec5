// The day arithmetic against known values, against the C++20 calendar for
// years 1 and up, and against plain year-by-year and month-by-month sums
// where that calendar and the program part ways (years of 0 and below, whose
// days before the year are 0, and months past December).
#include "calendar_math.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <random>

namespace {

namespace ch = std::chrono;

constexpr int int_max = INT_MAX, int_min = INT_MIN;

// The day number of a date of years 1 and up, as the C++20 calendar counts.
std::int64_t chrono_day(int y, int m, int d) {
    const ch::sys_days day{ch::year{y} / static_cast<int>(m) / static_cast<int>(d)};
    return (day - ch::sys_days{ch::year{1} / ch::January / 1}).count() + 1;
}

// The length of a month of any year within the C++20 calendar's range.
int chrono_length(std::int64_t y, int m) {
    const ch::year_month_day_last last{ch::year{static_cast<int>(y)} / ch::month{static_cast<unsigned>(m)} / ch::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

TEST(Leap, DivisibilityWhateverTheSign) {
    const struct {
        std::int64_t year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2020, true},    {2019, false},         {0, true},
                 {-4, true},    {-400, true}, {-1, false},     {-100, false},         {int_min, true},
                 {int_max, false}, {2326440616, true}, {-2147483500, false}, {-2147483200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(leap(c.year), c.leap);
    }
}

TEST(Y, KnownValues) {
    const struct {
        int year;
        std::int64_t days;
    } cases[] = {{1, 0},           {2, 365},           {5, 1461},      {1901, 693960}, {2000, 730119},
                 {2019, 737059},   {2020, 737424},     {0, 0},         {-1, 0},        {int_min, 0},
                 {5879611, 2147483455},                 // every day of 5879610 still fits in 32 bits
                 {int_max, 784352295574}};              // 365 * 2147483646 + 536870911 - 21474836 + 5368709
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(Y(c.year), c.days);
    }
}

TEST(Y, EqualsYearByYearSum) {
    std::int64_t sum = 0;
    for (int y = 1; y <= 40000; ++y) {
        ASSERT_EQ(Y(y), sum) << y;
        sum += leap(y) ? 366 : 365;
    }
}

TEST(Month, LengthsAndFebruary) {
    const struct {
        int year, m, length;
    } cases[] = {{2019, 1, 31}, {2019, 2, 28},  {2019, 4, 30},  {2019, 12, 31}, {1900, 2, 28},
                 {2000, 2, 29}, {2020, 2, 29},  {0, 2, 29},     {-1, 2, 28},    {2019, 13, 31},
                 {2019, 14, 29},                 // February 2020
                 {2019, 0, 31},                  // December 2018
                 {2020, -10, 28},                // February 2019
                 {int_max, int_max, 31},         // July 2326440617
                 {int_max, 14, 29},              // February 2147483648, a leap year
                 {int_min, int_min, 30}};        // April of year -2326440619
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.m);
        EXPECT_EQ(month(c.year, c.m), c.length);
    }
}

TEST(Month, RollsOverAsTheCalendar) {
    for (int y = -3000; y <= 3000; y += 7)
        for (int m = -30; m <= 40; ++m) {
            const int k = m - 1 + 1200;  // months after January of y - 100, never negative
            ASSERT_EQ(month(y, m), chrono_length(y - 100 + k / 12, k % 12 + 1)) << y << " " << m;
        }
}

TEST(Daycount, KnownValues) {
    const struct {
        int year, m, d;
        std::int64_t day;
    } cases[] = {{1, 1, 1, 1},
                 {2019, 1, 11, 737070},
                 {2019, 1, 6, 737065},
                 {2019, 2, 29, 737119},
                 {2019, 3, 1, 737119},
                 {2019, 1, 0, 737059},
                 {2018, 12, 31, 737059},
                 {2019, 13, 1, 737425},  // 1 January 2020
                 {2019, 14, 1, 737456},  // 1 February 2020
                 {2019, 0, 1, 737060},   // a month of 1 or less adds no months
                 {2019, int_min, 1, 737060},
                 {1, 1, 0, 0},
                 {1, 1, -7, -7},
                 {int_min, int_min, int_min, int_min},
                 {int_max, 1, int_min, 784352295574 + int_min},
                 // 178956970 whole years from 2147483647 on, then January to June.
                 {int_max, int_max, 0, 784352295574 + 65362691115 + 181},
                 {int_max, int_max, int_max, 784352295574 + 65362691115 + 181 + int_max}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.m << " " << c.d);
        EXPECT_EQ(daycount(c.year, c.m, c.d), c.day);
    }
}

TEST(Daycount, LeadsOfMonths) {
    const int leads2019[12] = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(daycount(2019, m, 0) % 7, leads2019[m - 1]);
    }
    EXPECT_EQ(daycount(2020, 2, 0) % 7, 5);
}

// Every day of years 1 to 9999: its day number and its weekday, Sunday 0.
TEST(Daycount, EveryDayAgainstTheCalendar) {
    const ch::sys_days first{ch::year{1} / ch::January / 1}, last{ch::year{9999} / ch::December / 31};
    for (ch::sys_days day = first; day <= last; day += ch::days{1}) {
        const ch::year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const std::int64_t n = daycount(y, m, d);
        ASSERT_EQ(n, (day - first).count() + 1) << y << "-" << m << "-" << d;
        ASSERT_EQ(n % 7, ch::weekday{day}.c_encoding()) << y << "-" << m << "-" << d;
    }
}

// The days between two dates, as the date distance shows them.
TEST(Daycount, DistancesAgainstTheCalendar) {
    std::mt19937 random(20191);
    std::uniform_int_distribution<int> years(1, 9999), months(1, 12), days28(1, 28);
    for (int i = 0; i < 5000; ++i) {
        const int y1 = years(random), m1 = months(random), d1 = days28(random);
        const int y2 = years(random), m2 = months(random), d2 = days28(random);
        SCOPED_TRACE(testing::Message() << y1 << "-" << m1 << "-" << d1 << " to " << y2 << "-" << m2 << "-" << d2);
        ASSERT_EQ(daycount(y2, m2, d2) - daycount(y1, m1, d1), chrono_day(y2, m2, d2) - chrono_day(y1, m1, d1));
    }
}

// Years of 0 and below take no days from Y but keep their own February;
// months past December run on into later years; the day is not checked.
TEST(Daycount, EqualsMonthByMonthSum) {
    for (int y = -801; y <= 801; y += 4 * 7 + 1)
        for (int m = -3; m <= 100; ++m) {
            std::int64_t sum = y <= 1 ? 0 : chrono_day(y, 1, 1) - 1;
            for (int i = 1; i < m; ++i)
                sum += chrono_length(y + (i - 1) / 12, (i - 1) % 12 + 1);
            for (int d : {-40, -1, 0, 1, 31, 400}) {
                SCOPED_TRACE(testing::Message() << y << " " << m << " " << d);
                ASSERT_EQ(daycount(y, m, d), sum + d);
            }
        }
}

// Near the 32-bit extremes, where no calendar reaches, twelve months on
// from any month is the twelve month lengths later.
TEST(Daycount, TwelveMonthsOnNearTheExtremes) {
    for (int y : {int_max, int_max - 1, 5879610, int_min, 1})
        for (int m = int_max - 12 - 40; m <= int_max - 12; ++m) {
            std::int64_t year_length = 0;
            for (int i = m; i < m + 12; ++i)
                year_length += month(y, i);
            SCOPED_TRACE(testing::Message() << y << " " << m);
            ASSERT_EQ(daycount(y, m + 12, 5) - daycount(y, m, 5), year_length);
        }
}

}  // namespace
