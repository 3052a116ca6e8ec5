# 1 May 2019 is a Wednesday and Labour Day; the Labour Day line ends with a
# line break, so an empty line stands before the closing line.
input:
3$
2019 5 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期三$
^G$
当天为劳动节$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
