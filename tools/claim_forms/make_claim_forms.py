#!/usr/bin/env python3
"""Writes the shipped claim form templates (share/*.frm).

Every field sits on the form's print grid (10 columns and 6 lines an inch; cell 1 of a line
0.35 inch from the paper's left edge, line 1 0.24 inch from its top). A template position is
row x 100 + column (insurer digit x 10000 in front): the row is the form's line + 3 (the
first printed line, row 4, is the form's line 1; service lines stand on odd rows, their
shaded halves on the even rows above) and the column the grid's column + 2 (the print
engine adds half a column on claim pages). The form itself is drawn by the program
(app/printing/claim_form_picture.cpp) on the same grid.
Run from anywhere:  python3 tools/claim_forms/make_claim_forms.py
"""
import os

SHARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "share")


# One field: its form line and grid column, source, kind and comment; digit: the insurer digit.
# Amounts stand right-aligned in a field of 9 (charges) or 10 (totals) columns, and the paid
# 0 after five blanks: their columns are those of the field, so that the figures fall in
# the box.
def E(line, col, src, kind, box, digit=0, neg=False, kindtext=None):
    return (line, col, src, kind, box, digit, neg, kindtext)
def entries(hcfa, alt, nodate31):
    e = []
    e += [E(8, 1, 57, 5001, "1 insurance type (choice)"), E(8, 50, 28, 0, "1a insured's ID")]
    e += [E(10, 1, 14, 0, "2 patient's name"), E(10, 31, 24, 0, "3 birth date"), E(10, 42, 25, 6005, "3 sex"),
          E(10, 50, 32, 0, "4 insured's name")]
    e += [E(12, 1, 2, 0, "5 patient's address"), E(12, 33, 27, 5005, "6 relationship"), E(12, 50, 91, 0, "7 insured's address")]
    e += [E(14, 1, 3, 0, "5 city, state, zip"), E(14, 50, 92, 0, "7 city"), E(14, 74, 93, 0, "7 state")]
    e += [E(16, 50, 94, 0, "7 zip"), E(16, 65, 95, 0, "7 phone")]
    e += [E(18, 1, 32, 10000, "9 other insured's name", digit=2), E(18, 50, 34, 0, "11 policy group")]
    e += [E(20, 1, 34, 10000, "9a other insured's policy", digit=2), E(20, 35, 63, 6006, "10a employment"),
          E(20, 53, 36, 0, "11a insured's birth date"), E(20, 68, 37, 6007, "11a sex")]
    e += [E(22, 35, 64, 6006, "10b auto accident"), E(22, 50, 35, 0, "11b employer")]
    e += [E(24, 35, 65, 6006, "10c other accident"), E(24, 50, 33, 0, "11c plan name")]
    e += [E(26, 30, 12, 0, "10d"), E(26, 52, 66, 6005, "11d another plan")]
    e += [E(30, 7, 54, 0, "12 signature"), E(30, 37, 0, 9000, "12 date"), E(30, 56, 58, 0, "13 signature")]
    e += [E(32, 2, 26, 0, "14 date of current illness"), E(32, 54, 77, 0, "16 dates unable to work")]
    e += [E(34, 4, 60, 0, "17 referring provider"), E(34, 34, 4061, 0, "17b NPI"), E(34, 54, 80, 0, "18 hospitalization dates")]
    e += [E(36, 1, 51, 0, "19 additional claim information")]
    e += [E(38, 3, 7, 0, "21A"), E(38, 16, 8, 0, "21B"), E(38, 29, 9, 0, "21C"), E(38, 50, 82, 0, "22 resubmission code")]
    e += [E(40, 50, 62, 0, "23 prior authorization")]
    for k in range(6):
        L = 44 + 2 * k
        e += [E(L, 1, 0, 1000, "24A from (line %d)" % (k + 1)), E(L, 10, 0, 1003, "24A to"),
              E(L, 19, 52, 20000, "24B place of service"), E(L, 25, 0, 2000, "24D procedure and modifier"),
              E(L, 44, 0, 28000, "24E diagnosis pointer"), E(L, 48, 0, 3000, "24F charges"),
              E(L, 58, 0, 2001, "24G units"), E(L, 68, 5040, 20000, "24J rendering provider NPI")]
    e += [E(56, 2, 1013, 0, "25 tax ID"), E(56, 17, 1014, 6002, "25 SSN or EIN"), E(56, 23, 84, 0, "26 patient's account"),
          E(56, 37, 85, 6005, "27 accept assignment"), E(56, 47, 0, 4000, "28 total charge")]
    if alt:
        e += [E(56, 58, 0, 4001, "29 amount paid")]
    else:
        e += [E(56, 58, 0, 9002, "29 amount paid (0)", kindtext="9002     0 00")]
    if hcfa:
        e += [E(56, 71, 0, 4002, "30 balance due")]
    else:
        e += [E(57, 66, 1006, 0, "33 phone")]
    e += [E(58, 23, 96, 0, "32 facility"), E(58, 50, 1001, 0, "33 billing provider")]
    e += [E(59, 1, 1001, 0, "31 provider"), E(59, 23, 97, 0, "32 street"), E(59, 50, 1004, 0, "33 street")]
    e += [E(60, 1, 1002, 0, "31 title"), E(60, 23, 98, 0, "32 city"), E(60, 50, 1005, 0, "33 city")]
    last = []
    if not nodate31:
        last += [E(61, 13, 0, 9001, "31 date")]
    last += [E(61, 24, 4109, 0, "32a NPI"), E(61, 51, 7040, 0, "33a NPI"), E(61, 62, 110, 0, "33b other ID")]
    e += last
    return e
def write(path, es):
    out = []
    for (L, C, src, kind, box, digit, neg, kindtext) in es:
        pos = digit * 10000 + (L + 3) * 100 + (C + 2)
        out.append("%-6d %s" % (pos, box))
        out.append(str(src))
        out.append(kindtext if kindtext else str(kind))
    out += ["0", "0", "7000"]
    open(path, "w", newline="").write("\r\n".join(out) + "\r\n")


FORMS = [
    # name, HCFA layout (box 30 balance due instead of box 33's phone), amount paid as a
    # figure instead of a printed 0, no date by the signature
    ("CMS1500M", 0, 0, 0), ("CMS150XM", 0, 0, 1), ("CMSALTM", 0, 1, 0), ("CMSALTXM", 0, 1, 1),
    ("HCFA1500M", 1, 0, 0), ("HCFA150XM", 1, 0, 1), ("HCFAALTM", 1, 1, 0), ("HCFAALTXM", 1, 1, 1),
]

if __name__ == "__main__":
    for name, hcfa, alt, nodate in FORMS:
        write(os.path.join(SHARE, name + ".frm"), entries(hcfa, alt, nodate))
