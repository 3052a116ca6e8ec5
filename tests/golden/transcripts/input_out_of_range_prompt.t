# Numbers outside -2147483648..2147483647 at the month prompt, as the year
# or as the month: the message and the prompt again, both numbers read
# afresh; then December 2019.
input:
2$
2147483648 1$
2019 -2147483649$
2019 123456789012345678901234567890$
2019 12$
5$
output:
$
@menu$
输入所查日历的年月：$
请输入正确数字$
输入所查日历的年月：$
请输入正确数字$
输入所查日历的年月：$
请输入正确数字$
输入所查日历的年月：$
----------------------------$
         12月份$
SUN MON TUE WED THU FRI SAT$
1   2   3   4   5   6   7   $
8   9   10  11  12  13  14  $
15  16  17  18  19  20  21  $
22  23  24  25  26  27  28  $
29  30  31  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
