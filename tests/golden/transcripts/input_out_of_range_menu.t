# Numbers outside -2147483648..2147483647 at the menu are bad input, not
# wrapped: each discards its line (the 5 after it is not taken).
input:
2147483648 5$
-2147483649 5$
123456789012345678901234567890 5$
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
