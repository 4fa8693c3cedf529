#pragma once
// The cube root of the C library, in the same bits, without its calls: CIELAB takes three per
// colour, and the library's reduction through frexp and ldexp was a third of the time the
// viewer spends making a solid's samples in CIELAB. Its method: the mantissa in [0.5, 1), a
// polynomial guess at its cube root, one rational step, the exponent's third and the cube root
// of 2 to the rest. Zero, subnormal, infinite and NaN arguments go to the library itself.

#include <cmath>
#include <cstdint>
#include <cstring>

inline double cube_root(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    if (biased == 0 || biased == 0x7ff) return std::cbrt(x);
    const int e = biased - 1022; // |x| = m 2^e, m in [0.5, 1)
    const std::uint64_t mantissa = (bits & 0x000fffffffffffffULL) | 0x3fe0000000000000ULL;
    double m;
    std::memcpy(&m, &mantissa, sizeof m);
    const double u = 0.354895765043919860 +
        (1.50819193781584896 +
            (-2.11499494167371287 +
                (2.44693122563534430 +
                    (-1.83469277483613086 + (0.784932344976639262 - 0.145263899385486377 * m) * m) *
                        m) *
                    m) *
                m) *
            m;
    const double u3 = u * u * u;
    // 2^(r/3) for the remainder r = e % 3 in -2..2
    static constexpr double third_powers[5] = {1.0 / 1.5874010519681994748,
        1.0 / 1.2599210498948731648, 1.0, 1.2599210498948731648, 1.5874010519681994748};
    const double root = u * (u3 + 2.0 * m) / (2.0 * u3 + m) * third_powers[2 + e % 3];
    const double signed_root = x > 0.0 ? root : -root;
    // times 2^(e / 3): the root lies in [0.5, 2), so its exponent stays in range
    std::uint64_t out;
    std::memcpy(&out, &signed_root, sizeof out);
    out += static_cast<std::uint64_t>(static_cast<std::int64_t>(e / 3)) << 52;
    double result;
    std::memcpy(&result, &out, sizeof result);
    return result;
}
