# A sign after digits begins the next number: "2019-1-1" at the month
# prompt reads 2019 and -1 (the January page, headed 1), and the last -1
# is the next menu choice, a wrong number.
input:
2$
2019-1-1$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         1月份$
SUN MON TUE WED THU FRI SAT$
        1   2   3   4   5   $
6   7   8   9   10  11  12  $
13  14  15  16  17  18  19  $
20  21  22  23  24  25  26  $
27  28  29  30  31  $
$
感谢您的使用！$
$
@menu$
请输入正确数字$
@menu$
感谢您的使用！$
status: 0
