#pragma once
// Tests that run their cases once in each vector form this CPU runs. While such a test runs, its
// fixture holds a VectorFormLimit at the test's form, so every dispatching object the test builds
// (transforms, accumulators, convolvers, the core's chain) takes that form, or its own widest form
// where that is narrower.
//
//   class Sums : public testsupport::EachVectorForm {};
//   TEST_P(Sums, ...) { ... expectedForm(SpectralAccumulator::widestVectorForm) ... }
//   INSTANTIATE_TEST_SUITE_P(Forms, Sums, testsupport::formsUpTo(SpectralAccumulator::widestVectorForm),
//                            testsupport::formTestName);
//
// For a table of cases in each form, CasesInEachVectorForm<Case> takes (case, form) pairs from
// ::testing::Combine(::testing::ValuesIn(cases), testsupport::formsUpTo(...)).
#include "dsp/vectorforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

inline void PrintTo(VectorForm form, std::ostream* os)
{
    *os << vectorforms::nameOf(form);
}

namespace testsupport {

// The forms up to `widestBuilt` that this CPU runs, as test parameters.
inline auto formsUpTo(VectorForm widestBuilt)
{
    return ::testing::ValuesIn(vectorforms::formsThisCpuRuns(widestBuilt));
}

// baseline, x86_64_v3, x86_64_v4 (dashes as underscores): a form as part of a test's name.
inline std::string formName(VectorForm form)
{
    std::string name = vectorforms::nameOf(form);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

inline std::string formTestName(const ::testing::TestParamInfo<VectorForm>& info)
{
    return formName(info.param);
}

// The widest form that the CPU running the tests should run, as MORLIX_EXPECTED_VECTOR_FORM
// names it (vectorforms::formNames: baseline, x86-64-v3, x86-64-v4 on x86-64): CI sets it when it
// runs tests on an emulated CPU whose extensions it knows. Without it, the widest form the CPU
// reports; a name that is no form fails the calling test.
inline VectorForm expectedWidestForm()
{
    const VectorForm widest = vectorforms::formsThisCpuRuns().back();
    const char* named = std::getenv("MORLIX_EXPECTED_VECTOR_FORM");
    if (named == nullptr)
        return widest;
    for (VectorForm form : vectorforms::everyForm)
        if (named == std::string(vectorforms::nameOf(form))) {
            EXPECT_EQ(widest, form) << "MORLIX_EXPECTED_VECTOR_FORM names the form this CPU should run up to";
            return form;
        }
    ADD_FAILURE() << "MORLIX_EXPECTED_VECTOR_FORM=" << named << " names no vector form";
    return widest;
}

class EachVectorForm : public ::testing::TestWithParam<VectorForm> {
protected:
    VectorForm form() const { return GetParam(); }
    // The form that a dispatcher whose forms reach up to `widestBuilt` takes in this test.
    VectorForm expectedForm(VectorForm widestBuilt) const { return std::min(form(), widestBuilt); }

private:
    vectorforms::VectorFormLimit limit{GetParam()};
};

template <class Case>
class CasesInEachVectorForm : public ::testing::TestWithParam<std::tuple<Case, VectorForm>> {
protected:
    const Case& testCase() const { return std::get<0>(this->GetParam()); }
    VectorForm form() const { return std::get<1>(this->GetParam()); }
    VectorForm expectedForm(VectorForm widestBuilt) const { return std::min(form(), widestBuilt); }

private:
    vectorforms::VectorFormLimit limit{std::get<1>(this->GetParam())};
};

} // namespace testsupport
