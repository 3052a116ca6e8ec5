#include "calendar_math.h"

namespace {

// Takes any a and b > 0. Returns floor(a / b): truncation rounds a negative
// quotient up, so step it down when there is a remainder.
constexpr std::int64_t floordiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0);
}

// Takes any year x with |x| < 2^62. Returns the leap years in 1 .. x - 1
// for x >= 1; in general leaps(b) - leaps(a) counts the leap years in
// a .. b - 1, for years on either side of 0 alike.
constexpr std::int64_t leaps(std::int64_t x) {
    return floordiv(x - 1, 4) - floordiv(x - 1, 100) + floordiv(x - 1, 400);
}

// Takes years a <= b, |a|, |b| < 2^40. Returns the days in years a .. b - 1.
constexpr std::int64_t days_between(std::int64_t a, std::int64_t b) {
    return 365 * (b - a) + leaps(b) - leaps(a);
}

// Takes any year and month. Returns the days in months 1 .. m - 1, rolled
// over into later years; 0 for m <= 1. In [0, 2^36): at most 178956970
// whole years and 11 months.
std::int64_t days_before_month(int year, int m) {
    constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (m <= 1)
        return 0;
    const std::int64_t y = std::int64_t{year} + (m - 1) / 12;  // year of month m, < 2^32
    const int r = (m - 1) % 12;                                // months of y before m
    return days_between(year, y) + before[r] + (r >= 2 && leap(y));
}

}  // namespace

bool leap(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int64_t Y(int year) {
    return year <= 1 ? 0 : days_between(1, year);
}

int month(int year, int m) {
    constexpr int length[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int64_t k = std::int64_t{m} - 1;  // months after January of year
    const std::int64_t y = year + floordiv(k, 12);
    const int i = static_cast<int>(k - floordiv(k, 12) * 12);  // 0 .. 11
    return length[i] + (i == 1 && leap(y));
}

std::int64_t daycount(int year, int m, int d) {
    return Y(year) + days_before_month(year, m) + d;
}
