# Year 1, month 1, day -7 has day number -7, a negative multiple of 7 whose
# remainder is 0: reported as Sunday.
input:
3$
1 1 -7$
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
