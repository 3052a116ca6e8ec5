# Month 0 adds no month lengths: 2019 0 1 has the weekday of 1 January 2019
# (Tuesday), and it is no holiday since the holiday test sees month 0.
input:
3$
2019 0 1$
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
