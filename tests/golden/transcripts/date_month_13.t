# Month 13 of 2019 is January 2020: 2019 13 1 has the weekday of 1 January
# 2020 (Wednesday), and it is no holiday since month 13 is not month 1.
input:
3$
2019 13 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期三$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
