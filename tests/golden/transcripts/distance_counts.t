# Date distances, the current date's day number minus the entered date's:
#   1 January 2019 to 11 January 2019 is 10; the result line ends with a
#     line break, so an empty line stands before the closing line;
#   11 January 2019 to 1 January 2019 is -10: a later entered date gives a
#     negative count;
#   the same date twice is 0;
#   across February: 28 February 2019 to 1 March 2019 is 1, and in the leap
#     year 2020 it is 2;
#   across a year end: 31 December 2018 to 1 January 2019 is 1;
#   an overlong day counts into the next month: 29 February 2019 is 1 March
#     2019, 0 days from it;
#   month 14 of 2019 rolls over to February 2020: 2019 14 1 to 1 March 2020
#     is 29;
#   beyond 32 bits, written exactly: -2147483648 1 -2147483648 (day number
#     -2147483648) to 2147483647 2147483647 2147483647 (day number
#     851862470517) is 854009954165.
input:
4$
2019 1 1$
2019 1 11$
4$
2019 1 11$
2019 1 1$
4$
2019 1 11$
2019 1 11$
4$
2019 2 28$
2019 3 1$
4$
2020 2 28$
2020 3 1$
4$
2018 12 31$
2019 1 1$
4$
2019 2 29$
2019 3 1$
4$
2019 14 1$
2020 3 1$
4$
-2147483648 1 -2147483648$
2147483647 2147483647 2147483647$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有10天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有-10天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有0天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有1天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有2天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有1天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有0天$
$
感谢您的使用！$
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有29天$
$
感谢您的使用！$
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
