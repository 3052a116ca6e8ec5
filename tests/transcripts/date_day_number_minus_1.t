# Year 1, month 1, day -1 has day number -1: its remainder by 7 is -1, so
# no weekday line and no bell are written, only the holiday line.
input:
3$
1 1 -1$
5$
output:
$
@menu$
输入年月日：$
当天不是法定节日$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
