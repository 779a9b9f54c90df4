#pragma once
// x / d, bit for bit, for divisors fixed ahead: where d is a power of two
// (1, and the 2 of the default smoothing, among them) its reciprocal is
// exact, and multiplying by it gives the very bits of the division at a
// fraction of its cost. Any other divisor is divided by.

#include <cmath>
#include <emmintrin.h>

// Two quotients at once, in the lanes of an SSE2 register, each lane with its
// own divisor: one division gives both, as two divisions would. Only when
// both divisors are powers of two is it a multiplication; a lane whose
// divisor is a power of two divides to the same bits as it would multiply.
class ExactQuotientLanes {
public:
    ExactQuotientLanes() = default;
    ExactQuotientLanes(double low, double high)
        : divisors_(_mm_set_pd(high, low)),
          reciprocals_(_mm_set_pd(1 / high, 1 / low)),
          multiplies_(IsPowerOfTwo(low) && IsPowerOfTwo(high)) {}

    __m128d Of(__m128d x) const { return multiplies_ ? _mm_mul_pd(x, reciprocals_) : _mm_div_pd(x, divisors_); }
    bool Divides() const { return !multiplies_; }
    // Of, for a loop that chose once by Divides() which way it goes.
    template <bool Divides>
    __m128d OfChosen(__m128d x) const {
        if constexpr (Divides)
            return _mm_div_pd(x, Operands<Divides>());
        else
            return _mm_mul_pd(x, Operands<Divides>());
    }
    // What OfChosen divides by, or multiplies by: for wider registers that
    // hold these lanes beside others.
    template <bool Divides>
    __m128d Operands() const {
        return Divides ? divisors_ : reciprocals_;
    }

private:
    static bool IsPowerOfTwo(double value) {
        int exponent = 0;
        return value > 0 && std::frexp(value, &exponent) == 0.5;
    }

    __m128d divisors_ = _mm_set1_pd(1);
    __m128d reciprocals_ = _mm_set1_pd(1);
    bool multiplies_ = true;
};
