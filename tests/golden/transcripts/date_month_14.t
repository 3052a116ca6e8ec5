# Month 14 of 2019 rolls over to February 2020: 2019 14 1 has the weekday
# of 1 February 2020 (Saturday), and it is no holiday.
input:
3$
2019 14 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期六$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
