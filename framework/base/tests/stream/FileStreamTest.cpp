/*
 * Exercises oxa::InputFileStream and oxa::OutputFileStream on real files in a temporary folder.
 * Output is written inside its own scope, because closing the stream is what brings the last
 * window to disk before the file is examined. Sizes are chosen around the 65536-byte window, so
 * that values and blocks cross its edge.
 */
#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <base/File.h>
#include <base/FileException.h>
#include <base/FileStream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using oxa::test::TempFolder;

TEST(FileStream, TypedValuesRoundTripAcrossWindows)
{
    TempFolder tmp;
    const std::string path = tmp.Virtual("out/values.bin"); // the folder is created on write
    // One byte short of a window, so the 16-bit value that follows occupies offsets 65535 and
    // 65536.
    const std::vector<uint8_t> filler(65535, 0xA5);
    std::vector<uint32_t> table(40000);
    // The product wraps modulo 2^32, and as the factor is odd no two entries are equal; a
    // misplaced window cannot go unnoticed.
    for (uint32_t i = 0; i < table.size(); ++i)
        table[i] = i * 2654435761u;
    {
        oxa::OutputFileStream out(path.c_str());
        ASSERT_TRUE(out.IsOpen());
        EXPECT_EQ(out.Write(filler.data(), static_cast<uint32_t>(filler.size())), filler.size());
        out.Write(uint16_t(0xBEEF)); // straddles the first two windows
        out.Write(uint64_t(0x0102030405060708ull));
        out.Write(uint8_t(7));
        EXPECT_EQ(out.Write(table.data(), static_cast<uint32_t>(table.size()), 4), table.size());
        out.Write(uint32_t(0xCAFEF00D));
    }
    // The sum is 225550 bytes, so the file spans four windows.
    const uint64_t total = 65535 + 2 + 8 + 1 + table.size() * 4 + 4;
    EXPECT_EQ(std::filesystem::file_size(tmp.Native("out/values.bin")), total);

    oxa::InputFileStream in(path.c_str());
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.GetSize(), total);
    in.Skip(65535);
    uint16_t shortValue = 0;
    uint64_t longValue = 0;
    uint8_t byte = 0;
    in.Read(shortValue);
    in.Read(longValue);
    in.Read(byte);
    EXPECT_EQ(shortValue, 0xBEEF);
    EXPECT_EQ(longValue, 0x0102030405060708ull);
    EXPECT_EQ(byte, 7);
    std::vector<uint32_t> back(table.size());
    EXPECT_EQ(in.Read(back.data(), static_cast<uint32_t>(back.size()), 4), back.size());
    EXPECT_EQ(back, table);
    uint32_t last = 0;
    in.Read(last);
    EXPECT_EQ(last, 0xCAFEF00Du);

    // At the end reads come up short and leave zeros.
    uint32_t beyond = 1;
    in.Read(beyond);
    EXPECT_EQ(beyond, 0u);
    char rest[10];
    EXPECT_EQ(in.Read(rest, sizeof(rest)), 0u);

    // Reopened, a skip past the first window reads from the skipped-to place.
    in.Open(path.c_str());
    in.Read(byte);
    // One byte read and 65534 skipped lead to offset 65535, where 0xBEEF begins.
    in.Skip(65534);
    in.Read(shortValue);
    EXPECT_EQ(shortValue, 0xBEEF);
}

// Large reads skip the window; mixed with small ones and with the end of the
// file they must give the same bytes, counts and positions as windows do.
TEST(FileStream, LargeAndSmallReadsMixWithoutLosingTheirPlace)
{
    TempFolder tmp;
    const std::string path = tmp.Virtual("large.bin");
    std::vector<uint8_t> bytes(6 * 65536 + 1000);
    // The product alone repeats every 256 bytes. The shifted term adds 128 from one window to the
    // next, so neighbouring windows differ in each byte.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    {
        oxa::OutputFileStream out(path.c_str());
        ASSERT_EQ(out.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    oxa::InputFileStream in(path.c_str());
    ASSERT_TRUE(in.IsOpen());
    // The extra 70000 bytes give an overlong read room to land in, and the 0xEE fill makes it
    // visible.
    std::vector<uint8_t> back(bytes.size() + 70000, 0xEE);
    uint32_t at = 0;
    // Reads, and skips (negative counts) that leave the file behind the stream.
    for (const int32_t count : {10, 200000, 7, -100000, 65536, -3, 70000, 65536}) {
        if (count < 0) {
            in.Skip(static_cast<uint32_t>(-count));
            at += static_cast<uint32_t>(-count);
            continue;
        }
        const uint32_t expected = std::min<uint32_t>(count, static_cast<uint32_t>(bytes.size()) - at);
        ASSERT_EQ(in.Read(back.data() + at, count), expected) << "at " << at;
        EXPECT_TRUE(std::equal(back.begin() + at, back.begin() + at + expected, bytes.begin() + at)) << "at " << at;
        at += expected;
        ASSERT_EQ(in.GetPosition(), at);
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(back[bytes.size()], 0xEE);
}

TEST(FileStream, OpeningAndFlags)
{
    TempFolder tmp;
    EXPECT_THROW(oxa::InputFileStream((tmp.Virtual("missing.bin")).c_str()), oxa::FileNotFoundException);
    oxa::InputFileStream closed;
    EXPECT_FALSE(closed.IsOpen());
    uint32_t value = 5;
    closed.Read(value);
    EXPECT_EQ(value, 0u);
    oxa::OutputFileStream nowhere;
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_EQ(nowhere.Write("abc", 3), 0u);

    tmp.WriteText("log.txt", "one;");
    {
        oxa::OutputFileStream append(tmp.Virtual("log.txt").c_str(), oxa::File::WriteAccess | oxa::File::Append);
        append.Write("two;", 4);
        EXPECT_TRUE(append.Commit());
    }
    EXPECT_EQ(tmp.ReadText("log.txt"), "one;two;");
    {
        // Without flags the old content is dropped. The new text is shorter than the eight
        // characters before it, so leftovers would show.
        oxa::OutputFileStream replace(tmp.Virtual("log.txt").c_str());
        replace.Write("three", 5);
    }
    EXPECT_EQ(tmp.ReadText("log.txt"), "three");
}

TEST(FileStream, FailedWriteIsRaisedByFlush)
{
    TempFolder tmp;
    oxa::test::FileSizeLimit limit(1000);
    // Without a working limit the flush would succeed and the test would say nothing about errors.
    ASSERT_TRUE(limit.IsActive());
    bool raised = false;
    {
        oxa::OutputFileStream out(tmp.Virtual("full.bin").c_str());
        const std::vector<uint8_t> data(5000, 1);
        // 5000 bytes fit into the window, so this call does not yet meet the limit of 1000; the
        // error appears at Flush.
        out.Write(data.data(), static_cast<uint32_t>(data.size()));
        try {
            out.Flush();
        } catch (const oxa::FileException& error) {
            raised = error.GetDiskError() == oxa::DiskDrive::ErrorDiskFull;
        }
        out.Write(data.data(), 10); // and the destructor's flush fails quietly
    }
    // Lifted after the scope has closed, so the destructor's flush still runs against the limit.
    limit.Lift();
    EXPECT_TRUE(raised);
}

} // namespace
