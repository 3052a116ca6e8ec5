# 6 January 2019 is a Sunday and no statutory holiday.
input:
3$
2019 1 6$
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
