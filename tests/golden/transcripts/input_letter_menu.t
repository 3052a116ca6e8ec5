# A letter at the menu: the whole rest of its line is discarded (the 2 and
# the numbers after it run nothing), the message, a fresh menu.
input:
x 2 2019 1$
5$
output:
$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
