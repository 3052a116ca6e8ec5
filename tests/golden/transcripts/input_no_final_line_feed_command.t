# A command on a last line with no line feed: "2 2019 9" shows September
# 2019, then the end of input at the menu closes with status 0.
input:
2 2019 9
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         9月份$
SUN MON TUE WED THU FRI SAT$
1   2   3   4   5   6   7   $
8   9   10  11  12  13  14  $
15  16  17  18  19  20  21  $
22  23  24  25  26  27  28  $
29  30  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
