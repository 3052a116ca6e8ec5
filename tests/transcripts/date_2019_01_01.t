# 1 January 2019 is a Tuesday and New Year's Day: the weekday line, a line
# holding only the bell, then the New Year line with no line break, so the
# closing line follows directly with no empty line between.
input:
3$
2019 1 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期二$
^G$
当天为元旦$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
