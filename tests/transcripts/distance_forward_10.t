# Entered 1 January 2019, current 11 January 2019: 10 days; the result
# line ends with a line break, so an empty line stands before the closing line.
input:
4$
2019 1 1$
2019 1 11$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有10天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
