/*
 * Moves audio between files and AudioBuffer through libsndfile, converting between the library's
 * interleaved frames and the buffer's separate vector per channel. Both directions pass through a
 * scratch buffer of kChunkFrames frames, so the transfer's extra memory does not grow with the
 * file's length. A SndFile guard closes the handle on every return path, including the early error
 * returns.
 */
#include "tools/harness/audiofile.h"

#include <sndfile.h>

#include <cmath>

namespace harness {

namespace {
struct SndFile
{
    SNDFILE* file = nullptr;
    ~SndFile()
    {
        if (file)
            sf_close(file);
    }
};

constexpr sf_count_t kChunkFrames = 8192;
} // namespace

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    SndFile in;
    in.file = sf_open(path.c_str(), SFM_READ, &info);
    if (!in.file) {
        // With a null handle, sf_strerror reports the error of the open that just failed.
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = path + " has no audio channels";
        return false;
    }
    const auto channelCount = static_cast<std::size_t>(info.channels);
    buffer.sampleRate = info.samplerate;
    buffer.channels.assign(channelCount, {});
    for (auto& channel : buffer.channels)
        channel.reserve(static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0)));

    std::vector<float> interleaved(static_cast<std::size_t>(kChunkFrames) * channelCount);
    for (;;) {
        const sf_count_t got = sf_readf_float(in.file, interleaved.data(), kChunkFrames);
        if (got <= 0)
            break;
        // De-interleaves: sample c of frame f sits at f * channelCount + c, so with 2 channels the
        // second sample of frame 3 is at index 7.
        for (sf_count_t frame = 0; frame < got; ++frame)
            for (std::size_t c = 0; c < channelCount; ++c)
                buffer.channels[c].push_back(interleaved[static_cast<std::size_t>(frame) * channelCount + c]);
    }
    return true;
}

bool writeWavFile(const std::string& path, const AudioBuffer& buffer, SampleFormat format, std::string& error)
{
    if (buffer.channels.empty() || buffer.sampleRate <= 0) {
        error = "nothing to write to " + path;
        return false;
    }
    SF_INFO info{};
    // libsndfile takes an integer rate, so 44100.4 Hz is written as 44100.
    info.samplerate = static_cast<int>(std::lround(buffer.sampleRate));
    info.channels = static_cast<int>(buffer.channels.size());
    const int subtype = format == SampleFormat::Pcm16 ? SF_FORMAT_PCM_16
                        : format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24
                                                        : SF_FORMAT_FLOAT;
    info.format = SF_FORMAT_WAV | subtype;
    SndFile out;
    out.file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!out.file) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    // For PCM subtypes, values beyond full scale are clipped instead of wrapping around; float
    // output keeps them as they are.
    if (subtype != SF_FORMAT_FLOAT)
        sf_command(out.file, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    const std::size_t channelCount = buffer.channels.size();
    // Precondition: every channel holds at least as many samples as channel 0, which sets the
    // frame count.
    const auto frames = static_cast<std::size_t>(buffer.frames());
    std::vector<float> interleaved(static_cast<std::size_t>(kChunkFrames) * channelCount);
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(kChunkFrames)) {
        // The last chunk may be short: 20000 frames are written as 8192, 8192 and 3616.
        const std::size_t count = std::min(frames - start, static_cast<std::size_t>(kChunkFrames));
        for (std::size_t frame = 0; frame < count; ++frame)
            for (std::size_t c = 0; c < channelCount; ++c)
                interleaved[frame * channelCount + c] = buffer.channels[c][start + frame];
        if (sf_writef_float(out.file, interleaved.data(), static_cast<sf_count_t>(count)) !=
            static_cast<sf_count_t>(count)) {
            error = "cannot write " + path + ": " + sf_strerror(out.file);
            return false;
        }
    }
    return true;
}

} // namespace harness
