# The choice shares its line with the month calendar's numbers: "2 2020 2"
# runs February 2020 at once, and the month prompt is still written.
input:
2 2020 2$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         2月份$
SUN MON TUE WED THU FRI SAT$
                        1   $
2   3   4   5   6   7   8   $
9   10  11  12  13  14  15  $
16  17  18  19  20  21  22  $
23  24  25  26  27  28  29  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
