# A lone sign at the very end of input, after a wrong number: the end of
# input at the menu, status 0.
input:
7$
  -
output:
$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
