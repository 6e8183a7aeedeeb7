// The counted module entry: start hook on the first entry, end hook on the exit that
// balances it, whichever pair of entry points the host uses; and the one factory.
#include <gtest/gtest.h>

#include "vst3/moduleentry.h"
#include "vst3/pluginfactory.h"

#include <new>
#include <string>

using namespace Steinberg;

namespace {
// These counters and switches live across tests, so the fixture resets them before each test.
int startHookRuns = 0;
int endHookRuns = 0;
bool startHookSucceeds = true;
int factoriesBuilt = 0;
bool builderThrows = false;
} // namespace

bool InitModule()
{
    ++startHookRuns;
    // The test sets the return value, so a start hook can be made to fail.
    return startHookSucceeds;
}

bool DeinitModule()
{
    ++endHookRuns;
    return true;
}

namespace Steinberg {
IPluginFactory* buildPluginFactory()
{
    ++factoriesBuilt;
    // Lets a test check how getPluginFactory handles a builder that throws.
    if (builderThrows)
        throw std::bad_alloc();
    return new CPluginFactory(PFactoryInfo("Test", "", "", PFactoryInfo::kUnicode));
}
} // namespace Steinberg

namespace {
struct ModuleEntryFixture : ::testing::Test
{
    void SetUp() override
    {
        // Closes any entry a previous case left open, so the count starts at zero. The end hooks
        // that run here happen before the counters are reset, so they are not counted.
        while (moduleEntryCount() > 0)
            exitModule();
        startHookRuns = endHookRuns = factoriesBuilt = 0;
        startHookSucceeds = true;
        builderThrows = false;
    }
};
} // namespace

TEST_F(ModuleEntryFixture, HooksRunOnFirstEntryAndBalancingExit)
{
    // 'E' enters, 'X' exits; expected answers, then hook runs after the whole sequence.
    struct Case
    {
        std::string calls;
        std::string answers;
        int starts;
        int ends;
    };
    // A case like "EEX" leaves one entry open, so no end hook runs. SetUp is called again for
    // every case so that an open entry does not carry into the next case.
    const Case cases[] = {
        {"EX", "TT", 1, 1},
        {"EEXX", "TTTT", 1, 1},
        {"EXEX", "TTTT", 2, 2},
        {"EEX", "TTT", 1, 0},
        {"X", "F", 0, 0},         // an exit without an entry changes nothing
        {"XEX", "FTT", 1, 1},     // and does not upset the count that follows
        {"EXX", "TTF", 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string answers;
        for (char call : c.calls)
            answers += (call == 'E' ? enterModule(nullptr) : exitModule()) ? 'T' : 'F';
        EXPECT_EQ(answers, c.answers) << c.calls;
        EXPECT_EQ(startHookRuns, c.starts) << c.calls;
        EXPECT_EQ(endHookRuns, c.ends) << c.calls;
    }
}

TEST_F(ModuleEntryFixture, FailedStartHookIsNotCountedAndRunsAgain)
{
    startHookSucceeds = false;
    EXPECT_FALSE(enterModule(nullptr));
    EXPECT_EQ(moduleEntryCount(), 0);
    // A failed entry is not counted, so there is no entry for this exit to balance.
    EXPECT_FALSE(exitModule()) << "nothing to balance";
    EXPECT_EQ(endHookRuns, 0);
    startHookSucceeds = true;
    EXPECT_TRUE(enterModule(nullptr));
    EXPECT_EQ(startHookRuns, 2);
    EXPECT_TRUE(exitModule());
}

TEST_F(ModuleEntryFixture, ModuleHandleIsKeptWhileEntered)
{
    int token = 0;
    EXPECT_TRUE(enterModule(&token));
    EXPECT_EQ(moduleHandle(), &token);
    EXPECT_TRUE(enterModule(nullptr));
    // Only the first entry sets the handle, and it is cleared once the count falls back to zero.
    EXPECT_EQ(moduleHandle(), &token) << "later entries keep the first handle";
    exitModule();
    exitModule();
    EXPECT_EQ(moduleHandle(), nullptr);
}

TEST_F(ModuleEntryFixture, OneFactoryUntilItsLastReleaseThenANewOne)
{
    IPluginFactory* first = getPluginFactory();
    IPluginFactory* second = getPluginFactory();
    EXPECT_EQ(first, second);
    EXPECT_EQ(factoriesBuilt, 1);
    // The count of 3 is the creation reference from the first call, plus one from the second call,
    // plus this addRef.
    EXPECT_EQ(first->addRef(), 3u) << "the first call hands over the creation reference, the second adds one";
    first->release();

    enterModule(nullptr);
    exitModule();
    // The factory's lifetime follows its references, not the entry count.
    EXPECT_EQ(gPluginFactory, first) << "the module's exit leaves the factory alone";

    first->release();
    second->release();
    EXPECT_EQ(gPluginFactory, nullptr);
    IPluginFactory* third = getPluginFactory();
    EXPECT_EQ(factoriesBuilt, 2);
    // A fresh factory counts its creation reference plus this addRef.
    EXPECT_EQ(third->addRef(), 2u);
    third->release();
    third->release();
}

TEST_F(ModuleEntryFixture, FactoryBuilderThatThrowsGivesNoFactoryAndALaterCallRetries)
{
    builderThrows = true;
    // A throwing builder gives nullptr and stores nothing, so the next call builds again and
    // factoriesBuilt reaches 2.
    EXPECT_EQ(getPluginFactory(), nullptr);
    EXPECT_EQ(gPluginFactory, nullptr);
    builderThrows = false;
    IPluginFactory* factory = getPluginFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factoriesBuilt, 2);
    factory->release();
}
