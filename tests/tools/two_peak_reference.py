#!/usr/bin/env python3
"""Reference values of the two-peak spectra, written straight from their
formulas with Python's own gamma function and float32 rounding of the fit
coefficients (numpy-free: struct packs to single precision).  Prints the
partial records, S1/c1, S2/c2 of the TORSETHAUGEN form and the two parts of
the 2004 form for a few (omega, Hs, Tp) in both branches, as C++ rows."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


PI0 = 3.1415926536


def g0(n, m):
    return 1.0 / ((1.0 / m) * (n / m) ** (-(n - 1.0) / m) * math.gamma((n - 1.0) / m))


def a_gamma(gamma, n, m):
    e = (f32(2.2) * m ** (-f32(3.3)) + f32(0.57)) * n ** (f32(0.53) - f32(0.58) * m ** f32(0.37)) \
        + f32(0.94) - f32(1.04) * m ** (-f32(1.9))
    base = n - 2.0 * m ** f32(0.28) + f32(5.3)
    lg = math.log(gamma)
    lge = 0.0 if lg == 0.0 else lg ** e
    return (1.0 + f32(4.1) * base ** (f32(0.96) - f32(1.45) * m ** f32(0.1)) * lge) / gamma


def partial(h, t, gamma, m, n, f):
    x = f * t
    sigma = f32(0.07) if x < 1.0 else f32(0.09)
    return (h * h * t / 16.0) * g0(n, m) * a_gamma(gamma, n, m) * x ** (-n) * \
        math.exp(-(n / m) * x ** (-m)) * gamma ** math.exp(-(x - 1.0) ** 2 / (2 * sigma * sigma))


def records(hs, tp):
    tf = 6.6 * hs ** (1.0 / 3.0)
    tl = 2.0 * math.sqrt(hs)
    g = 35.0 * (1.0 + 3.5 * math.exp(-hs / 1.0))
    n = 0.5 * math.sqrt(hs) + 3.2
    if tp <= tf:
        eps = (tf - tp) / (tf - tl)
        r = (1 - 0.7) * math.exp(-(eps / 0.5) ** 2) + 0.7
        h1 = r * hs
        p1 = (h1, tp, g * (2 * PI0 / 9.81 * h1 / tp ** 2) ** 0.857, 4.0, n)
        p2 = (math.sqrt(1 - r * r) * hs, tf + 2.0, 1.0, 4.0, n)
    else:
        eps = (tp - tf) / (25.0 - tf)
        r = (1 - 0.6) * math.exp(-(eps / 0.3) ** 2) + 0.6
        p1 = (r * hs, tp, g * (2 * PI0 / 9.81 * hs / tf ** 2) ** 0.857 * (1 + 6.0 * eps), 4.0, n)
        h2 = math.sqrt(1 - r * r) * hs
        m2 = 4.0 * (1 - 0.7 * math.exp(-hs / 3.0))
        s = max(0.01, 0.08 * (1 - math.exp(-hs / 3.0)))
        t2 = max(2.5, (16 * s * 0.4 ** n / (g0(n, m2) * h2 ** 2)) ** (-1.0 / (n - 1)))
        p2 = (h2, t2, 1.0, m2, n)
    return p1, p2


def parts_2004(omega, hs, tp):
    af, al, au, a10, a1, kg, b1, a20, a2, a3 = 6.6, 2.0, 25.0, 0.7, 0.5, 35.0, 2.0, 0.6, 0.3, 6.0
    two_pi = 6.283185307179586
    f = omega / two_pi
    tf = af * hs ** (1.0 / 3.0)
    x1 = f * tp
    sigma = 0.07 if x1 < 1 else 0.09
    if tp <= tf:
        eps = (tf - tp) / (tf - al * hs ** 0.5)
        r = (1 - a10) * math.exp(-(eps / a1) ** 2) + a10
        gamma = max(1.0, kg * (0.6404877988970016 * r * hs / tp ** 2) ** (6.0 / 7.0))
        h1, h2, t2 = r * hs, math.sqrt(1 - r * r) * hs, tf + b1
    else:
        eps = (tp - tf) / (au - tf)
        gamma = max(1.0, kg * (0.6404877988970016 * hs / tf ** 2) ** (6.0 / 7.0) * (1 + a3 * eps))
        r = (1 - a20) * math.exp(-(eps / a2) ** 2) + a20
        h1, h2 = r * hs, math.sqrt(1 - r * r) * hs
        t2 = af * h2 ** (1.0 / 3.0)
    level = f32(3.26)
    s1 = (h1 ** 2 * tp / 16) * level * (1 + 1.1 * math.log(gamma) ** 1.19) / gamma * x1 ** -4.0 * \
        math.exp(-x1 ** -4.0) * gamma ** math.exp(-(x1 - 1) ** 2 / (2 * sigma ** 2)) / two_pi
    x2 = f * t2
    s2 = (h2 ** 2 * t2 / 16) * level * x2 ** -4.0 * math.exp(-x2 ** -4.0) / two_pi
    return s1, s2


CASES = [(0.6, 4.0, 6.0), (0.9, 4.0, 10.0), (0.4, 4.0, 14.0), (1.3, 2.0, 16.0), (0.7, 6.0, 9.0)]
for omega, hs, tp in CASES:
    p1, p2 = records(hs, tp)
    f = 0.5 * omega / PI0
    s1 = partial(*p1, f) * 0.5 / PI0
    s2 = partial(*p2, f) * 0.5 / PI0
    q1, q2 = parts_2004(omega, hs, tp)
    vals = ', '.join('%.17g' % v for v in (*p1, *p2, s1, s2, q1, q2))
    print('    {%r, %r, %r, {%s}},' % (omega, hs, tp, vals))
