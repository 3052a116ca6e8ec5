# A choice typed after white space and with a plus sign: "  +5" exits.
input:
  +5$
output:
$
@menu$
感谢您的使用！$
status: 0
