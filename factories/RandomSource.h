#pragma once
// Simulated data sources: something that hands out one sample after another.
// CRandomEx draws uniformly distributed samples between its minimum and its
// maximum from a generator of its own, so sources never disturb one another
// or any other user of the C library's generator.

#include <cstdint>
#include <random>

class CRandomBase {
public:
    virtual ~CRandomBase() = default;
    // The next sample; the base has none to give and returns 0.
    virtual double Next() { return 0.0; }
};

class CRandomEx : public CRandomBase {
public:
    // Seeded from the clock.
    CRandomEx(double minimum, double maximum);
    CRandomEx(double minimum, double maximum, uint32_t seed);

    // A sample in [min(minimum, maximum), max(minimum, maximum)]; the minimum
    // itself when the bounds are equal, and NaN when a bound is not finite.
    double Next() override;

    double m_minimum;
    double m_maximum;

private:
    std::mt19937 m_generator;
};
