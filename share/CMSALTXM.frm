903    1 insurance type (choice)
57
5001
954    1a insured's ID
28
0
1103   2 patient's name
14
0
1131   3 birth date
24
0
1142   3 sex
25
6005
1150   4 insured's name
32
0
1303   5 patient's address
2
0
1333   6 relationship
27
5005
1350   7 insured's address
91
0
1503   5 city, state, zip
3
0
1550   7 city
92
0
1574   7 state
93
0
1750   7 zip
94
0
1766   7 phone
95
0
21903  9 other insured's name
32
10000
1950   11 policy group
34
0
22103  9a other insured's policy
34
10000
2134   10a employment
63
6006
2153   11a insured's birth date
36
0
2168   11a sex
37
6007
2334   10b auto accident
64
6006
2350   11b employer
35
0
2534   10c other accident
65
6006
2550   11c plan name
33
0
2703   10d
12
0
2752   11d another plan
66
6005
3109   12 signature
54
0
3137   12 date
0
9000
3156   13 signature
58
0
3303   14 date of current illness
26
0
3354   16 dates unable to work
77
0
3504   17 referring provider
60
0
3533   17b NPI
4061
0
3554   18 hospitalization dates
80
0
3703   19 additional claim information
51
0
3903   21A
7
0
3916   21B
8
0
3929   21C
9
0
4150   22 resubmission code
82
0
4350   23 prior authorization
62
0
4703   24A from (line 1)
0
1000
4712   24A to
0
1003
4721   24B place of service
52
20000
4725   24D procedure and modifier
0
2000
4745   24E diagnosis pointer
0
28000
4751   24F charges
0
3000
4760   24G units
0
2001
4768   24J rendering provider NPI
5040
20000
4903   24A from (line 2)
0
1000
4912   24A to
0
1003
4921   24B place of service
52
20000
4925   24D procedure and modifier
0
2000
4945   24E diagnosis pointer
0
28000
4951   24F charges
0
3000
4960   24G units
0
2001
4968   24J rendering provider NPI
5040
20000
5103   24A from (line 3)
0
1000
5112   24A to
0
1003
5121   24B place of service
52
20000
5125   24D procedure and modifier
0
2000
5145   24E diagnosis pointer
0
28000
5151   24F charges
0
3000
5160   24G units
0
2001
5168   24J rendering provider NPI
5040
20000
5303   24A from (line 4)
0
1000
5312   24A to
0
1003
5321   24B place of service
52
20000
5325   24D procedure and modifier
0
2000
5345   24E diagnosis pointer
0
28000
5351   24F charges
0
3000
5360   24G units
0
2001
5368   24J rendering provider NPI
5040
20000
5503   24A from (line 5)
0
1000
5512   24A to
0
1003
5521   24B place of service
52
20000
5525   24D procedure and modifier
0
2000
5545   24E diagnosis pointer
0
28000
5551   24F charges
0
3000
5560   24G units
0
2001
5568   24J rendering provider NPI
5040
20000
5703   24A from (line 6)
0
1000
5712   24A to
0
1003
5721   24B place of service
52
20000
5725   24D procedure and modifier
0
2000
5745   24E diagnosis pointer
0
28000
5751   24F charges
0
3000
5760   24G units
0
2001
5768   24J rendering provider NPI
5040
20000
5803   25 tax ID
1013
0
5816   25 SSN or EIN
1014
6002
5824   26 patient's account
84
0
5837   27 accept assignment
85
6005
5851   28 total charge
0
4000
5862   29 amount paid
0
4001
5874   33 phone
1006
0
5903   31 provider
1001
0
5924   32 facility
96
0
5950   33 billing provider
1001
0
6003   31 title
1002
0
6024   32 street
97
0
6050   33 street
1004
0
6124   32 city
98
0
6150   33 city
1005
0
6224   32a NPI
4109
0
6251   33a NPI
7040
0
6262   33b other ID
110
0
0
0
7000
