1003   1 insurance type (choice)
57
5001
1052   1a insured's ID
28
0
1203   2 patient's name
14
0
1233   3 birth date
24
0
1244   3 sex
25
6005
1252   4 insured's name
32
0
1403   5 patient's address
2
0
1435   6 relationship
27
5005
1452   7 insured's address
91
0
1603   5 city, state, zip
3
0
1652   7 city
92
0
1676   7 state
93
0
1852   7 zip
94
0
1867   7 phone
95
0
22003  9 other insured's name
32
10000
2052   11 policy group
34
0
22203  9a other insured's policy
34
10000
2237   10a employment
63
6006
2255   11a insured's birth date
36
0
2270   11a sex
37
6007
2437   10b auto accident
64
6006
2452   11b employer
35
0
2637   10c other accident
65
6006
2652   11c plan name
33
0
2832   10d
12
0
2854   11d another plan
66
6005
3209   12 signature
54
0
3239   12 date
0
9000
3258   13 signature
58
0
3404   14 date of current illness
26
0
3456   16 dates unable to work
77
0
3606   17 referring provider
60
0
3636   17b NPI
4061
0
3656   18 hospitalization dates
80
0
3803   19 additional claim information
51
0
4005   21A
7
0
4018   21B
8
0
4031   21C
9
0
4052   22 resubmission code
82
0
4252   23 prior authorization
62
0
4603   24A from (line 1)
0
1000
4612   24A to
0
1003
4621   24B place of service
52
20000
4627   24D procedure and modifier
0
2000
4646   24E diagnosis pointer
0
28000
4652   24F charges
0
3000
4661   24G units
0
2001
4670   24J rendering provider NPI
5040
20000
4803   24A from (line 2)
0
1000
4812   24A to
0
1003
4821   24B place of service
52
20000
4827   24D procedure and modifier
0
2000
4846   24E diagnosis pointer
0
28000
4852   24F charges
0
3000
4861   24G units
0
2001
4870   24J rendering provider NPI
5040
20000
5003   24A from (line 3)
0
1000
5012   24A to
0
1003
5021   24B place of service
52
20000
5027   24D procedure and modifier
0
2000
5046   24E diagnosis pointer
0
28000
5052   24F charges
0
3000
5061   24G units
0
2001
5070   24J rendering provider NPI
5040
20000
5203   24A from (line 4)
0
1000
5212   24A to
0
1003
5221   24B place of service
52
20000
5227   24D procedure and modifier
0
2000
5246   24E diagnosis pointer
0
28000
5252   24F charges
0
3000
5261   24G units
0
2001
5270   24J rendering provider NPI
5040
20000
5403   24A from (line 5)
0
1000
5412   24A to
0
1003
5421   24B place of service
52
20000
5427   24D procedure and modifier
0
2000
5446   24E diagnosis pointer
0
28000
5452   24F charges
0
3000
5461   24G units
0
2001
5470   24J rendering provider NPI
5040
20000
5603   24A from (line 6)
0
1000
5612   24A to
0
1003
5621   24B place of service
52
20000
5627   24D procedure and modifier
0
2000
5646   24E diagnosis pointer
0
28000
5652   24F charges
0
3000
5661   24G units
0
2001
5670   24J rendering provider NPI
5040
20000
5804   25 tax ID
1013
0
5819   25 SSN or EIN
1014
6002
5825   26 patient's account
84
0
5839   27 accept assignment
85
6005
5853   28 total charge
0
4000
5864   29 amount paid (0)
0
9002     0 00
5968   33 phone
1006
0
6025   32 facility
96
0
6052   33 billing provider
1001
0
6103   31 provider
1001
0
6125   32 street
97
0
6152   33 street
1004
0
6203   31 title
1002
0
6225   32 city
98
0
6252   33 city
1005
0
6316   31 date
0
9001
6326   32a NPI
4109
0
6353   33a NPI
7040
0
6364   33b other ID
110
0
0
0
7000
