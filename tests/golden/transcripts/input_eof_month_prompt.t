# Input ends at the month prompt with only the year typed: the month
# calendar does not run, the closing line, status 1.
input:
2$
2019$
output:
$
@menu$
输入所查日历的年月：$
感谢您的使用！$
status: 1
