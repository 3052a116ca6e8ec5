# "2019-1-1" reads as year 2019, month -1, day -1: no month lengths, one
# day before the last day of 2018, so 30 December 2018, a Sunday; no holiday.
input:
3$
2019-1-1$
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
感谢您的使用！$
status: 0
