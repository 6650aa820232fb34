#!/usr/bin/env python3
"""Reference penetrations for tests/solver/soil_model_test.cpp.

The engine scans trial depths (or trial lay factors) and interpolates at the
sign change; this script finds the same roots by bisection on the continuous
functions instead, so the scan can be checked to within its step.
Prints the values that the test holds as literals.
"""
import math


def bisect(f, lo, hi, tol=1e-15):
    flo = f(lo)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if hi - lo < tol:
            break
    return 0.5 * (lo + hi)


def contact_width(D, z):
    return 2.0 * math.sqrt(D * z - z * z) if z < D / 2 else D


def area(D, z):
    if z > D / 2:
        return (z - D / 2) * D + math.pi * D * D / 8
    B = contact_width(D, z)
    th = math.asin(min(1.0, B / D))
    return D * D / 4 * th - B * D / 4 * math.cos(th)


def capacity_model2(D, su, rho, gam, z):
    return (su + rho * z) * D * min(6 * (z / D) ** 0.25, 3.4 * (10 * z / D) ** 0.5) + 1.5 * gam * area(D, z)


def capacity_model3(D, su, rho, gam, Nc, St, z):
    B = contact_width(D, z)
    X = 0.0 if z < (1 - math.sqrt(0.5)) * D / 2 else z + (math.sqrt(2) - 1) * D / 2 - B / 2
    su0 = su + rho * X
    k = rho * B / su0
    F1 = 1 + k / (4.48524 * k + 4.75347)
    F2 = 1 + k / (1.14402 * k + 3.36961)
    F = F1 + (F2 - F1) / St
    Q0 = F * (Nc * su0 + rho * B / 4) * B
    seq = Q0 / (Nc * B)
    dc = 0.3 * ((su + su0) / 2) / max(1e-9, seq) * math.atan(X / B)
    return Q0 * (1 + dc) + gam * area(D, z)


def lay_factor(q, z, EI, T0):
    return max(1.0, 0.6 + 0.4 * (q * EI / (z * T0 * T0)) ** 0.25)


def sand(D, gam, W):
    return 0.037 * D * (gam * D * D / W) ** (-2.0 / 3.0)


def clay(D, su, gt, W):
    G = su / (gt * D)
    S = W / (su * D)
    return D * (0.0071 * (G ** 0.3 * S) ** 3.2 + 0.062 * (S * G ** 0.3) ** 0.7)


def main():
    D = 0.5
    # Bearing capacity model 2: D 0.5, su 2000, rho_su 1500, gamma' 7000, W 3000.
    z2 = bisect(lambda z: capacity_model2(D, 2000.0, 1500.0, 7000.0, z) - 3000.0, 1e-9, D)
    print("model 2 root", repr(z2))
    # Model 3: su 1500, rho_su 2500, gamma' 6000, Nc 5.14, St 2, W 4000.
    z3 = bisect(lambda z: capacity_model3(D, 1500.0, 2500.0, 6000.0, 5.14, 2.0, z) - 4000.0, 1e-9, D)
    print("model 3 root", repr(z3))
    # Model 2 with the lay-factor search: EI 1e8, T0 2.5e5, W 3000 (threshold (3 W sqrt(EI))^(2/3) = 200830).
    EI, T0 = 1e8, 2.5e5
    zs = bisect(lambda z: capacity_model2(D, 2000.0, 1500.0, 7000.0, z) / 3000.0
                - lay_factor(capacity_model2(D, 2000.0, 1500.0, 7000.0, z), z, EI, T0), 1e-6, D)
    print("model 2 search root", repr(zs))
    # Sand with the lay-factor search: gamma' 8000, W 1200, EI 1e8, T0 1.5e5 (threshold 109027).
    g = lambda f: f - lay_factor(f * 1200.0, sand(D, 8000.0, f * 1200.0), 1e8, 1.5e5)
    f_star = bisect(g, 1.0 + 1e-12, 10.99)
    print("sand search factor", repr(f_star), "z", repr(sand(D, 8000.0, f_star * 1200.0)))
    # Clay formula with the search: su 5000, gamma_t 18000, W 1500, EI 1e8, T0 1.5e5 (threshold 126496).
    h = lambda f: f - lay_factor(f * 1500.0, clay(D, 5000.0, 18000.0, f * 1500.0), 1e8, 1.5e5)
    f_c = bisect(h, 1.0 + 1e-12, 10.99)
    print("clay search factor", repr(f_c), "z", repr(clay(D, 5000.0, 18000.0, f_c * 1500.0)))
    # Trial count int(D / (0.001 D)): 999 for D = 0.9, 1000 for D = 1.0.  The
    # weight carried at 0.9995 D lies between the last two trial depths.
    for D in (0.9, 1.0):
        h = 0.001 * D
        print("D", D, "trials", int(D / h), "W at 0.9995 D",
              repr(capacity_model2(D, 2000.0, 1500.0, 7000.0, 0.9995 * D)))


if __name__ == "__main__":
    main()
