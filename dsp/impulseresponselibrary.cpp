#include "dsp/impulseresponselibrary.h"

#include <array>
#include <utility>

// The generated block: 108 x 8704 little-endian doubles, assembled into read-only data from the
// generator's output (see impulse_responses.cmake). Hidden: it is reached only through here.
extern "C" {
__attribute__((visibility("hidden"))) extern const double morlix_impulse_response_data[];
}

namespace impulse_responses {

namespace {

// Tone (the 0-based entry of a tone control) to stored model.
constexpr std::array<int32_t, toneCount> modelOfTone{
    0, 1, 2, 3, 4, 5, 7, 8, 10, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 6, 20};

using SelectOperation = void (*)(ImpulseResponseSlot&);

template <std::size_t... k>
constexpr std::array<SelectOperation, sizeof...(k)> selectOperations(std::index_sequence<k...>)
{
    return {&selectIRBlock<static_cast<int32_t>(k)>...};
}

constexpr auto selectByIndex = selectOperations(std::make_index_sequence<responseCount>{});

} // namespace

const double* storedResponse(int32_t k)
{
    return morlix_impulse_response_data + static_cast<std::ptrdiff_t>(k) * responseLength;
}

int32_t modelForTone(int32_t tone)
{
    if (tone < 0 || tone >= toneCount)
        tone = fallbackTone;
    return modelOfTone[static_cast<std::size_t>(tone)];
}

int32_t rateBand(int32_t sampleRateHz)
{
    for (int32_t band = 0; band < bandCount; ++band)
        if (sampleRateHz <= bandRatesHz[static_cast<std::size_t>(band)])
            return band;
    return -1;
}

} // namespace impulse_responses

bool selectImpulseResponsePair(ImpulseResponseSlot& left, ImpulseResponseSlot& right,
                               int32_t toneLeft, int32_t toneRight, int32_t sampleRateHz)
{
    using namespace impulse_responses;
    const int32_t band = rateBand(sampleRateHz);
    if (band < 0)
        return false;
    selectByIndex[static_cast<std::size_t>(bandCount * modelForTone(toneLeft) + band)](left);
    selectByIndex[static_cast<std::size_t>(bandCount * modelForTone(toneRight) + band)](right);
    return true;
}
