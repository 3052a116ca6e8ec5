# The smallest 32-bit numbers: the year and month add nothing, so the day
# number is -2147483648, whose remainder by 7 is -2: no weekday line, only
# the holiday line.
input:
3$
-2147483648 -2147483648 -2147483648$
5$
output:
$
@menu$
输入年月日：$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
