# A sign not followed by a digit is bad input at the menu: "-x", "+ 3" and
# "- 5" each discard their line (the 3 and the 5 are not taken).
input:
-x$
+ 3$
- 5$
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
