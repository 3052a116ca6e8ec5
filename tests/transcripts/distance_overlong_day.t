# An overlong day counts into the next month: 29 February 2019 is 1 March
# 2019, so the distance to 1 March 2019 is 0.
input:
4$
2019 2 29$
2019 3 1$
5$
output:
$
@menu$
输入年月日：$
输入当前年月日：$
输入日期距今有0天$
$
感谢您的使用！$
$
@menu$
感谢您的使用！$
status: 0
