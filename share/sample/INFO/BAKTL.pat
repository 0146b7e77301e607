Tom and Lisa Baker
55 Cedar Court
Chatham, IL 62629

25%
N
V61.10


1
01/31/22


Baker, Tom
 0
 1/31/2022
I




(217) 555-0199




1
XJH884120017
@BCBSIL
P.O. Box 805107
Chicago, IL 60680
Tom Baker






130





















































































































































 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57
