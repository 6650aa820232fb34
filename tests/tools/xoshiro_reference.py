#!/usr/bin/env python3
"""Reference outputs of the process random-number generator.

Independent of the C++ code: arbitrary-precision integers masked to 64 bits,
the uniform value as an exact fraction (top 53 bits / 2^53) printed with
repr.  Prints the start state (four SplitMix64 outputs from 0, and the eight
32-bit words, low half first), the first outputs and uniforms, and the
state after 1000 draws.  The numbers are committed into
tests/foundation/test_random_generator.cpp.
"""
from fractions import Fraction

MASK = (1 << 64) - 1


def splitmix64(x):
    x = (x + 0x9E3779B97F4A7C15) & MASK
    z = x
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return x, z ^ (z >> 31)


def rotl(v, k):
    return ((v << k) | (v >> (64 - k))) & MASK


def next_value(s):
    result = (rotl((s[1] * 5) & MASK, 7) * 9) & MASK
    t = (s[1] << 17) & MASK
    s[2] ^= s[0]
    s[3] ^= s[1]
    s[1] ^= s[2]
    s[0] ^= s[3]
    s[2] ^= t
    s[3] = rotl(s[3], 45)
    return result


def words(s):
    out = []
    for w in s:
        out += [w & 0xFFFFFFFF, w >> 32]
    return out


def main():
    x = 0
    state = []
    for _ in range(4):
        x, z = splitmix64(x)
        state.append(z)
    print("start state:", ", ".join(f"0x{w:016x}" for w in state))
    print("start words:", ", ".join(f"0x{w:08x}u" for w in words(state)))
    s = list(state)
    for i in range(8):
        v = next_value(s)
        u = float(Fraction(v >> 11, 1 << 53))
        print(f"draw {i + 1}: 0x{v:016x}ULL uniform {u!r}")
    for _ in range(1000 - 8):
        next_value(s)
    print("words after 1000 draws:", ", ".join(f"0x{w:08x}u" for w in words(s)))


if __name__ == "__main__":
    main()
