#!/usr/bin/env python3
"""Reference u velocities of a kinematics set-up from a measured record.

The record is the sum of three cosines on the frequencies j dw of an N = 64,
dt = 0.5 s grid; its FFT amplitudes are a_j exp(i phi_j).  Linear theory
gives the horizontal velocity along x at (0, 0, z) of a long-crested wave
travelling in direction theta0:

    u(t) = sum_j a_j (g k_j / w_j) cosh(k_j (z + h)) / cosh(k_j h) cos(theta0)
           cos(w_j t + phi_j),

with k_j the root of w_j^2 = g k tanh(k h), found here by bisection (the
engine uses Newton's method).  Sample n of the synthesised series is the
value at t = n dt.  Pure Python, no dependencies; prints the values that
tests/kinematics/test_record_setup.cpp holds.
"""
import math

N = 64
DT = 0.5
DEPTH = 20.0
G = 9.81
Z = -12.0
THETA0 = 0.5
# (frequency index j, amplitude a_j in m, phase phi_j in rad)
COMPONENTS = [(3, 0.8, 0.4), (7, 0.5, -1.1), (12, 0.3, 2.0)]


def wave_number(w):
    lo, hi = 0.0, max(w * w / G, 1e-12)
    while G * hi * math.tanh(hi * DEPTH) < w * w:
        hi *= 2.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if G * mid * math.tanh(mid * DEPTH) < w * w:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def velocity(n):
    dw = 2.0 * math.pi / (N * DT)
    t = n * DT
    total = 0.0
    for j, a, phi in COMPONENTS:
        w = j * dw
        k = wave_number(w)
        transfer = G * k / w * math.cosh(k * (Z + DEPTH)) / math.cosh(k * DEPTH) * math.cos(THETA0)
        total += a * transfer * math.cos(w * t + phi)
    return total


if __name__ == "__main__":
    for n in (1, 2, 5, 17, 33, 40, 63, 64):
        print("{%d, %.17g}," % (n, velocity(n)))
