#!/usr/bin/env python3
"""Writes a copy of a TrueType font whose family is called NAME.

    tools/font_family_rename.py IN.ttf OUT.ttf NAME

Made data/duvad.ttf from Debian's DejaVuSansCondensed.ttf: the program asks
for its display font by the face name "duvad", and on Windows a private font
file is found by the family name inside it, not by its file name. The
family (1), style (2: Regular), unique (3), full (4) and PostScript (6) names
become NAME; the typographic and WWS names (16, 17, 21, 22) are dropped so
that no system groups the file with the original family. Every other table
is copied unchanged; checksums are recomputed.
"""
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def encode(platform, text):
    return text.encode("latin-1") if platform == 1 else text.encode("utf-16-be")


def renamed_name_table(table, name):
    fmt, count, storage = struct.unpack(">HHH", table[:6])
    new_text = {1: name, 2: "Regular", 3: name + " 2.37", 4: name, 6: name}
    records = []
    for i in range(count):
        pid, eid, lid, nid, length, offset = struct.unpack(">6H", table[6 + 12 * i:18 + 12 * i])
        if nid in (16, 17, 21, 22):
            continue
        raw = table[storage + offset:storage + offset + length]
        if nid in new_text:
            raw = encode(pid, new_text[nid])
        records.append((pid, eid, lid, nid, raw))
    records.sort(key=lambda r: r[:4])
    head = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    strings = b""
    for pid, eid, lid, nid, raw in records:
        head += struct.pack(">6H", pid, eid, lid, nid, len(raw), len(strings))
        strings += raw
    return head + strings


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    src, dst, name = sys.argv[1:]
    font = open(src, "rb").read()
    version, num = struct.unpack(">IH", font[:6])
    tables = {}
    for i in range(num):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        tables[tag] = font[offset:offset + length]
    tables[b"name"] = renamed_name_table(tables[b"name"], name)
    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"  # checkSumAdjustment, set below
    tables[b"head"] = bytes(head)

    tags = sorted(tables)
    entry = max(k for k in range(16) if 2 ** k <= len(tags))
    out = struct.pack(">IHHHH", version, len(tags), 16 * 2 ** entry, entry,
                      16 * len(tags) - 16 * 2 ** entry)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = bytearray(out + body)
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    struct.pack_into(">I", whole, head_at + 8, (0xB1B0AFBA - checksum(bytes(whole))) & 0xFFFFFFFF)
    open(dst, "wb").write(whole)


if __name__ == "__main__":
    main()
