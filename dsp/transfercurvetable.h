#pragma once

#include "dsp/channelpair.h"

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

    void processSample(double x) { output = map(x); }

    // What processSample stores for x, without storing it (the curve itself has no state).
    double map(double x) const
    {
        const double position = (x + 1.0) * scale;
        if (!usable())
            return degenerateCurveOutput(position);
        const int32_t index = segmentIndex(position);
        const double left = table[index];
        return left + (table[index + 1] - left) * (position - index);
    }

    double getOutput() const { return output; }

    // map for two curves at once, `left` in lane 0 and `right` in lane 1: each lane exactly as
    // that curve's map.
    static ChannelPair mapPair(const TransferCurveTable& left, const TransferCurveTable& right, ChannelPair x)
    {
        if (!left.usable() || !right.usable())
            return ChannelPair{left.map(x[0]), right.map(x[1])};
        const ChannelPair position = (x + channelpair::both(1.0)) * ChannelPair{left.scale, right.scale};
        // segmentIndex in both lanes: limited to 0 .. lastIndex before the conversion (a NaN
        // position fails the comparison in max and lands on 0), then truncated.
        const ChannelPair limited =
            channelpair::lowerOf(channelpair::higherOf(position, ChannelPair{}),
                                 ChannelPair{double(left.lastIndex), double(right.lastIndex)});
        const channelpair::WholeParts index = channelpair::wholeParts(limited);
        const ChannelPair first{left.table[index.left], right.table[index.right]};
        const ChannelPair second{left.table[index.left + 1], right.table[index.right + 1]};
        return first + (second - first) * (position - index.value);
    }

private:
    // Segment whose first point is the whole part of `position`, limited to the existing
    // segments. Limiting happens before the conversion to an integer, so NaN, infinities and
    // positions beyond the int range land on the end segments instead of being undefined.
    // Positions below 1 (including -1 < position < 0, which truncation toward zero would also
    // put there) use the first segment; a NaN position fails every test and does too, and the
    // NaN then carries through the interpolation.
    bool usable() const { return size >= 2 && table != nullptr; }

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
