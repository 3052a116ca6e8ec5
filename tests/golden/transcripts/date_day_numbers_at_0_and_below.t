# Day numbers at 0 and below, all in year 1, January, none a holiday:
#   day 0 is day number 0, remainder 0: reported as Sunday;
#   day -1 is day number -1, whose remainder by 7 is -1: no weekday line and
#     no bell, only the holiday line;
#   day -7 is day number -7, a negative multiple of 7 whose remainder is 0:
#     reported as Sunday.
input:
3$
1 1 0$
3$
1 1 -1$
3$
1 1 -7$
5$
output:
$
@menu$
输入年月日：$
当天是星期日$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
输入年月日：$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
输入年月日：$
当天是星期日$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
