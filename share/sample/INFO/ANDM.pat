Mary Anderson
1207 Walnut Avenue
Springfield, IL 62702
Ms.
20
N
300.02


1
01/31/22


Anderson, Mary
 0
 1/31/2022
H




(217) 555-0142

04/12/1978
2












120





160
















































































































































 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57
