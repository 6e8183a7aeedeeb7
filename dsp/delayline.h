#pragma once

#include <cstdint>
#include <memory>

// Circular delay with feedback and a wet/dry mix. For a delay D of 1 to bufferSize samples,
//     delayed(t) = x(t - D) + feedback * delayed(t - D)      (a feedback comb)
//     output(t)  = (1 - wet) x(t) + wet delayed(t)
// With feedback 0 and wet 1 the output is the input exactly D samples late.
//
// The buffer holds twice the capacity given at construction and never changes size.
// Threading: not shared; run and set up on the audio thread or while audio is stopped.
// Processing does not allocate; setup clears the whole buffer (time proportional to its size).
class DelayLine
{
public:
    // Throws std::bad_array_new_length for a negative capacity or one whose doubled size does
    // not fit a 32-bit count, and std::bad_alloc when the memory is not there.
    DelayLine(int32_t capacityArgument, int32_t delaySamples, double feedbackPercent,
              double wetPercent);

    // Restarts from silence (buffer and output cleared) with a new delay (limited to
    // 0 ... bufferSize), feedback and mix.
    void setup(int32_t newDelaySamples, double feedbackPercent, double wetPercent);

    void processSample(double x)
    {
        // Read before write, so a delay of bufferSize reads the oldest value just in time.
        const double delayed = delaySamples == 0 ? x : buffer[readIndex];
        buffer[writeIndex] = delayed * feedback + x;
        writeIndex = nextIndex(writeIndex);
        readIndex = nextIndex(readIndex);
        output = (1.0 - wet) * x + wet * delayed;
    }

    double getOutput() const { return output; }

private:
    int32_t nextIndex(int32_t index) const
    {
        ++index;
        // ">=" rather than "==" keeps a zero-capacity line (bufferSize 0) on its one slot.
        return index >= bufferSize ? 0 : index;
    }

    std::unique_ptr<double[]> buffer;   // bufferSize values (one slot when bufferSize is 0)
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t bufferSize;
    int32_t capacityArgument;
    double feedback = 0.0;              // factor, percent / 100
    double wet = 0.0;                   // share of the delayed signal, percent / 100
    int32_t delaySamples = 0;
    double output = 0.0;
};
