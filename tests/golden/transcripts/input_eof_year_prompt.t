# Input ends at the year prompt: the year calendar does not run, the
# closing line, status 1.
input:
1$
output:
$
@menu$
输入你所查寻日历的年份：$
感谢您的使用！$
status: 1
