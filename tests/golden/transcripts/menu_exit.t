# Choosing 5 at once: the menu, then only the closing line.
input:
5$
output:
$
@menu$
感谢您的使用！$
status: 0
