# Across February of a common year: 28 February 2019 to 1 March 2019 is 1.
input:
4$
2019 2 28$
2019 3 1$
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
