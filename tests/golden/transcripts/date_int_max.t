# The largest 32-bit numbers: month 2147483647 of year 2147483647 rolls
# over to July of year 2326440617, and day 2147483647 of it has day number
# 851862470517, a Tuesday; month 2147483647 is no holiday.
input:
3$
2147483647 2147483647 2147483647$
5$
output:
$
@menu$
输入年月日：$
当天是星期二$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
