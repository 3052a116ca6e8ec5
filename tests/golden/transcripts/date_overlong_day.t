# An overlong day counts into the next month: 2019 4 31 has the weekday of
# 1 May 2019 (Wednesday), yet the holiday test sees 4 31: no holiday.
input:
3$
2019 4 31$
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
