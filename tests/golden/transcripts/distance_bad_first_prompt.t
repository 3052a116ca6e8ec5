# Bad input at the first prompt: the rest of the line is discarded, the
# message is written and the first prompt comes again.
input:
4$
2019/1/1$
2019 1 1$
2019 1 11$
5$
output:
$
@menu$
输入年月日：$
请输入正确数字$
输入年月日：$
输入当前年月日：$
输入日期距今有10天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
