/*
 * Checks that a second copy of the library in one process is noticed through a named marker, and
 * that the answer to a question decides whether it goes on. Attach claims the name or, finding it
 * held, asks through QueryDevice, where the fixture installs a presenter that records the question
 * and returns a preset answer. One test relies on the process's own marker being held before it
 * starts; another uses a private name to follow a marker from claim to release.
 */
#include "common/src/base/core/LibraryAttach.h"

#include <base/QueryDevice.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

using oxa::LibraryAttach;
using oxa::QueryDevice;

uint32_t g_Answer = 0;
std::vector<QueryDevice::Question> g_AttachAsked;

uint32_t Answer(const QueryDevice::Question& question)
{
    g_AttachAsked.push_back(question);
    return g_Answer;
}

// Questions are answered by g_Answer and recorded; silent mode is off.
class LibraryAttachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_AttachAsked.clear();
        g_Answer = 0;
        m_WasSilent = QueryDevice::IsSilent();
        QueryDevice::SetSilent(false);
        // SetPresenter hands back the presenter it replaces, which TearDown needs to restore the
        // process-wide setting.
        m_Presenter = QueryDevice::SetPresenter(&Answer);
    }
    void TearDown() override
    {
        QueryDevice::SetPresenter(m_Presenter);
        QueryDevice::SetSilent(m_WasSilent);
    }

private:
    bool m_WasSilent = false;
    QueryDevice::Presenter m_Presenter = nullptr;
};

TEST_F(LibraryAttachTest, MarkerIsNamedAfterTheProcess)
{
    char name[LibraryAttach::kMarkerNameSize];
    LibraryAttach::MarkerName(name);
    // In process 4242 the name is "BaseMutex4242".
    EXPECT_EQ(std::string(name), "BaseMutex" + std::to_string(::getpid()));
}

TEST_F(LibraryAttachTest, LoadHookHoldsThisProcessMarkerSoASecondCopyAsks)
{
    char name[LibraryAttach::kMarkerNameSize];
    // This test never claims the name itself; it expects the marker to be held already when the
    // first case attaches.
    LibraryAttach::MarkerName(name);

    struct Case {
        uint32_t answer;
        bool goesOn;
    };
    const Case cases[] = {
        {QueryDevice::Yes, true},
        {QueryDevice::No, false},
        {0, true}, // no answer: the default, Yes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        g_AttachAsked.clear();
        g_Answer = c.answer;
        LibraryAttach second;
        EXPECT_EQ(second.Attach(name), c.goesOn);
        // Being allowed to go on does not make the copy a holder, so the following cases meet the
        // same held marker.
        EXPECT_FALSE(second.HoldsMarker());
        // Stops the test on a mismatch, because the lines below index the first question.
        ASSERT_EQ(g_AttachAsked.size(), 1u);
        EXPECT_STREQ(g_AttachAsked[0].caption, "Base Hazard...");
        EXPECT_STREQ(g_AttachAsked[0].text, "Another instance of Base is already loaded for this process.\n"
                                      "This is hazardous and NOT recommended.\n\nDo you want to continue?");
        ASSERT_EQ(g_AttachAsked[0].buttonCount, 2u);
        EXPECT_EQ(g_AttachAsked[0].buttons[0], QueryDevice::Yes);
        EXPECT_EQ(g_AttachAsked[0].buttons[1], QueryDevice::No);
        EXPECT_EQ(g_AttachAsked[0].icon, static_cast<uint32_t>(QueryDevice::IconError));
    }

    // Unattended, the second copy goes on without a question.
    QueryDevice::SetSilent(true);
    g_AttachAsked.clear();
    LibraryAttach silent;
    EXPECT_TRUE(silent.Attach(name));
    EXPECT_TRUE(g_AttachAsked.empty());
}

TEST_F(LibraryAttachTest, TheMarkerIsFreeAgainOnceItsHolderDetaches)
{
    // Differs from the load hook's name, so the first Attach finds it free.
    const std::string name = "BaseMutexTest" + std::to_string(::getpid());
    {
        LibraryAttach first;
        EXPECT_TRUE(first.Attach(name.c_str()));
        EXPECT_TRUE(first.HoldsMarker());
        EXPECT_TRUE(g_AttachAsked.empty());

        g_Answer = QueryDevice::No;
        // Declared after the holder and therefore destroyed before it, with no marker of its own
        // to give back.
        LibraryAttach second;
        EXPECT_FALSE(second.Attach(name.c_str()));
        EXPECT_EQ(g_AttachAsked.size(), 1u);
    } // the destructor detaches

    g_AttachAsked.clear();
    LibraryAttach again;
    EXPECT_TRUE(again.Attach(name.c_str()));
    EXPECT_TRUE(again.HoldsMarker());
    again.Detach();
    EXPECT_FALSE(again.HoldsMarker());
    EXPECT_TRUE(g_AttachAsked.empty());
}

} // namespace
