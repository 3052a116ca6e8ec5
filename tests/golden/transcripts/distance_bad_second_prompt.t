# Bad input at the second prompt: the rest of the line is discarded, the
# message is written and the second prompt comes again; the first date is
# kept (1 January 2019 to 11 January 2019 is 10).
input:
4$
2019 1 1$
2019 one 11$
2019 1 11$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
请输入正确数字$
输入当前年月日：$
输入日期距今有10天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
