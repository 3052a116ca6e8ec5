# The last line of input has no line feed: "5" still exits.
input:
5
output:
$
@menu$
感谢您的使用！$
status: 0
