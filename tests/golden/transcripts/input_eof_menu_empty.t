# Empty input: the end of input at the menu closes like choice 5.
input:
output:
$
@menu$
感谢您的使用！$
status: 0
