# February 1900: divisible by 100 but not by 400, so 28 days.
input:
2$
1900 2$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         2月份$
SUN MON TUE WED THU FRI SAT$
                1   2   3   $
4   5   6   7   8   9   10  $
11  12  13  14  15  16  17  $
18  19  20  21  22  23  24  $
25  26  27  28  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
