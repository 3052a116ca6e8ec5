# Input of white space only: the end of input at the menu, status 0.
input:
   $
^I$
  ^I  
output:
$
@menu$
感谢您的使用！$
status: 0
