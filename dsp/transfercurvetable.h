#pragma once

#include <cstdint>

// Waveshaper: maps a sample through a stored transfer curve by linear interpolation between
// equally spaced points over the input range -1 to +1; beyond that range the first and last
// segments continue as straight lines. With `size` points spanning -1 to +1, scale is
// (size - 1) / 2 and point k stands for the input k / scale - 1.
//
// The table is not owned: whoever builds the curve keeps it alive for the shaper's lifetime.
// Threading: not shared; run on the audio thread. Constant time, no allocation.
class TransferCurveTable
{
public:
    TransferCurveTable(int32_t size, const double* table, double scale);

    // Same as construction, on an existing object.
    void setup(int32_t newSize, const double* newTable, double newScale);
    // Clears the output.
    void reset();

    void processSample(double x)
    {
        const double position = (x + 1.0) * scale;
        if (size < 2 || table == nullptr) {
            output = degenerateCurveOutput(position);
            return;
        }
        const int32_t index = segmentIndex(position);
        const double left = table[index];
        output = left + (table[index + 1] - left) * (position - index);
    }

    double getOutput() const { return output; }

private:
    // Segment whose first point is the whole part of `position`, limited to the existing
    // segments. Limiting happens before the conversion to an integer, so NaN, infinities and
    // positions beyond the int range land on the end segments instead of being undefined.
    // Positions below 1 (including -1 < position < 0, which truncation toward zero would also
    // put there) use the first segment; a NaN position fails every test and does too, and the
    // NaN then carries through the interpolation.
    int32_t segmentIndex(double position) const
    {
        if (position >= lastIndex)
            return lastIndex;
        if (position >= 1.0)
            return static_cast<int32_t>(position);
        return 0;
    }

    // A curve needs two points to have a segment. With one point the curve is flat at that
    // point; with none, or without a table, it is flat at 0. A NaN input still gives NaN.
    double degenerateCurveOutput(double position) const;

    int32_t size;
    int32_t lastIndex;   // first point of the last segment: size - 2, or 0 below two points
    double scale;        // points per unit of input
    double output = 0.0;
    const double* table;
};
