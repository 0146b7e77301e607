Rosa Delgado
930 S. Fifth Street, Apt. 4
Springfield, IL 62703
Mrs.
20%
N
309.28


1
01/31/22


Delgado, Rosa
 24
 1/31/2022
I
    96.00



(217) 555-0177

09/30/1951
2

1
3QX7-LM2-KP41
@MEDB
P.O. Box 6703
Indianapolis, IN 46206
Rosa Delgado





120
































































12/31/2021:12/31/2021::::@MEDB::
0:24:120:96.00::::20%ת120תתתתתתתתתתתתתתתת




















































































 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57
