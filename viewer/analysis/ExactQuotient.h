#pragma once
// x / d, bit for bit, for a divisor fixed ahead: where d is a power of two
// (1, and the 2 of the default smoothing, among them) its reciprocal is
// exact, and multiplying by it gives the very bits of the division at a
// fraction of its cost. Any other divisor is divided by.

#include <cmath>

class ExactQuotient {
public:
    ExactQuotient() = default;
    explicit ExactQuotient(double divisor)
        : divisor_(divisor), reciprocal_(1 / divisor), multiplies_(IsPowerOfTwo(divisor)) {}

    double Of(double x) const { return multiplies_ ? x * reciprocal_ : x / divisor_; }

private:
    static bool IsPowerOfTwo(double value) {
        int exponent = 0;
        return value > 0 && std::frexp(value, &exponent) == 0.5;
    }

    double divisor_ = 1;
    double reciprocal_ = 1;
    bool multiplies_ = true;
};
