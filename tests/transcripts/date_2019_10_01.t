# 1 October 2019 is a Tuesday and National Day.
input:
3$
2019 10 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期二$
^G$
当天为国庆节$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
