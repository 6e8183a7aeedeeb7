// Generates the stored impulse responses: 27 cabinet models, each sampled at the four band
// rates, written as one little-endian block of 108 x 8704 doubles (response k at k * 8704).
//
//   morlix_irgen <output file> [--report]
//
// The output is a pure function of the model table: arithmetic only, no library elementary
// functions, no randomness. Every response is checked against the stored-response data model
// before anything is written; a violation fails the build.

#include "cabinetmodel.h"
#include "deterministicmath.h"
#include "modelsampler.h"
#include "responsechecks.h"

#include "dsp/impulseresponselayout.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace irgen;
namespace layout = impulse_responses;

// Loudness target: every model's 44.1 kHz version has this sum of squares (its gain for white
// noise), trimmed by the model's levelDecibels; the other bands follow from the same scale.
constexpr double targetEnergy = 0.2;

struct ModelSet
{
    std::vector<double> values;  // 108 x 8704
};

ModelSet generate()
{
    ModelSet set{std::vector<double>(static_cast<size_t>(layout::responseCount) * layout::responseLength, 0.0)};
    const auto& models = cabinetModels();
    for (size_t m = 0; m < models.size(); ++m) {
        std::vector<std::vector<double>> bands;
        for (int32_t rate : layout::bandRatesHz)
            bands.push_back(sampleModel(models[m], rate, layout::responseLength));
        double energy = 0.0;
        for (double v : bands[0])
            energy += v * v;
        const double wanted = targetEnergy * decibelsToGain(2.0 * models[m].levelDecibels);
        // sqrt is correctly rounded by IEEE 754, so it is as deterministic as + - * /.
        const double scale = std::sqrt(wanted / energy);
        for (int b = 0; b < layout::bandCount; ++b) {
            double* out = &set.values[(m * layout::bandCount + static_cast<size_t>(b)) * layout::responseLength];
            for (int n = 0; n < layout::responseLength; ++n)
                out[n] = bands[static_cast<size_t>(b)][static_cast<size_t>(n)] * scale;
        }
    }
    return set;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output file> [--report]\n", argv[0]);
        return 2;
    }
    const bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
    if (cabinetModels().size() != static_cast<size_t>(layout::modelCount)) {
        std::fprintf(stderr, "irgen: expected %d models\n", layout::modelCount);
        return 1;
    }

    const ModelSet set = generate();
    bool valid = true;
    for (int k = 0; k < layout::responseCount; ++k) {
        const double* response = &set.values[static_cast<size_t>(k) * layout::responseLength];
        const ResponseFacts facts = measureResponse(response);
        if (report)
            printFacts(k, cabinetModels()[static_cast<size_t>(k / 4)].tone, facts,
                       response, layout::bandRatesHz[static_cast<size_t>(k % 4)]);
        if (!meetsDataModel(facts)) {
            std::fprintf(stderr, "irgen: response %d (%s, band %d) violates the data model\n", k,
                         cabinetModels()[static_cast<size_t>(k / 4)].tone, k % 4);
            valid = false;
        }
    }
    if (!valid)
        return 1;

    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    // x86-64 is little-endian, so the doubles are written as the module will read them.
    const size_t written = std::fwrite(set.values.data(), sizeof(double), set.values.size(), file);
    if (std::fclose(file) != 0 || written != set.values.size()) {
        std::fprintf(stderr, "irgen: could not write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
