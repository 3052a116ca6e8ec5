# Input ends after two of the date's three numbers: the report is not made,
# the closing line is written and the exit status is 1.
input:
3$
2019 1$
output:
$
@menu$
输入年月日：$
感谢您的使用！$
status: 1
