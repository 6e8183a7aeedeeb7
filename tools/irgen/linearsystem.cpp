#include "linearsystem.h"

#include "deterministicmath.h"

#include <cmath>
#include <stdexcept>

namespace irgen {

namespace {

constexpr double twoPi = 6.283185307179586;

// One section in state-space form (order 1 or 2) with the scaled states described above.
struct SectionModel
{
    int order;
    double A[2][2];
    double B[2];
    double C[2];
    double D;
};

SectionModel sectionModel(const Section& s)
{
    const double w = twoPi * s.hertz;
    const double g = decibelsToGain(s.gainDecibels);
    const double invQ = 1.0 / s.q;
    // Second order: x1' = w x2, x2' = w (-x1 - x2 / Q + u), so x1 is the low-pass output,
    // x2 = sigma x1 and sigma^2 x1 = -x1 - x2 / Q + u; the numerator then reads
    // y = (c0 - c2) x1 + (c1 - c2 / Q) x2 + c2 u.
    auto second = [&](double c2, double c1, double c0) {
        return SectionModel{2, {{0.0, w}, {-w, -w * invQ}}, {0.0, w}, {c0 - c2, c1 - c2 * invQ}, c2};
    };
    // First order: x' = w (-x + u), sigma x = -x + u, y = (d0 - d1) x + d1 u.
    auto first = [&](double d1, double d0) {
        return SectionModel{1, {{-w, 0.0}, {0.0, 0.0}}, {w, 0.0}, {d0 - d1, 0.0}, d1};
    };
    switch (s.kind) {
    case SectionKind::HighPass2: return second(1.0, 0.0, 0.0);
    case SectionKind::LowPass2: return second(0.0, 0.0, 1.0);
    case SectionKind::Peak: return second(1.0, g * invQ, 1.0);
    case SectionKind::HighPass1: return first(1.0, 0.0);
    case SectionKind::LowPass1: return first(0.0, 1.0);
    case SectionKind::LowShelf1: return first(1.0, g);
    case SectionKind::HighShelf1: return first(g, 1.0);
    }
    throw std::logic_error("unknown section kind");
}

double oneNorm(const Matrix& A)
{
    double largest = 0.0;
    for (int c = 0; c < A.order(); ++c) {
        double column = 0.0;
        for (int r = 0; r < A.order(); ++r)
            column += std::fabs(A.at(r, c));
        largest = column > largest ? column : largest;
    }
    return largest;
}

} // namespace

Matrix Matrix::identity(int order)
{
    Matrix I(order);
    for (int i = 0; i < order; ++i)
        I.at(i, i) = 1.0;
    return I;
}

Matrix Matrix::operator*(const Matrix& other) const
{
    Matrix product(n);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
            const double a = at(r, k);
            for (int c = 0; c < n; ++c)
                product.at(r, c) += a * other.at(k, c);
        }
    return product;
}

std::vector<double> Matrix::operator*(const std::vector<double>& vector) const
{
    std::vector<double> result(static_cast<size_t>(n), 0.0);
    for (int r = 0; r < n; ++r) {
        double sum = 0.0;
        for (int c = 0; c < n; ++c)
            sum += at(r, c) * vector[static_cast<size_t>(c)];
        result[static_cast<size_t>(r)] = sum;
    }
    return result;
}

StateSpace cascade(const std::vector<Section>& sections)
{
    int order = 0;
    for (const Section& s : sections)
        order += sectionModel(s).order;

    StateSpace system;
    system.A = Matrix(order);
    system.B.assign(static_cast<size_t>(order), 0.0);
    // The running output of the cascade so far: y = outputRow . x + feedthrough * u.
    std::vector<double> outputRow(static_cast<size_t>(order), 0.0);
    double feedthrough = 1.0;

    int offset = 0;
    for (const Section& s : sections) {
        const SectionModel m = sectionModel(s);
        // The section's input is the previous output: x_k' = A_k x_k + B_k (row . x + d u).
        for (int i = 0; i < m.order; ++i) {
            for (int j = 0; j < m.order; ++j)
                system.A.at(offset + i, offset + j) = m.A[i][j];
            for (int j = 0; j < offset; ++j)
                system.A.at(offset + i, j) += m.B[i] * outputRow[static_cast<size_t>(j)];
            system.B[static_cast<size_t>(offset + i)] = m.B[i] * feedthrough;
        }
        // New output: C_k x_k + D_k (row . x + d u).
        for (int j = 0; j < offset; ++j)
            outputRow[static_cast<size_t>(j)] *= m.D;
        for (int i = 0; i < m.order; ++i)
            outputRow[static_cast<size_t>(offset + i)] = m.C[i];
        feedthrough *= m.D;
        offset += m.order;
    }
    if (feedthrough != 0.0)
        throw std::invalid_argument("a cabinet cascade needs at least one low-pass section");
    system.C = outputRow;
    return system;
}

Matrix matrixExponential(const Matrix& A, double t)
{
    const int n = A.order();
    Matrix X(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            X.at(r, c) = A.at(r, c) * t;

    // Scale to a norm of at most 1/4, where 20 Taylor terms reach full double precision.
    int squarings = 0;
    double norm = oneNorm(X);
    while (norm > 0.25) {
        norm *= 0.5;
        ++squarings;
    }
    const double scale = std::ldexp(1.0, -squarings);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            X.at(r, c) *= scale;

    // Horner form of sum X^k / k!: E = I + X (I + X/2 (I + X/3 (...))).
    Matrix E = Matrix::identity(n);
    for (int k = 20; k >= 1; --k) {
        Matrix term = X * E;
        E = Matrix::identity(n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                E.at(r, c) += term.at(r, c) / k;
    }
    for (int i = 0; i < squarings; ++i)
        E = E * E;
    return E;
}

} // namespace irgen
