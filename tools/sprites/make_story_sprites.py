#!/usr/bin/env python3
"""Draws the conversation panel's sprites (the two portraits, the bubble's pointer) as PNGs.

Plain shapes, 4x supersampled; only the standard library. Run from the repository root:
    python3 tools/sprites/make_story_sprites.py content/sprites
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def clip(shape, mask):
    return lambda x, y: shape(x, y) and mask(x, y)


def rounded_rect(w, h, r):
    def inside(x, y):
        cx, cy = min(max(x, r), w - r), min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def render(size, layers, height=None):
    """layers: (shape, (r, g, b, a)) painted in order; shapes take pixel coordinates, y down."""
    pixels = bytearray()
    step = 1.0 / SAMPLES
    for py in range(height or size):
        pixels.append(0)  # PNG filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    colour = None
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                pixels += bytes(round(acc[i] / acc[3]) for i in range(3)) + bytes([round(alpha * 255)])
            else:
                pixels += bytes(4)
    return pixels


def write_png(path, size, pixels, height=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, height or size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(pixels), 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def portrait(background, skin, hair, clothes, extras):
    s = 256
    frame = circle(128, 128, 124)
    layers = [(frame, background)]
    layers.append((clip(ellipse(128, 262, 104, 84), frame), clothes))  # shoulders
    layers.append((rect(112, 150, 144, 190), skin))  # neck
    layers += extras["behind_face"]
    layers.append((ellipse(128, 112, 52, 60), skin))  # face
    layers.append((ellipse(74, 116, 9, 14), skin))  # ears
    layers.append((ellipse(182, 116, 9, 14), skin))
    layers.append((hair, extras["hair_colour"]))
    layers.append((circle(108, 112, 6), (40, 32, 30, 255)))  # eyes
    layers.append((circle(148, 112, 6), (40, 32, 30, 255)))
    layers += extras["front"]
    return s, render(s, layers)


def boss():
    suit, shirt, tie = (46, 52, 70, 255), (236, 238, 242, 255), (178, 36, 44, 255)
    grey = (150, 150, 158, 255)
    hair = lambda x, y: (ellipse(128, 80, 56, 34)(x, y) and y < 84) and not ellipse(128, 92, 40, 22)(x, y)
    front = [
        (polygon([(108, 190), (148, 190), (128, 236)]), shirt),  # collar
        (polygon([(122, 194), (134, 194), (138, 240), (128, 250), (118, 240)]), tie),
        (ellipse(128, 142, 22, 7), grey),  # moustache
        (rect(96, 96, 120, 100), grey),  # brows
        (rect(136, 96, 160, 100), grey),
        (ellipse(128, 158, 10, 3), (150, 70, 70, 255)),  # mouth
    ]
    return portrait((70, 116, 190, 255), (232, 190, 160, 255), hair, suit,
                    {"behind_face": [], "hair_colour": grey, "front": front})


def dere():
    jacket, cap = (236, 122, 36, 255), (236, 122, 36, 255)
    brown = (92, 58, 36, 255)
    hair = lambda x, y: ellipse(128, 92, 58, 44)(x, y) and y < 100
    front = [
        (lambda x, y: ellipse(128, 70, 60, 30)(x, y) and y < 74, cap),  # cap crown
        (ellipse(156, 76, 42, 9), (200, 96, 24, 255)),  # visor
        (circle(128, 58, 8), (255, 255, 255, 255)),  # cap badge
        (polygon([(110, 190), (146, 190), (128, 214)]), (250, 236, 210, 255)),  # shirt
        (rect(124, 214, 132, 256), (200, 96, 24, 255)),  # zip
        (lambda x, y: ellipse(128, 146, 18, 12)(x, y) and y > 146, (150, 60, 60, 255)),  # smile
    ]
    behind = [(ellipse(128, 150, 70, 70), brown)]  # hair below the cap, to the neck
    return portrait((88, 176, 120, 255), (244, 204, 170, 255), hair, jacket,
                    {"behind_face": behind, "hair_colour": brown, "front": front})


def pointer():
    """A pointer below a bubble, white so the image's colour tints it; its tip at the bottom middle."""
    s = 64
    return s, render(s, [(polygon([(0, 0), (64, 0), (32, 64)]), (255, 255, 255, 255))])


def bubble():
    """A bubble body, white, in the proportions between a one-line and a two-line bubble, so
    its rounded corners stretch little either way."""
    w, h = 410, 100
    return (w, h), render(w, [(rounded_rect(w, h, 34), (255, 255, 255, 255))], h)


def arrow():
    s = 64
    return s, render(s, [(polygon([(4, 14), (60, 14), (32, 54)]), (255, 255, 255, 255))])


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/sprites")
    out.mkdir(parents=True, exist_ok=True)
    makers = [("portrait_boss", boss), ("portrait_dere", dere), ("bubble_pointer", pointer), ("ready_arrow", arrow),
              ("bubble", bubble)]
    for name, make in makers:
        size, pixels = make()
        width, height = size if isinstance(size, tuple) else (size, size)
        write_png(out / f"{name}.png", width, pixels, height)
        print(out / f"{name}.png")


if __name__ == "__main__":
    main()
