# Wrong menu numbers 0, 7 and -1: each gets the message, whose line the
# next menu's leading line feed ends, and the menu comes back.
input:
0$
7$
-1$
5$
output:
$
@menu$
请输入正确数字$
@menu$
请输入正确数字$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
