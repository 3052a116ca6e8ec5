# 1 August 2019 is a Thursday and Army Day.
input:
3$
2019 8 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期四$
^G$
当天为建军节$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
