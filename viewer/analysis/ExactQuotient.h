#pragma once
// x / d, bit for bit, for a divisor fixed ahead: where d is a power of two
// (1, and the 2 of the default smoothing, among them) its reciprocal is
// exact, and multiplying by it gives the very bits of the division at a
// fraction of its cost. Any other divisor is divided by.

#include <cmath>
#include <emmintrin.h>

namespace exact_quotient_detail {

inline bool IsPowerOfTwo(double value) {
    int exponent = 0;
    return value > 0 && std::frexp(value, &exponent) == 0.5;
}

}  // namespace exact_quotient_detail

class ExactQuotient {
public:
    ExactQuotient() = default;
    explicit ExactQuotient(double divisor)
        : divisor_(divisor), reciprocal_(1 / divisor), multiplies_(exact_quotient_detail::IsPowerOfTwo(divisor)) {}

    double Of(double x) const { return multiplies_ ? x * reciprocal_ : x / divisor_; }

private:
    double divisor_ = 1;
    double reciprocal_ = 1;
    bool multiplies_ = true;
};

// The same for the two lanes of an SSE2 register, each with its own divisor:
// one division gives both quotients, as two divisions would. Only when both
// divisors are powers of two is it a multiplication; a lane whose divisor is
// one divides to the same bits as it would multiply.
class ExactQuotientLanes {
public:
    ExactQuotientLanes() = default;
    ExactQuotientLanes(double low, double high)
        : divisors_(_mm_set_pd(high, low)),
          reciprocals_(_mm_set_pd(1 / high, 1 / low)),
          multiplies_(exact_quotient_detail::IsPowerOfTwo(low) && exact_quotient_detail::IsPowerOfTwo(high)) {}

    __m128d Of(__m128d x) const { return multiplies_ ? _mm_mul_pd(x, reciprocals_) : _mm_div_pd(x, divisors_); }
    bool Divides() const { return !multiplies_; }

private:
    __m128d divisors_ = _mm_set1_pd(1);
    __m128d reciprocals_ = _mm_set1_pd(1);
    bool multiplies_ = true;
};
