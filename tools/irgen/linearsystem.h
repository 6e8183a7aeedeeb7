#pragma once

// Continuous-time linear systems for the cabinet models: a cascade of first- and second-order
// analog sections in state-space form, and the exact sampling of its impulse response.
//
// Each section is written in the normalised variable sigma = s / omega (omega = 2 pi f):
//   second order  H = (c2 sigma^2 + c1 sigma + c0) / (sigma^2 + sigma / Q + 1)
//   first order   H = (d1 sigma + d0) / (sigma + 1)
// with the states scaled so that every matrix entry is of the order of omega; that keeps the
// matrix exponential well conditioned across sections from 40 Hz to 16 kHz.
//
// The impulse response of x' = A x + B u, y = C x is h(t) = C e^{A t} B for t > 0. Stepping
// x[n + 1] = e^{A T} x[n] from x[0] = B samples it exactly at any rate 1/T, so the four band
// versions of a model are one and the same continuous response.

#include <cstddef>
#include <vector>

namespace irgen {

enum class SectionKind
{
    HighPass2,   // s^2 / (s^2 + w s / Q + w^2): a loudspeaker's low-frequency resonance
    LowPass2,    // w^2 / (s^2 + w s / Q + w^2)
    Peak,        // (s^2 + g w s / Q + w^2) / (s^2 + w s / Q + w^2): gain g at w
    HighPass1,   // s / (s + w)
    LowPass1,    // w / (s + w)
    LowShelf1,   // (s + g w) / (s + w): gain g at DC, 1 at high frequencies
    HighShelf1,  // (g s + w) / (s + w): gain 1 at DC, g at high frequencies
};

struct Section
{
    SectionKind kind;
    double hertz;
    double q = 0.7071067811865476;
    double gainDecibels = 0.0;
};

// Dense square matrix, row-major.
class Matrix
{
public:
    explicit Matrix(int order) : n(order), values(static_cast<std::size_t>(order * order), 0.0) {}
    static Matrix identity(int order);

    double& at(int row, int column) { return values[static_cast<std::size_t>(row * n + column)]; }
    double at(int row, int column) const { return values[static_cast<std::size_t>(row * n + column)]; }
    int order() const { return n; }

    Matrix operator*(const Matrix& other) const;
    std::vector<double> operator*(const std::vector<double>& vector) const;

private:
    int n;
    std::vector<double> values;
};

struct StateSpace
{
    Matrix A{0};
    std::vector<double> B;  // input vector: the state right after a unit impulse
    std::vector<double> C;  // output row
};

// The cascade of `sections`, in order. It must be strictly proper (at least one low-pass
// section), so that the impulse response has no Dirac part at t = 0.
StateSpace cascade(const std::vector<Section>& sections);

// e^{A t} by scaling and squaring of a Taylor series: arithmetic only, deterministic.
Matrix matrixExponential(const Matrix& A, double t);

} // namespace irgen
