BLUE CROSS OF THE VALLEY
PO Box 1200
Springfield, IL 62701
80
85
60
40
120
110
150
25
BCV001
carried 13
carried 14
carried 15
carried 16
carried 17
carried 18
carried 19
carried 20
carried 21
carried 22
carried 23
carried 24
carried 25
carried 26
carried 27
carried 28
carried 29
carried 30
