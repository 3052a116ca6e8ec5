# The same date twice is 0 days away.
input:
4$
2019 1 11$
2019 1 11$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有0天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
