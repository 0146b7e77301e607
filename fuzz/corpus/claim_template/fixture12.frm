810 part 2 of the name
14
2
830 part 3
14
3
850 last of its row
33
0
11250 primary's half
33
0
21260 the other half
33
0
1320 empty: no line feed
12
0
-1520 disk and preprinted only
1003
0
2005 insurance type
57
5001
2050 another plan
66
6005
2405 letters
0
8000
2440 a character
0
9065
6120 below BM2
1001
0
