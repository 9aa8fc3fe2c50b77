#!/usr/bin/env python3
"""Writes boxes.fnt, the font file of the font_file replay: a cell 8 wide and 10 high and five
glyphs that use what only font files may hold (M, P, signs, commas, numbers of several digits,
blanks), one empty glyph and one whose record holds an invalid stroke code.

The file: word 0 the cell size ((width - 1) * 64 + height - 1), words 1 to 257 the offsets of the
glyph records of codes 0 to 255 and the end of the last one, then the records. A record packs
three stroke codes into each 16-bit word, bits 0-4 first; code 31, a blank, fills the last word.
"""
import os
import struct

WIDTH, HEIGHT = 8, 10
GLYPHS = {
    # a square, filled in colour 12 up to its border in colour 15
    'A': "BM-3,-4 R6D8L6U8 BM+2,+2 P12,15",
    # a cross of two diagonals, drawn by relative M
    'B': "BM-3,-4 M+6,+8 BM-6,+0 M+6,-8",
    # nothing: a record of length 0; the next character still stands a cell further on
    'C': "",
    # signs that cancel and negate: up 4, right 3, down 4 (each back to the centre), then left 3
    'D': "NU--4 NL-3 ND+4 L3",
    # a line of ten units across the cell, its string filled up with blanks
    'E': "BL5 R10",
}
INVALID = {'Z': [0x7C1F]}  # the codes 31, 0 and 31: 0 is no stroke

SYMBOLS = {**{str(d): d + 1 for d in range(10)}, '+': 11, ',': 12, '-': 13, 'U': 14, 'D': 15, 'R': 16,
           'L': 17, 'F': 18, 'E': 19, 'G': 20, 'H': 21, 'M': 22, 'B': 23, 'N': 24, 'P': 25, ' ': 31}


def record(strokes):
    codes = [SYMBOLS[s] for s in strokes]
    codes += [31] * (-len(codes) % 3)
    return [codes[i] | codes[i + 1] << 5 | codes[i + 2] << 10 for i in range(0, len(codes), 3)]


records = [b''] * 256
for char, strokes in GLYPHS.items():
    records[ord(char)] = struct.pack(f'<{len(record(strokes))}H', *record(strokes))
for char, words in INVALID.items():
    records[ord(char)] = struct.pack(f'<{len(words)}H', *words)

offsets = [516]
for r in records:
    offsets.append(offsets[-1] + len(r))
header = struct.pack('<258h', (WIDTH - 1) * 64 + HEIGHT - 1, *offsets)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'boxes.fnt'), 'wb') as out:
    out.write(header + b''.join(records))
