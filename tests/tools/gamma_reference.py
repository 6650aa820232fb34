#!/usr/bin/env python3
"""Reference values of the gamma function for tests/foundation/test_numeric.cpp.

Independent of the engine's rational/Stirling approximation: ln gamma is
summed from the asymptotic Stirling series with exact Bernoulli numbers at a
shifted argument (>= 60) in 60-digit decimal arithmetic, then shifted back by
the exact product; negative arguments use the reflection formula with a
decimal sine.  Every argument is taken as the exact value of its double.
The values are cross-checked against math.gamma (printed as rel_vs_math).

Run: python3 tests/tools/gamma_reference.py
"""
import math
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60

ARGS = [
    # tiny arguments (below 2.22e-16: 1/x)
    1e-20, 3e-300, -1e-20,
    # (0, 1)
    0.1, 0.25, 0.75, 0.999,
    # [1, 12)
    1.0, 1.5, 2.5, 3.7, 7.25, 10.1, 11.99,
    # [12, 171.624]
    12.0, 12.5, 20.3, 50.5, 100.0, 127.5, 128.5, 150.75, 170.0, 171.6,
    # negative non-integers
    -0.1, -1.5, -2.5, -3.3, -10.7, -50.5, -170.5,
    # left of -170.624, where gamma underflows
    -171.5, -180.5,
    # next to negative integers, just outside the "too near" stop
    -1.99999996, -4.9999999, -1.999999, -0.999, -9.9999998, -7.0000003,
    -0.5000001, -0.0001,
]


def bernoulli(n_max):
    """B_0..B_n_max (B_1 = -1/2) by the Akiyama-Tanigawa algorithm."""
    out = []
    a = [Fraction(0)] * (n_max + 1)
    for m in range(n_max + 1):
        a[m] = Fraction(1, m + 1)
        for j in range(m, 0, -1):
            a[j - 1] = j * (a[j - 1] - a[j])
        out.append(a[0])
    out[1] = -out[1]
    return out


B = bernoulli(80)


def dec(fr):
    return Decimal(fr.numerator) / Decimal(fr.denominator)


def pi_dec():
    """Pi to the context precision (decimal module recipe)."""
    getcontext().prec += 2
    three = Decimal(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 2
    return +s


PI = pi_dec()


def sin_dec(x):
    """Sine by its Taylor series (argument already reduced)."""
    getcontext().prec += 2
    i, lasts, s, fact, num, sign = 1, 0, x, 1, x, 1
    while s != lasts:
        lasts = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 2
    return +s


def ln_gamma_positive(x):
    """ln gamma(x) for x > 0 (Decimal)."""
    shift = 0
    prod = Decimal(1)
    z = x
    while z < 60:
        prod *= z
        z += 1
        shift += 1
    s = (z - Decimal("0.5")) * z.ln() - z + (2 * PI).ln() / 2
    for k in range(1, 40):
        s += dec(B[2 * k]) / (2 * k * (2 * k - 1)) / z ** (2 * k - 1)
    return s - prod.ln()


def gamma_dec(xf):
    x = Decimal(xf)  # exact value of the double
    if x > 0:
        return ln_gamma_positive(x).exp()
    # gamma(x) = pi / (sin(pi x) gamma(1 - x)); reduce x mod 2 exactly
    r = x % 2  # sign of x kept, r in (-2, 0)
    r = r + 2 if r < 0 else r
    s = sin_dec(PI * (r - 1)) * -1  # sin(pi r) = -sin(pi (r - 1)), |r-1| < 1
    return PI / (s * ln_gamma_positive(1 - x).exp())


def main():
    print("// x, gamma(x) (17 significant digits), rel_vs_math")
    for xf in ARGS:
        g = gamma_dec(xf)
        gf = float(g)
        try:
            m = math.gamma(xf)
            rel = abs(m - gf) / abs(gf) if gf != 0 else abs(m)
            rel_s = f"{rel:.1e}"
        except (OverflowError, ValueError):
            rel_s = "n/a"
        print(f"{{{xf!r}, {gf:.17g}}},  // vs math.gamma {rel_s}")


if __name__ == "__main__":
    main()
