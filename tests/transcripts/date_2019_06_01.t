# 1 June 2019 is a Saturday and Children's Day.
input:
3$
2019 6 1$
5$
output:
$
@menu$
输入年月日：$
当天是星期六$
^G$
当天为儿童节$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
