# The largest 32-bit month of the largest 32-bit year rolls to July of
# year 2326440617, beyond 32 bits, counted exactly; 1 July of that year is
# a Monday.
input:
2$
2147483647 2147483647$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         2147483647月份$
SUN MON TUE WED THU FRI SAT$
        1   2   3   4   5   $
6   7   8   9   10  11  12  $
13  14  15  16  17  18  19  $
20  21  22  23  24  25  26  $
27  28  29  30  31  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
