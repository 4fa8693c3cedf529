#!/usr/bin/env python3
"""Checks pixels of a PNG against a list of probes: "X Y is|not #RRGGBB TOLERANCE WHAT", after a
first line "WIDTH HEIGHT" that the image must have. "is" passes when no channel differs by more
than TOLERANCE, "not" when one does. Decodes 8-bit RGB and RGBA PNGs with zlib alone."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def main(png, probes):
    lines = open(probes).read().splitlines()
    want_w, want_h = map(int, lines[0].split())
    width, height, pixel = read_png(png)
    if (width, height) != (want_w, want_h):
        print(f"FAIL: {png} is {width} x {height}, not {want_w} x {want_h}", file=sys.stderr)
        return 1
    failed = 0
    for line in lines[1:]:
        x, y, how, colour, tolerance, what = line.split(maxsplit=5)
        x, y, tolerance = int(x), int(y), int(tolerance)
        want = tuple(int(colour[k:k + 2], 16) for k in (1, 3, 5))
        got = pixel(x, y)
        near = max(abs(g - w) for g, w in zip(got, want)) <= tolerance
        if near != (how == "is"):
            print(f"FAIL: {png} {what}: pixel ({x}, {y}) is #{bytes(got).hex()}, "
                  f"{'wanted' if how == 'is' else 'must not be'} {colour}", file=sys.stderr)
            failed = 1
    print(f"{png}: {len(lines) - 1} probes checked")
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
