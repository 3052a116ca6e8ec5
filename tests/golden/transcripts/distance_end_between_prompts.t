# Input ends after the first date: the second prompt is written, no count
# is made, the closing line follows and the exit status is 1.
input:
4$
2019 1 1$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
感谢您的使用！$
status: 1
