# Across February of a leap year: 28 February 2020 to 1 March 2020 is 2.
input:
4$
2020 2 28$
2020 3 1$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有2天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
