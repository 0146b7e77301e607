1103   1 insurance type (choice)
57
5001
1152   1a insured's ID
28
0
1303   2 patient's name
14
0
1333   3 birth date
24
0
1344   3 sex
25
6005
1352   4 insured's name
32
0
1503   5 patient's address
2
0
1535   6 relationship
27
5005
1552   7 insured's address
91
0
1703   5 city, state, zip
3
0
1752   7 city
92
0
1776   7 state
93
0
1952   7 zip
94
0
1967   7 phone
95
0
22103  9 other insured's name
32
10000
2152   11 policy group
34
0
22303  9a other insured's policy
34
10000
2337   10a employment
63
6006
2355   11a insured's birth date
36
0
2370   11a sex
37
6007
2537   10b auto accident
64
6006
2552   11b employer
35
0
2737   10c other accident
65
6006
2752   11c plan name
33
0
2932   10d
12
0
2954   11d another plan
66
6005
3309   12 signature
54
0
3339   12 date
0
9000
3358   13 signature
58
0
3504   14 date of current illness
26
0
3556   16 dates unable to work
77
0
3706   17 referring provider
60
0
3736   17b NPI
4061
0
3756   18 hospitalization dates
80
0
3903   19 additional claim information
51
0
4105   21A
7
0
4118   21B
8
0
4131   21C
9
0
4152   22 resubmission code
82
0
4352   23 prior authorization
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
4727   24D procedure and modifier
0
2000
4746   24E diagnosis pointer
0
28000
4750   24F charges
0
3000
4760   24G units
0
2001
4770   24J rendering provider NPI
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
4927   24D procedure and modifier
0
2000
4946   24E diagnosis pointer
0
28000
4950   24F charges
0
3000
4960   24G units
0
2001
4970   24J rendering provider NPI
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
5127   24D procedure and modifier
0
2000
5146   24E diagnosis pointer
0
28000
5150   24F charges
0
3000
5160   24G units
0
2001
5170   24J rendering provider NPI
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
5327   24D procedure and modifier
0
2000
5346   24E diagnosis pointer
0
28000
5350   24F charges
0
3000
5360   24G units
0
2001
5370   24J rendering provider NPI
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
5527   24D procedure and modifier
0
2000
5546   24E diagnosis pointer
0
28000
5550   24F charges
0
3000
5560   24G units
0
2001
5570   24J rendering provider NPI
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
5727   24D procedure and modifier
0
2000
5746   24E diagnosis pointer
0
28000
5750   24F charges
0
3000
5760   24G units
0
2001
5770   24J rendering provider NPI
5040
20000
5904   25 tax ID
1013
0
5919   25 SSN or EIN
1014
6002
5925   26 patient's account
84
0
5939   27 accept assignment
85
6005
5949   28 total charge
0
4000
5960   29 amount paid (0)
0
9002     0 00
5973   30 balance due
0
4002
6125   32 facility
96
0
6152   33 billing provider
1001
0
6203   31 provider
1001
0
6225   32 street
97
0
6252   33 street
1004
0
6303   31 title
1002
0
6325   32 city
98
0
6352   33 city
1005
0
6426   32a NPI
4109
0
6453   33a NPI
7040
0
6464   33b other ID
110
0
0
0
7000
