# A count beyond the 32-bit range is written exactly: entered -2147483648 1
# -2147483648 (day number -2147483648), current 2147483647 2147483647
# 2147483647 (day number 851862470517), so 854009954165 days.
input:
4$
-2147483648 1 -2147483648$
2147483647 2147483647 2147483647$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有854009954165天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
