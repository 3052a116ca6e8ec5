# A bad character as the very last byte of input, with no line feed after
# it: the message and a fresh menu, then the end of input at the menu.
input:
x
output:
$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
