# Bad input at the date prompt after two numbers: the rest of the line is
# discarded, the message is written, the prompt comes again and all three
# numbers are read afresh (6 January 2019, a Sunday).
input:
3$
2019 1 x 5$
2019 1 6$
5$
output:
$
@menu$
输入年月日：$
请输入正确数字$
输入年月日：$
当天是星期日$
^G$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
