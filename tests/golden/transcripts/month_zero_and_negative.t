# A month of 0 or below gives the January page of the year typed,
# headed 1: month 0 of 2019, then month -3 of 2020.
input:
2 2019 0$
2 2020 -3$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         1月份$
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
输入所查日历的年月：$
----------------------------$
         1月份$
SUN MON TUE WED THU FRI SAT$
            1   2   3   4   $
5   6   7   8   9   10  11  $
12  13  14  15  16  17  18  $
19  20  21  22  23  24  25  $
26  27  28  29  30  31  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
