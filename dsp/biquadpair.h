#pragma once

// BiQuadPair: two BiQuad sections, one per channel, side by side in the lanes of ChannelPair.
//
// Each lane is a BiQuad of its own (direct form I, outputs of magnitude up to 1e-37 flushed to
// exactly 0) with its own coefficients and its own memories; process runs both lanes at once and
// processLane one of them, leaving the other as it was. Both compute the same, lane by lane.
//
// The sum is arranged for the amplifier's chain, whose sections follow one another within each
// frame: the four terms of the memories, known before the frame's input is, are summed first,
// so the input reaches the output through one multiply and one add. The result equals BiQuad's
// within rounding (the same terms, summed in another order).
//
// Threading: not shared; designed and run on the audio thread, or while audio is stopped.
// Nothing allocates.

#include "dsp/biquad.h"
#include "dsp/channelpair.h"

class alignas(16) BiQuadPair
{
public:
    BiQuadPair();

    // The designs of BiQuad::designBilinear and BiQuad::setCoefficients for one lane; its
    // memories carry on.
    void designBilinear(int lane, double num2, double num1, double num0, double den2, double den1, double den0,
                        double sampleRate);
    void setCoefficients(int lane, double b2, double b1, double b0, double a2, double a1, double a0);
    // The coefficients of a designed section for one lane (its memories carry on).
    void setSection(int lane, const BiQuad& designed) { setLane(lane, designed.coefficients()); }
    // Clears the memories of both lanes, or of one.
    void reset();
    void reset(int lane);

    ChannelPair process(ChannelPair x)
    {
        using namespace channelpair;
        ChannelPair y = b0 * x + (b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        // A branch rather than a blend: outputs in the flush band are rare while sound plays,
        // and a predicted branch keeps the test out of the chain's dependency path.
        const ChannelPair flush = bothMasks(greaterOrEqual(y, both(-BiQuad::flushBound)),
                                            lessOrEqual(y, both(BiQuad::flushBound)));
        if (anyLane(flush)) [[unlikely]]
            y = zeroWhere(flush, y);
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
        return y;
    }

    double processLane(int lane, double x)
    {
        double y = b0[lane] * x + (b1[lane] * x1[lane] + b2[lane] * x2[lane] - a1[lane] * y1[lane] - a2[lane] * y2[lane]);
        if (y >= -BiQuad::flushBound && y <= BiQuad::flushBound)
            y = 0.0;
        y2[lane] = y1[lane];
        y1[lane] = y;
        x2[lane] = x1[lane];
        x1[lane] = x;
        return y;
    }

    // A BiQuad with the coefficients of one lane and cleared memories.
    BiQuad section(int lane) const;

private:
    void setLane(int lane, const BiQuad::Coefficients& c);

    // Coefficients divided by a0, as processing uses them.
    ChannelPair b0, b1, b2, a1, a2;
    // Memories: previous and second-previous input and (flushed) output.
    ChannelPair x1, x2, y1, y2;
    // The coefficients as designed, per lane.
    BiQuad::Coefficients designed[2];
};
