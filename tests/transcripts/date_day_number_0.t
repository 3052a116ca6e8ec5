# Year 1, month 1, day 0 has day number 0, remainder 0: reported as Sunday;
# month 1 day 0 is no holiday.
input:
3$
1 1 0$
5$
output:
$
@menu$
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
