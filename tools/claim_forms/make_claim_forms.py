#!/usr/bin/env python3
"""Writes the shipped claim form templates (share/*.frm) and the form pictures
(share/cms1500.bmp, share/hcfa1500.bmp) that whole-form printing paints under them.

Every box sits on the forms' print grid: 10 columns and 6 lines an inch, a position being
row x 100 + column (insurer digit x 10000 in front for one insurer's half of a field).
Run from anywhere:  python3 tools/claim_forms/make_claim_forms.py
"""
import os
import struct

SHARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "share")

# (position, source, kind, comment) of the boxes both forms share, top to bottom.
COMMON_TOP = [
    (901, 57, 5001, "1 insurance type (choice)"),
    (954, 28, 0, "1a insured's ID"),
    (1101, 14, 0, "2 patient's name"),
    (1131, 24, 0, "3 birth date"),
    (1142, 25, 6005, "3 sex"),
    (1150, 32, 0, "4 insured's name"),
    (1301, 2, 0, "5 patient's address"),
    (1333, 27, 5005, "6 relationship"),
    (1350, 91, 0, "7 insured's address"),
    (1501, 3, 0, "5 city, state, zip"),
    (1550, 92, 0, "7 city"),
    (1574, 93, 0, "7 state"),
    (1750, 94, 0, "7 zip"),
    (1766, 95, 0, "7 phone"),
    (21901, 32, 10000, "9 other insured's name"),
    (1950, 34, 0, "11 policy group"),
    (22101, 34, 10000, "9a other insured's policy"),
    (2134, 63, 6006, "10a employment"),
    (2153, 36, 0, "11a insured's birth date"),
    (2168, 37, 6007, "11a sex"),
    (2334, 64, 6006, "10b auto accident"),
    (2350, 35, 0, "11b employer"),
    (2534, 65, 6006, "10c other accident"),
    (2550, 33, 0, "11c plan name"),
    (2701, 12, 0, "10d"),
    (2752, 66, 6005, "11d another plan"),
    (3109, 54, 0, "12 signature"),
    (3137, 0, 9000, "12 date"),
    (3156, 58, 0, "13 signature"),
    (3302, 26, 0, "14 date of current illness"),
    (3354, 77, 0, "16 dates unable to work"),
    (3504, 60, 0, "17 referring provider"),
    (3533, 4061, 0, "17b NPI"),
    (3554, 80, 0, "18 hospitalization dates"),
    (3702, 51, 0, "19 additional claim information"),
    (3903, 7, 0, "21A"),
    (3916, 8, 0, "21B"),
    (3929, 9, 0, "21C"),
    (4150, 82, 0, "22 resubmission code"),
    (4350, 62, 0, "23 prior authorization"),
]

SERVICE_FIRST_ROW = 47  # line 1 of box 24 (its shaded upper half the row above); two rows a line


def service_lines():
    out = []
    for i in range(6):
        r = (SERVICE_FIRST_ROW + 2 * i) * 100
        out += [
            (r + 3, 0, 1000, "24A from (line %d)" % (i + 1)),
            (r + 12, 0, 1003, "24A to"),
            (r + 21, 52, 20000, "24B place of service"),
            (r + 25, 0, 2000, "24D procedure and modifier"),
            (r + 45, 0, 28000, "24E diagnosis pointer"),
            (r + 51, 0, 3000, "24F charges"),
            (r + 60, 0, 2001, "24G units"),
            (r + 68, 5040, 20000, "24J rendering provider NPI"),
        ]
    return out


def bottom(hcfa, paid_zero, dated):
    rows = [
        (5802, 1013, 0, "25 tax ID"),
        (5816, 1014, 6002, "25 SSN or EIN"),
        (5824, 84, 0, "26 patient's account"),
        (5837, 85, 6005, "27 accept assignment"),
        (5851, 0, 4000, "28 total charge"),
    ]
    rows.append((5862, 0, 9002, "29 amount paid (0)") if paid_zero else (5862, 0, 4001, "29 amount paid"))
    rows.append((5871, 0, 4002, "30 balance due") if hcfa else (5874, 1006, 0, "33 phone"))
    rows += [
        (5902, 1001, 0, "31 provider"),
        (5924, 96, 0, "32 facility"),
        (5950, 1001, 0, "33 billing provider"),
        (6002, 1002, 0, "31 title"),
        (6024, 97, 0, "32 street"),
        (6050, 1004, 0, "33 street"),
    ]
    if dated:
        rows.append((6113, 0, 9001, "31 date"))
    rows += [
        (6124, 98, 0, "32 city"),
        (6150, 1005, 0, "33 city"),
        (6224, 4109, 0, "32a NPI"),
        (6251, 7040, 0, "33a NPI"),
        (6262, 110, 0, "33b other ID"),
    ]
    return rows


