#!/usr/bin/env python3
"""Reference moments of windowed sea-state spectra for tests/seastate.

Independent of the engine: the JONSWAP density and the raised-cosine
window are written out here from their formulas and integrated with
mpmath's tanh-sinh quadrature at 40 digits, splitting at every point where
the integrand's form changes (taper ends, band ends, the peak), so the
numbers are the exact windowed moments, not a reproduction of the
engine's adaptive Newton-Cotes scheme (which stops at an absolute
tolerance of 0.001 and gives slightly different values).

JONSWAP level 0.0624 / (0.230 + 0.0336 g - 0.185 / (1.9 + g)), widths
0.07 / 0.09, analysis window (0.1, sqrt(19.62 / Hs), 0.01, 0.01).

Run: python3 tests/tools/windowed_moments_reference.py
"""
from mpmath import mp, mpf, exp, cos, pi, sqrt, quad

mp.dps = 40


def jonswap(w, hs, tp, gamma):
    wp = 2 * pi / tp
    alpha = mpf("0.0624") / (mpf("0.230") + mpf("0.0336") * gamma - mpf("0.185") / (mpf("1.9") + gamma))
    sigma = mpf("0.07") if w <= wp else mpf("0.09")
    r = exp(-((w - wp) ** 2) / (2 * sigma ** 2 * wp ** 2))
    return alpha * hs ** 2 * wp ** 4 / w ** 5 * exp(-mpf("1.25") * (wp / w) ** 4) * gamma ** r


def window(w, lo, hi, dlo, dhi):
    if w < lo:
        return mpf("0.5") - mpf("0.5") * cos(pi * ((w - lo) - dlo) / dlo) if w > lo - dlo else mpf(0)
    if w <= hi:
        return mpf(1)
    return mpf("0.5") + mpf("0.5") * cos(pi * (w - hi) / dhi) if w < hi + dhi else mpf(0)


def moment(k, hs, tp, gamma, lo, hi, dlo, dhi):
    wp = 2 * pi / tp
    points = sorted({lo - dlo, lo, wp, hi, hi + dhi})
    f = lambda w: w ** k * jonswap(w, hs, tp, gamma) * window(w, lo, hi, dlo, dhi)
    return quad(f, points)


def main():
    hs, tp, gamma = mpf(4), mpf(10), mpf("3.3")
    lo, hi, dlo, dhi = mpf("0.1"), sqrt(mpf("19.62") / hs), mpf("0.01"), mpf("0.01")
    m0 = moment(0, hs, tp, gamma, lo, hi, dlo, dhi)
    m2 = moment(2, hs, tp, gamma, lo, hi, dlo, dhi)
    print("JONSWAP Hs 4 Tp 10 gamma 3.3, analysis window")
    print("  m0 =", mp.nstr(m0, 17))
    print("  Hs =", mp.nstr(4 * sqrt(m0), 17))
    print("  Tz =", mp.nstr(2 * pi * sqrt(m0 / m2), 17))


if __name__ == "__main__":
    main()
