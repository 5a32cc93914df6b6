/*
 * Checks the critical regions of the sound library: sound, tool and renderer. Regions are
 * recursive per thread, so whether one is held can only be seen from a second thread; the helpers
 * start one with std::async and the tests watch its future. A test that initialises also
 * de-initialises before it ends, because the initialised state outlives the fixture object. Misuse
 * is observed through the report log, which the fixture clears around each test and which
 * SndReports::Take empties, so later checks count only new reports.
 */
#include "support/RegionHolder.h"
#include "support/SndReports.h"

#include <sibbe/SndThread.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace {

using std::chrono_literals::operator""ms, std::chrono_literals::operator""s;

const std::string kNotInitialisedEnter = "Cannot enter critical section, initialisation was not done.";
const std::string kNotInitialisedQuit = "Cannot quit critical section, initialisation was not done.";

class SndThreadTest : public ::testing::Test {
protected:
    void SetUp() override { SndReports::Clear(); }
    void TearDown() override { SndReports::Clear(); }

    // Initialises and releases both regions, as the engine's start-up does.
    static void InitReleased()
    {
        // Initialisation returns with the calling thread holding the sound and tool regions once
        // each, hence exactly one quit for both. The renderer region is not held and needs none.
        SND_fn_vInitThreadSnd();
        QuitCriticalSectionTool();
        SND_fn_vQuitCriticalSectionThreadSnd();
    }
};

// Enters and leaves the region on another thread.
template <void (*pfnEnter)(), void (*pfnQuit)()>
std::future<void> PassThroughOnOtherThread()
{
    // The future of an async launch blocks in its destructor until the thread ends. A test must
    // therefore free the region before the future leaves scope, or it would hang there.
    return std::async(std::launch::async, [] {
        pfnEnter();
        pfnQuit();
    });
}

std::future<bool> TryRendererOnOtherThread()
{
    // The try has to run on another thread, since the holder's own try would succeed. The quit
    // belongs on that same thread, as only the one that entered may leave.
    return std::async(std::launch::async, [] {
        const bool bEntered = TryEnterCriticalSectionRenderer();
        if (bEntered)
            QuitCriticalSectionRenderer();
        return bEntered;
    });
}

