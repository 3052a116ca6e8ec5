# Bad input after the year at the month prompt: the year already read is
# dropped and both numbers are read afresh, so August 2019 is shown, not
# a month of 2020.
input:
2$
2020$
x$
2019 8$
5$
output:
$
@menu$
输入所查日历的年月：$
请输入正确数字$
输入所查日历的年月：$
----------------------------$
         8月份$
SUN MON TUE WED THU FRI SAT$
                1   2   3   $
4   5   6   7   8   9   10  $
11  12  13  14  15  16  17  $
18  19  20  21  22  23  24  $
25  26  27  28  29  30  31  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
