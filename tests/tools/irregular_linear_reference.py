#!/usr/bin/env python3
"""Linear-theory reference numbers of the irregular-wave generation.

Independent of the engine: the windowed JONSWAP density is evaluated here,
the dispersion relation is solved by bisection to machine precision, and the
statistics of the near-bed velocity follow from Parseval's theorem on the
N-periodic synthesis grid (a line of complex amplitude A contributes |A|^2/2
to the mean square, whatever its phase).

Case: Hs 4 m, Tp 10 s, gamma 3.3, d 30 m, h_ref 0, T 10800 s, dt 0.1 s
(N = 131072, N/4 frequencies of step 2 pi / (N dt)), long-crested, linear,
waves along x.  Window factor 1 on [0.1, sqrt(19.62/Hs)] rad/s with cosine
tapers of 0.01 rad/s; amplitudes sqrt(2 S dw); velocity transfer
omega cosh(k h_ref) / sinh(k d).

Prints:
  Us Tn / Hs with Us = 2 rms(u), Tn = sqrt(d / 9.81)
  2 pi rms(u) / (rms(du/dt) Tp) for the central difference (sin(w dt)/dt)
    and for the exact derivative (w)
  the mean zero-up-crossing period 2 pi sqrt(m0/m2) of u
  5/6, the share of u^2 of a cos-2s sea with s = 2 (n_spreading 4)
"""
import math

HS, TP, GAMMA, DEPTH, HREF = 4.0, 10.0, 3.3, 30.0, 0.0
DT, N, G = 0.1, 131072, 9.81


def window(w):
    lo, hi, d = 0.1, math.sqrt(19.62 / HS), 0.01
    if w < lo:
        return 0.5 - 0.5 * math.cos(math.pi * ((w - lo) - d) / d) if w > lo - d else 0.0
    if w <= hi:
        return 1.0
    return 0.5 + 0.5 * math.cos(math.pi * (w - hi) / d) if w < hi + d else 0.0


def jonswap(w):
    wp = 2.0 * math.pi / TP
    alpha = 0.0624 / (0.230 + 0.0336 * GAMMA - 0.185 / (1.9 + GAMMA))
    sigma = 0.07 if w <= wp else 0.09
    r = math.exp(-((w - wp) ** 2) / (2.0 * sigma * sigma * wp * wp))
    return alpha * HS * HS * wp ** 4 * w ** -5 * math.exp(-1.25 * (wp / w) ** 4) * GAMMA ** r


def wave_number(w):
    lo, hi = 0.0, max(1.0, 2.0 * w * w / G)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if G * mid * math.tanh(mid * DEPTH) < w * w:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def main():
    dw = 2.0 * math.pi / (N * DT)
    mu = mdu_fd = mdu = m2 = 0.0
    for i in range(1, N // 4 + 1):
        w = i * dw
        s = jonswap(w) * window(w)
        if s == 0.0:
            continue
        k = wave_number(w)
        transfer = w * math.cosh(k * HREF) / math.sinh(k * DEPTH)
        half_sq = s * dw * transfer * transfer  # |A|^2 / 2 with |A|^2 = 2 S dw T^2
        mu += half_sq
        mdu_fd += half_sq * (math.sin(w * DT) / DT) ** 2
        mdu += half_sq * w * w
        m2 += half_sq * w * w
    tn = math.sqrt(DEPTH / G)
    print("Us Tn / Hs                         = %.7f" % (2.0 * math.sqrt(mu) * tn / HS))
    print("2 pi rms(u)/(rms(du) Tp), central  = %.7f" % (2.0 * math.pi * math.sqrt(mu) / (math.sqrt(mdu_fd) * TP)))
    print("2 pi rms(u)/(rms(du) Tp), exact    = %.7f" % (2.0 * math.pi * math.sqrt(mu) / (math.sqrt(mdu) * TP)))
    print("Tu = 2 pi sqrt(m0/m2) [s]          = %.4f" % (2.0 * math.pi * math.sqrt(mu / m2)))
    print("cos-2s share of u^2, s = 2         = %.7f" % (5.0 / 6.0))


if __name__ == "__main__":
    main()
