/*
 * Sets up and clears the shaper's state, and gives the output for curves with fewer than two
 * points or no table; map sends those curves here before any table lookup.
 */
#include "dsp/transfercurvetable.h"

#include <cmath>

namespace {
int32_t lastSegmentIndex(int32_t size)
{
    return size < 2 ? 0 : size - 2; // written so that no size can overflow
}
} // namespace

TransferCurveTable::TransferCurveTable(int32_t size, const double* table, double scale)
    : size(size), lastIndex(lastSegmentIndex(size)), scale(scale), table(table)
{
}

void TransferCurveTable::setup(int32_t newSize, const double* newTable, double newScale)
{
    size = newSize;
    table = newTable;
    scale = newScale;
    lastIndex = lastSegmentIndex(size);
    output = 0.0;
}

void TransferCurveTable::reset()
{
    output = 0.0;
    lastIndex = lastSegmentIndex(size);
}

double TransferCurveTable::degenerateCurveOutput(double position) const
{
    if (std::isnan(position))
        return position;
    // Example: size 1 with a table holding 0.5 gives 0.5 for every non-NaN input; size 0 gives 0.
    return (size == 1 && table != nullptr) ? table[0] : 0.0;
}
