// Which vector form each dispatcher takes on this CPU, and how a test limits the choice. Run on an
// emulated CPU with MORLIX_EXPECTED_VECTOR_FORM set (see tests/support/vectorformtests.h), the
// CPU question itself is checked against a CPU whose extensions are known.
#include "dsp/firconvolver.h"
#include "dsp/frequencydomainaccumulator.h"
#include "dsp/stereofft.h"
#include "dsp/vectorforms.h"
#include "tests/support/vectorformtests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

VectorForm widestThisCpuRuns()
{
    return vectorforms::formsThisCpuRuns().back();
}

TEST(VectorForms, TheFormsThisCpuRunsStartAtBaselineWithoutAGap)
{
    const std::vector<VectorForm> forms = vectorforms::formsThisCpuRuns();
    ASSERT_FALSE(forms.empty());
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(static_cast<int>(forms[i]), static_cast<int>(i));
    EXPECT_EQ(vectorforms::formsThisCpuRuns(VectorForm::baseline), std::vector<VectorForm>{VectorForm::baseline});
}

// Each dispatcher takes the widest of its forms that the CPU runs, under a limit no wider than
// the limit; limits nest.
TEST(VectorForms, ChoiceIsTheWidestFormWithinTheCpuAndTheLimit)
{
    const VectorForm cpu = widestThisCpuRuns();
    const auto& allForms = vectorforms::everyForm;
    for (VectorForm built : allForms)
        EXPECT_EQ(vectorforms::formToRun(built), std::min(built, cpu)) << vectorforms::nameOf(built);
    for (VectorForm limit : allForms) {
        vectorforms::VectorFormLimit limited(limit);
        for (VectorForm built : allForms)
            EXPECT_EQ(vectorforms::formToRun(built), std::min({built, cpu, limit}))
                << vectorforms::nameOf(built) << " limited to " << vectorforms::nameOf(limit);
        {
            vectorforms::VectorFormLimit inner(VectorForm::baseline);
            EXPECT_EQ(vectorforms::formToRun(vectorforms::widestForm), VectorForm::baseline);
        }
        EXPECT_EQ(vectorforms::formToRun(vectorforms::widestForm), std::min(cpu, limit));
    }
}

TEST(VectorForms, EveryDispatcherTakesTheFormThisRunExpects)
{
    const VectorForm expected = testsupport::expectedWidestForm();
    const FirConvolver direct(4, 4, 44100, 8704, 128, 0);
    const STARFFT forward(64);
    const STBRFFT inverse(64);
    const SpectralAccumulator sums(64, 8);
    const struct {
        const char* dispatcher;
        VectorForm chosen, widestBuilt;
    } choices[] = {
        {"direct convolver's dot product", direct.vectorForm(), widestStereoDotProductForm},
        {"forward transform", forward.vectorForm(), StereoTransformPlan::widestVectorForm},
        {"inverse transform", inverse.vectorForm(), StereoTransformPlan::widestVectorForm},
        {"spectral accumulator", sums.vectorForm(), SpectralAccumulator::widestVectorForm},
    };
    for (const auto& choice : choices) {
        std::cout << choice.dispatcher << ": " << vectorforms::nameOf(choice.chosen) << "\n";
        EXPECT_EQ(choice.chosen, std::min(expected, choice.widestBuilt)) << choice.dispatcher;
    }
}

} // namespace
