# Month 14 of 2019 rolls over to February 2020: entered 2019 14 1 (1 February
# 2020), current 1 March 2020 is 29 days.
input:
4$
2019 14 1$
2020 3 1$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有29天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
