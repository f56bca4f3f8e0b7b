#!/usr/bin/env python3
"""Draws the Smith and polar chart backgrounds of the PR chart views as SVG.

Both pictures are 1024 x 1024 units, lines only (stroke #606060, width 1.5, no fill, transparent
background). The unit circle |G| = 1 has its centre at (512, 512) and radius 508; the horizontal
diameter is the real axis. Run it from the source root to rewrite resources/images/charts/.
"""
import cmath
import math
import os

SIZE = 1024
CENTRE = 512.0
RADIUS = 508.0
HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
          '<g fill="none" stroke="#606060" stroke-width="1.5">\n').format(s=SIZE)
FOOTER = '</g>\n</svg>\n'


def to_svg(g):
    """A point of the reflection plane in picture units (y grows downwards)."""
    return CENTRE + RADIUS * g.real, CENTRE - RADIUS * g.imag


def fmt(v):
    return ('%.3f' % v).rstrip('0').rstrip('.')


def arc(centre, radius, start, end):
    """The shorter arc of the circle (centre, radius) from start to end, all on the plane."""
    a0 = cmath.phase(start - centre)
    a1 = cmath.phase(end - centre)
    extent = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
    sweep = 1 if extent < 0 else 0  # clockwise on the plane is clockwise on screen
    x0, y0 = to_svg(start)
    x1, y1 = to_svg(end)
    r = radius * RADIUS
    return '<path d="M{} {} A{} {} 0 0 {} {} {}"/>\n'.format(
        fmt(x0), fmt(y0), fmt(r), fmt(r), sweep, fmt(x1), fmt(y1))


def gamma(z):
    return (z - 1) / (z + 1)


def circle(cx, cy, r):
    return '<circle cx="{}" cy="{}" r="{}"/>\n'.format(fmt(cx), fmt(cy), fmt(r))


def line(x0, y0, x1, y1):
    return '<line x1="{}" y1="{}" x2="{}" y2="{}"/>\n'.format(fmt(x0), fmt(y0), fmt(x1), fmt(y1))


def smith():
    out = [HEADER, circle(CENTRE, CENTRE, RADIUS),
           line(CENTRE - RADIUS, CENTRE, CENTRE + RADIUS, CENTRE)]
    # (resistance circle, reactance where it ends), (reactance arc, resistance where it ends)
    grid = [(0.2, 1, 0.2, 1), (0.5, 2, 0.5, 2), (1, 5, 1, 5), (2, 5, 2, 5), (5, 30, 5, 30)]
    for r, r_end_x, x, x_end_r in grid:
        r_centre = complex(r / (1 + r), 0)
        r_radius = 1 / (1 + r)
        for sign in (1, -1):
            out.append(arc(r_centre, r_radius, complex((r - 1) / (r + 1), 0), gamma(complex(r, sign * r_end_x))))
            x_centre = complex(1, 1 / (sign * x))
            out.append(arc(x_centre, 1 / x, gamma(complex(0, sign * x)), gamma(complex(x_end_r, sign * x))))
    # Two short arcs of x = +-50 close the grid at the right end of the real axis.
    for sign in (1, -1):
        x = 50.0
        out.append(arc(complex(1, 1 / (sign * x)), 1 / x, gamma(complex(0, sign * x)), complex(1, 0)))
    out.append(FOOTER)
    return ''.join(out)


def polar():
    out = [HEADER]
    for fraction in (1 / 3, 2 / 3, 1):
        out.append(circle(CENTRE, CENTRE, RADIUS * fraction))
    out.append(line(CENTRE - RADIUS, CENTRE, CENTRE + RADIUS, CENTRE))
    out.append(line(CENTRE, CENTRE - RADIUS, CENTRE, CENTRE + RADIUS))
    out.append(FOOTER)
    return ''.join(out)


def main():
    folder = os.path.join('resources', 'images', 'charts')
    os.makedirs(folder, exist_ok=True)
    for name, text in (('smith_chart.svg', smith()), ('polar_chart.svg', polar())):
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