TEST_F(SndThreadTest, EveryRegionOperationBeforeInitialisationReportsAndDoesNothing)
{
    SND_fn_vEnterCriticalSectionThreadSnd_();
    EnterCriticalSectionTool_();
    EnterCriticalSectionRenderer();
    // An uninitialised try both fails and reports, unlike a try on a region that is merely busy.
    EXPECT_FALSE(TryEnterCriticalSectionRenderer());
    SND_fn_vQuitCriticalSectionThreadSnd();
    QuitCriticalSectionTool();
    QuitCriticalSectionRenderer();
    SND_fn_vDesInitThreadSnd();

    const std::vector<SndReport> aReports = SndReports::Take();
    // Eight calls give eight reports in call order: 0 to 3 from entering, 4 to 6 from quitting, 7
    // from de-initialising. The size is asserted first because the loops index up to 6.
    ASSERT_EQ(aReports.size(), 8u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(aReports[i].strText, kNotInitialisedEnter);
    for (size_t i = 4; i < 7; ++i)
        EXPECT_EQ(aReports[i].strText, kNotInitialisedQuit);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(aReports[i].lCode, 4);
    EXPECT_TRUE(SndReports::HasError(aReports, 8, "Init thread was not done."));
}

TEST_F(SndThreadTest, InitialisationLeavesTheCallerHoldingTheSoundAndToolRegions)
{
    SND_fn_vInitThreadSnd();
    auto tool = PassThroughOnOtherThread<&EnterCriticalSectionTool_, &QuitCriticalSectionTool>();
    auto sound = PassThroughOnOtherThread<&SND_fn_vEnterCriticalSectionThreadSnd_, &SND_fn_vQuitCriticalSectionThreadSnd>();
    // A timeout means the other thread is still blocked. Both threads were started before this 50
    // ms wait, so the sound future needs no further wait of its own.
    EXPECT_EQ(tool.wait_for(50ms), std::future_status::timeout);
    EXPECT_EQ(sound.wait_for(0ms), std::future_status::timeout);
    EXPECT_TRUE(TryRendererOnOtherThread().get()) << "the renderer region is free";

    QuitCriticalSectionTool();
    EXPECT_EQ(tool.wait_for(5s), std::future_status::ready);
    // Freeing the tool region must not let the sound thread through: the two are separate locks.
    EXPECT_EQ(sound.wait_for(50ms), std::future_status::timeout);
    SND_fn_vQuitCriticalSectionThreadSnd();
    EXPECT_EQ(sound.wait_for(5s), std::future_status::ready);

    SND_fn_vDesInitThreadSnd();
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndThreadTest, SecondInitialisationReportsAndLeavesTheRegionsAsTheyWere)
{
    SND_fn_vInitThreadSnd();
    SND_fn_vInitThreadSnd();
    const std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].lCode, 8);
    EXPECT_EQ(aReports[0].strText, "Init thread was already done.");

    // Held once each, not twice: one release frees them.
    QuitCriticalSectionTool();
    SND_fn_vQuitCriticalSectionThreadSnd();
    auto tool = PassThroughOnOtherThread<&EnterCriticalSectionTool_, &QuitCriticalSectionTool>();
    auto sound = PassThroughOnOtherThread<&SND_fn_vEnterCriticalSectionThreadSnd_, &SND_fn_vQuitCriticalSectionThreadSnd>();
    EXPECT_EQ(tool.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(sound.wait_for(5s), std::future_status::ready);
    SND_fn_vDesInitThreadSnd();
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndThreadTest, RegionsAreRecursive)
{
    InitReleased();
    EnterCriticalSectionRenderer();
    // The depth is now 2. The first quit lowers it to 1, which still shuts out other threads, and
    // the second to 0.
    EXPECT_TRUE(TryEnterCriticalSectionRenderer()) << "the holder enters again";
    QuitCriticalSectionRenderer();
    EXPECT_FALSE(TryRendererOnOtherThread().get()) << "still held once";
    QuitCriticalSectionRenderer();
    EXPECT_TRUE(TryRendererOnOtherThread().get());

    EnterCriticalSectionTool_();
    EnterCriticalSectionTool_();
    QuitCriticalSectionTool();
    auto tool = PassThroughOnOtherThread<&EnterCriticalSectionTool_, &QuitCriticalSectionTool>();
    // Two enters and one quit leave a depth of 1, so the other thread keeps waiting until the last
    // quit.
    EXPECT_EQ(tool.wait_for(50ms), std::future_status::timeout);
    QuitCriticalSectionTool();
    EXPECT_EQ(tool.wait_for(5s), std::future_status::ready);

    SND_fn_vDesInitThreadSnd();
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndThreadTest, TryingARegionHeldElsewhereFailsAtOnceAndQuietly)
{
    InitReleased();
    {
        RendererRegionHolder holder;
        // This thread could re-enter a region of its own, so the failure shows that the holder
        // keeps it from a different thread.
        EXPECT_FALSE(TryEnterCriticalSectionRenderer());
        holder.Release();
        EXPECT_TRUE(TryEnterCriticalSectionRenderer());
        QuitCriticalSectionRenderer();
    }
    {
        SoundRegionHolder holder;
        EXPECT_FALSE(TryEnterCriticalSectionThreadSnd());
        holder.Release();
        EXPECT_TRUE(TryEnterCriticalSectionThreadSnd());
        EXPECT_TRUE(TryEnterCriticalSectionThreadSnd()) << "the holder enters again";
        SND_fn_vQuitCriticalSectionThreadSnd();
        SND_fn_vQuitCriticalSectionThreadSnd();
    }

    SND_fn_vDesInitThreadSnd();
    // Neither of the two failed tries may have left a report.
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndThreadTest, QuittingARegionTheThreadDoesNotHoldIsReported)
{
    InitReleased();
    QuitCriticalSectionTool();
    // Initialisation's hold on the tool region was already released, so this extra quit has
    // nothing to leave and yields one report.
    std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_TRUE(SndReports::HasError(aReports, 8, "Error while exiting critical region."));
    SND_fn_vDesInitThreadSnd();

    // Gone again after de-initialisation.
    EnterCriticalSectionTool_();
    aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_TRUE(SndReports::HasError(aReports, 4, kNotInitialisedEnter));
}

} // namespace
