# After each command the closing line and a whole menu again; a wrong
# number after a command, then another command (March and April 2019).
input:
2 2019 3$
7$
2 2019 4$
5$
output:
$
@menu$
输入所查日历的年月：$
----------------------------$
         3月份$
SUN MON TUE WED THU FRI SAT$
                    1   2   $
3   4   5   6   7   8   9   $
10  11  12  13  14  15  16  $
17  18  19  20  21  22  23  $
24  25  26  27  28  29  30  $
31  $
$
感谢您的使用！$
$
@menu$
请输入正确数字$
@menu$
输入所查日历的年月：$
----------------------------$
         4月份$
SUN MON TUE WED THU FRI SAT$
    1   2   3   4   5   6   $
7   8   9   10  11  12  13  $
14  15  16  17  18  19  20  $
21  22  23  24  25  26  27  $
28  29  30  $
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
