/*
 * Checks how text written to oxa::DebuggerStream and the two text output devices reaches its
 * destination. The fixture swaps the debugger's output function for Capture, which gathers the
 * messages in the global g_Messages, and puts the previous one back afterwards. Tests that look at
 * stderr or stdout do without the fixture.
 */
#include <base/DebuggerStream.h>
#include <base/TextOutputDevice.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_Messages;

void Capture(const char* message) { g_Messages.emplace_back(message); }

// Routes every debugger message into g_Messages for one test.
class DebuggerCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is global and outlives each test, so messages of an earlier one have to go
        // first.
        g_Messages.clear();
        m_Previous = oxa::DebuggerProvider::SetOutputFunction(&Capture);
    }
    void TearDown() override { oxa::DebuggerProvider::SetOutputFunction(m_Previous); }

private:
    oxa::DebuggerProvider::OutputFunction m_Previous = nullptr;
};

TEST_F(DebuggerCapture, LongTextArrivesInPiecesOfAWindow)
{
    const std::string text(3000, 'd');
    {
        oxa::DebuggerStream stream;
        EXPECT_TRUE(stream.IsOpen());
        stream.Write(text.data(), static_cast<uint32_t>(text.size()));
        // Two full pieces of 1023 leave during Write; the remaining 954 wait until the stream is
        // destroyed.
        EXPECT_EQ(g_Messages.size(), 2u);
    }
    ASSERT_EQ(g_Messages.size(), 3u);
    EXPECT_EQ(g_Messages[0].size(), 1023u);
    EXPECT_EQ(g_Messages[1].size(), 1023u);
    EXPECT_EQ(g_Messages[2].size(), 954u);
    EXPECT_EQ(g_Messages[0] + g_Messages[1] + g_Messages[2], text);
}

TEST_F(DebuggerCapture, DefaultInstanceIsCreatedOnceAndDeviceFlushesEachText)
{
    oxa::DebuggerStream* stream = oxa::DebuggerStream::GetDefaultInstance();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(oxa::DebuggerStream::GetDefaultInstance(), stream);
    EXPECT_EQ(oxa::DebuggerStream::GetDefaultInstanceFast(), stream);

    oxa::TextOutputDeviceDebugger device(false);
    device.Write("first report\n");
    device.Write("second\n");
    EXPECT_EQ(g_Messages, (std::vector<std::string>{"first report\n", "second\n"}));

    // Text left pending by another writer goes out with the device's text.
    stream->Write("pending ", 8);
    // The device writes through the same default instance, so its flush also sends the 8
    // characters waiting there.
    device.Write("report");
    EXPECT_EQ(g_Messages.back(), "pending report");
}

TEST(DebuggerStreamDeathTest, TheDefaultInstanceSendsItsPendingTextAtExit)
{
    // This style runs the test program anew for the child, so the default instance starts without
    // earlier state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            oxa::DebuggerStream::GetDefaultInstance()->Write("left at exit", 12);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "left at exit");
}

TEST(TextOutputDevice, AnsiPrintsTheTextAsItIs)
{
    oxa::TextOutputDeviceAnsi device(false);
    ::testing::internal::CaptureStdout();
    device.Write("100% plain");
    device.Write(" text\n");
    // stdout may be buffered, so it is flushed before the captured text is fetched.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "100% plain text\n");
}

} // namespace
