# The five holidays the program knows, in 2019, each the first day of its
# month, and the weekday of each:
#   1 January, a Tuesday, New Year's Day: its line has no line break, so the
#     closing line follows directly, with no empty line between;
#   1 May, a Wednesday, Labour Day; 1 June, a Saturday, Children's Day;
#   1 August, a Thursday, Army Day; 1 October, a Tuesday, National Day:
#     each line ends with a line break, so an empty line stands before the
#     closing line.
# The bell stands alone on the line after each weekday line.
input:
3$
2019 1 1$
3$
2019 5 1$
3$
2019 6 1$
3$
2019 8 1$
3$
2019 10 1$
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
输入年月日：$
当天是星期三$
^G$
当天为劳动节$
$
感谢您的使用！$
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
输入年月日：$
当天是星期四$
^G$
当天为建军节$
$
感谢您的使用！$
$
@menu$
输入年月日：$
当天是星期二$
^G$
当天为国庆节$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