# Printers cannot print in the outer quarter inch: no box starts left of column 3.
def printable(pos):
    col = pos % 100
    return pos - col + 3 if col < 3 else pos


def template(hcfa, paid_zero, dated):
    lines = []
    for pos, src, kind, note in COMMON_TOP + service_lines() + bottom(hcfa, paid_zero, dated):
        pos = printable(pos)
        lines.append("%-6d %s" % (pos, note))
        lines.append(str(src))
        if kind == 9002:
            lines.append("9002     0 00")  # fixed text 2: the paid amount set to 0
        else:
            lines.append(str(kind))
    lines += ["0", "0", "7000"]
    return "\r\n".join(lines) + "\r\n"


FORMS = {
    # name: (HCFA layout, amount paid printed as 0, date by the signature)
    "CMS1500M": (False, True, True),
    "CMS150XM": (False, True, False),
    "CMSALTM": (False, False, True),
    "CMSALTXM": (False, False, False),
    "HCFA1500M": (True, True, True),
    "HCFA150XM": (True, True, False),
    "HCFAALTM": (True, False, True),
    "HCFAALTXM": (True, False, False),
}

# ----- the form pictures -----
# Where the engine paints a picture (inches from the paper's corner) and how large.
PICTURE = {
    "cms1500.bmp": (-0.2125, 0.09, 8.44, 11.0),
    "hcfa1500.bmp": (-0.0225, 0.10, 8.3, 10.73),
}
DPI = 100  # pixels an inch of the picture
PRINTABLE_EDGE = 0.25  # inches: where the printer's page (and the picture) begins


def draw(name):
    left, top, width, height = PICTURE[name]
    w, h = int(width * DPI), int(height * DPI)
    px = [[1] * w for _ in range(h)]  # 1 white, 0 ink

    def xpix(col):  # a column (tenths of an inch from the paper edge; the picture starts at the printable edge)
        return int(round((col / 10.0 - PRINTABLE_EDGE - left) / width * w))

    def ypix(row):  # the top of a print row (1/6 inch each): row r's text stands from r / 6 inch
        return int(round((row / 6.0 - top) / height * h))

    def hline(row, c0, c1):
        y = max(0, min(h - 1, ypix(row)))
        for x in range(max(0, xpix(c0)), min(w, xpix(c1))):
            px[y][x] = 0

    def vline(col, r0, r1):
        x = max(0, min(w - 1, xpix(col)))
        for y in range(max(0, ypix(r0)), min(h, ypix(r1))):
            px[y][x] = 0

    def box(col, row, cols):  # a check box around column col of a row
        x0, x1 = xpix(col - 0.3), xpix(col + 1.3)
        y0, y1 = ypix(row + 0.05), ypix(row + 0.95)
        for x in range(x0, x1):
            px[y0][x] = px[y1][x] = 0
        for y in range(y0, y1):
            px[y][x0] = px[y][x1] = 0

    # Outline, the patient and insured halves, and the ruled box rows.
    for r in (8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 58, 63):
        hline(r + 0.5 if r == 8 else r, 0, 82)
    for i in range(7):
        hline(SERVICE_FIRST_ROW - 2 + 2 * i, 0, 82)
    vline(0, 8.5, 63)
    vline(82, 8.5, 63)
    vline(49, 8.5, 30)
    vline(30, 10, 20)
    for c in (11, 20, 24, 44, 50, 59, 67):
        vline(c, SERVICE_FIRST_ROW - 2, 58)
    vline(23, 58, 63)
    vline(49, 58, 63)
    # Check boxes where the templates put their marks.
    for c in (3, 10.1, 17, 25.8, 32.6, 41, 46.8):
        box(c, 9, 1)
    for c in (42, 47):
        box(c, 11, 1)
    for c in (33, 38, 43, 48):
        box(c, 13, 1)
    for r in (21, 23, 25):
        box(34, r, 1)
        box(40, r, 1)
    for c in (68, 75):
        box(c, 21, 1)
    for c in (52, 57):
        box(c, 27, 1)
    for c in (16, 18):
        box(c, 58, 1)
    for c in (37, 42):
        box(c, 58, 1)

    # 1-bit BMP, rows bottom up, each padded to 4 bytes.
    stride = ((w + 31) // 32) * 4
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if px[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    ppm = int(DPI / 0.0254)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + 8 + len(data), 0, 0, 14 + 40 + 8)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(data), ppm, ppm, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    with open(os.path.join(SHARE, name), "wb") as f:
        f.write(header + info + palette + data)


def main():
    for name, flags in FORMS.items():
        with open(os.path.join(SHARE, name + ".frm"), "w", newline="") as f:
            f.write(template(*flags))
    for name in PICTURE:
        draw(name)


if __name__ == "__main__":
    main()
