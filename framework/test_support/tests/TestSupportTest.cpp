/*
 * Checks the support classes against real debugger streams, questions, folders and memory streams.
 * Scopes matter here: several tests end an inner block to run a destructor, then look at what it
 * left behind.
 */
#include <test_support/BuildPaths.h>
#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <base/BinaryWriter.h>
#include <base/DebuggerStream.h>
#include <base/QueryDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sends one text through a stream that lives only for this call; the tests rely on each call
// arriving as a single message.
void Send(const std::string& text)
{
    oxa::DebuggerStream stream;
    stream.Write(text.data(), static_cast<uint32_t>(text.size()));
}

TEST(DebuggerCapture, TakesTheOutputUntilItGoesAndNests)
{
    const oxa::test::DebuggerCapture outer;
    Send("one");
    {
        const oxa::test::DebuggerCapture inner;
        Send("two");
        EXPECT_EQ(inner.Text(), "two");
    }
    Send("three");
    // The text sent during the inner capture is missing here and from the count, as the inner one
    // does not pass it on.
    EXPECT_EQ(outer.Text(), "onethree");
    EXPECT_EQ(outer.MessageCount(), 2u);
}

TEST(DebuggerCapture, KeepsTheStartOfAFloodAndCountsAllOfIt)
{
    oxa::test::DebuggerCapture capture;
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i)
        Send(line);
    // The flood is 200000 bytes against 65536 kept: 65 whole lines and 536 bytes of the next,
    // while ByteCount covers the full amount.
    EXPECT_EQ(capture.Text().size(), oxa::test::DebuggerCapture::kKeptBytes);
    EXPECT_EQ(capture.ByteCount(), 200u * line.size());
    capture.Clear();
    EXPECT_EQ(capture.MessageCount(), 0u);
}

TEST(DebuggerCapture, AnswersQuestionsUnshownWithTheirDefault)
{
    const uint32_t type = oxa::QueryDevice::StyleAbortRetryIgnore | oxa::QueryDevice::DefaultButton3;
    // The expected answer is worked out from the same style flags, so the test does not depend on
    // the value of a particular button.
    const oxa::QueryDevice::QueryAnswer expected = oxa::QueryDevice::ExtractDefaultChoice(type);
    oxa::test::DebuggerCapture capture;
    EXPECT_EQ(oxa::QueryDevice::QueryUser(type, "Assert Failed", "the condition"), expected);
    EXPECT_EQ(capture.QuestionCount(), 1u);
    EXPECT_EQ(capture.Questions(), "Assert Failed\nthe condition\n");
    // A question must not show up as a debugger message.
    EXPECT_EQ(capture.MessageCount(), 0u);
}

TEST(TempFolder, IsRemovedWithReadOnlyContents)
{
    std::string kept;
    {
        const oxa::test::TempFolder folder("oxa-support");
        // Copied out because the path is needed after the folder object has gone.
        kept = folder.Native();
        EXPECT_EQ(kept.back(), '/');
        folder.WriteText("locked/inner/file.txt", "text");
        EXPECT_EQ(folder.ReadText("locked/inner/file.txt"), "text");
        // The inner folder is locked first: once the outer one has no rights, a path through it
        // can no longer be reached by an ordinary user.
        fs::permissions(folder.Native("locked/inner"), fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(folder.Native("locked"), fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(kept));
}

// A stream keeps the bytes of a window it has not handed back, and a writer
// may hold some until it goes: neither may be missing from what is returned.
TEST(MemoryStreamBytes, HoldsEverythingWrittenSoFar)
{
    oxa::OutputMemoryStream stream;
    stream.Write("xyz", 3);
    EXPECT_EQ(oxa::test::MemoryStreamBytes(stream), "xyz");
    // Written after the first call has flushed the stream, to show that taking the bytes neither
    // ends the stream nor drops the earlier ones.
    stream.Write("w", 1);
    EXPECT_EQ(oxa::test::MemoryStreamBytes<std::vector<uint8_t>>(stream), (std::vector<uint8_t>{'x', 'y', 'z', 'w'}));

    uint32_t values[2] = {0x01020304, 0x05060708};
    const std::string written = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& out) {
        // The writer is local to the lambda, so its destructor runs before the stream's bytes are
        // collected.
        oxa::BinaryWriter writer(&out, nullptr);
        writer.Serialize(values[0]);
        writer.Serialize(values[1]);
    });
    // Compared with the array's own memory, so the writer is expected to give the two values in
    // the machine's byte order with nothing around them: 8 bytes in all.
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(values), sizeof values));
    // A function that writes nothing gives an empty result.
    EXPECT_EQ(oxa::test::MemoryStreamBytes([](oxa::OutputMemoryStream&) {}), "");
}

// The build gives this program its own source folder (see its CMakeLists.txt)
// under a name, and nothing under any other.
TEST(BuildPaths, GivesTheProgramsPathsByNameAndEndsOnANameItDoesNotGive)
{
    const fs::path folder = test_support::BuildPath("TEST_SUPPORT_SOURCES");
    EXPECT_TRUE(fs::exists(folder / "TestSupportTest.cpp")) << folder;
    // The death test runs the call in a child process, so the test program itself goes on, and
    // matches the message against the child's error output.
    EXPECT_DEATH(test_support::BuildPath("NO_SUCH_PATH"), "no path named NO_SUCH_PATH");
}

} // namespace
