801    1 insurance type (choice)
57
5001
850    1a insured's ID
28
0
1001   2 patient's name
14
0
1031   3 birth date
24
0
1042   3 sex
25
6005
1050   4 insured's name
32
0
1201   5 patient's address
2
0
1233   6 relationship
27
5005
1250   7 insured's address
91
0
1401   5 city, state, zip
3
0
1450   7 city
92
0
1474   7 state
93
0
1650   7 zip
94
0
1666   7 phone
95
0
21801  9 other insured's name
32
10000
1850   11 policy group
34
0
22001  9a other insured's policy
34
10000
2034   10a employment
63
6006
2053   11a insured's birth date
36
0
2068   11a sex
37
6007
2234   10b auto accident
64
6006
2250   11b employer
35
0
2434   10c other accident
65
6006
2450   11c plan name
33
0
2601   10d
12
0
2652   11d another plan
66
6005
3009   12 signature
54
0
3037   12 date
0
9000
3056   13 signature
58
0
3202   14 date of current illness
26
0
3254   16 dates unable to work
77
0
3404   17 referring provider
60
0
3433   17b NPI
4061
0
3454   18 hospitalization dates
80
0
3602   19 additional claim information
51
0
3803   21A
7
0
3816   21B
8
0
3829   21C
9
0
4050   22 resubmission code
82
0
4250   23 prior authorization
62
0
4501   24A from (line 1)
0
1000
4510   24A to
0
1003
4519   24B place of service
52
20000
4525   24D procedure and modifier
0
2000
4545   24E diagnosis pointer
0
28000
4550   24F charges
0
3000
4559   24G units
0
2001
4568   24J rendering provider NPI
5040
20000
4701   24A from (line 2)
0
1000
4710   24A to
0
1003
4719   24B place of service
52
20000
4725   24D procedure and modifier
0
2000
4745   24E diagnosis pointer
0
28000
4750   24F charges
0
3000
4759   24G units
0
2001
4768   24J rendering provider NPI
5040
20000
4901   24A from (line 3)
0
1000
4910   24A to
0
1003
4919   24B place of service
52
20000
4925   24D procedure and modifier
0
2000
4945   24E diagnosis pointer
0
28000
4950   24F charges
0
3000
4959   24G units
0
2001
4968   24J rendering provider NPI
5040
20000
5101   24A from (line 4)
0
1000
5110   24A to
0
1003
5119   24B place of service
52
20000
5125   24D procedure and modifier
0
2000
5145   24E diagnosis pointer
0
28000
5150   24F charges
0
3000
5159   24G units
0
2001
5168   24J rendering provider NPI
5040
20000
5301   24A from (line 5)
0
1000
5310   24A to
0
1003
5319   24B place of service
52
20000
5325   24D procedure and modifier
0
2000
5345   24E diagnosis pointer
0
28000
5350   24F charges
0
3000
5359   24G units
0
2001
5368   24J rendering provider NPI
5040
20000
5501   24A from (line 6)
0
1000
5510   24A to
0
1003
5519   24B place of service
52
20000
5525   24D procedure and modifier
0
2000
5545   24E diagnosis pointer
0
28000
5550   24F charges
0
3000
5559   24G units
0
2001
5568   24J rendering provider NPI
5040
20000
5766   33 phone
1006
0
5802   25 tax ID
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
5850   28 total charge
0
4000
5862   29 amount paid
0
4001
5871   30 balance due
0
4002
5902   31 provider
1001
0
5924   32 facility
96
0
5950   33 billing provider
1001
0
6002   31 title
1002
0
6024   32 street
97
0
6050   33 street
1004
0
6115   31 date
0
9001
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
