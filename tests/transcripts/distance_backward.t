# An entered date later than the current one gives a negative count:
# entered 11 January 2019, current 1 January 2019 is -10.
input:
4$
2019 1 11$
2019 1 1$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有-10天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
