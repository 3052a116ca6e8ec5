// Day arithmetic of the proleptic Gregorian calendar from year 1 on: the
// years before it count no days (Y gives 0 for every year of 1 or less),
// though each keeps its own leap rule for its February.
//
// Day number 1 is 1 January of year 1, a Monday. Every function is a closed
// form over 64-bit intermediates, so each answers in constant time and none
// can overflow for any 32-bit year, month or day.
#ifndef NIANLI_CALENDAR_MATH_H
#define NIANLI_CALENDAR_MATH_H

#include <cstdint>

// Takes any year, 32-bit or a 64-bit year a month rolled into.
// Returns true when year is divisible by 4 and not by 100, or by 400;
// divisibility is tested on the value whatever its sign (0, -4, -400 leap).
bool leap(std::int64_t year);

// Takes any year. Returns the days in years 1 .. year - 1, in
// [0, 784352295574]; 0 for every year of 1 or less.
std::int64_t Y(int year);

// Takes any year and month. Returns the length of month m, in [28, 31].
// Months outside 1..12 roll over: month 13 is January of year + 1,
// month 0 is December of year - 1.
int month(int year, int m);

// Takes any year, month and day. Returns the day number of the date:
// Y(year), plus the lengths of months 1 .. m - 1 (rolled over as in month,
// none when m <= 1), plus d; the day is not checked against its month.
// Result in [-2^31, 2^40).
std::int64_t daycount(int year, int m, int d);

#endif
