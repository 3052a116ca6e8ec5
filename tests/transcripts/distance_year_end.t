# Across a year end: 31 December 2018 to 1 January 2019 is 1.
input:
4$
2018 12 31$
2019 1 1$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有1天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
