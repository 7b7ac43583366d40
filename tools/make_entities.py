#!/usr/bin/env python3
"""Writes exchange/html_entities.inc: every named character reference of
HTML (the WHATWG table, as Python's html.entities.html5 carries it), sorted
by name for a binary search. Names ending in ";" need it; the others are the
legacy forms a browser also takes without one.

    tools/make_entities.py > exchange/html_entities.inc
"""
import html.entities


def c_string(text):
    return '"' + "".join("\\%03o" % b if b < 0x20 or b >= 0x7F or b in (0x22, 0x5C, 0x3F) else chr(b)
                         for b in text.encode("utf-8")) + '"'


print("// Made by tools/make_entities.py from Python's html.entities.html5; do not edit.")
print("// {name, its text in UTF-8}, sorted by name.")
for name in sorted(html.entities.html5, key=lambda n: n.encode()):
    value = html.entities.html5[name]
    print("{%s, %s}," % (c_string(name), c_string(value)))
