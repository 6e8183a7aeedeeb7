#pragma once
// Audio files in and out (libsndfile): planar 32-bit float channels and a sample rate. The
// VST3 and LV2 host harnesses read and write their files here.

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct AudioBuffer
{
    double sampleRate = 0;
    std::vector<std::vector<float>> channels;

    std::int64_t frames() const { return channels.empty() ? 0 : static_cast<std::int64_t>(channels[0].size()); }
};

enum class SampleFormat
{
    Float32,
    Pcm16,
    Pcm24,
};

// Reads any file libsndfile reads (WAV and others). False with `error` filled on failure.
bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error);
// Writes a WAV file; PCM formats are clipped to full scale by libsndfile.
bool writeWavFile(const std::string& path, const AudioBuffer& buffer, SampleFormat format, std::string& error);

} // namespace harness
