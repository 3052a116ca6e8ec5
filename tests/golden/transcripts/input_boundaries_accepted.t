# The 32-bit boundaries themselves are numbers: -2147483648 and 2147483647
# are two wrong menu numbers on one line, and the 5 after them exits.
input:
-2147483648 2147483647 5$
output:
$
@menu$
请输入正确数字$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
