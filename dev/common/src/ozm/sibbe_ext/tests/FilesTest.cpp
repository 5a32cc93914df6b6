/*
 * Drives the file hooks of the sound engine against real files in a folder made for each test. A
 * writable path goes into an open call, which answers a handle that the read, write, seek, size
 * and close calls then take. Failure is told by value: SND_kInvalidHandle from an open, 0 from the
 * calls that answer a count or a position. One test does all this from four threads at once.
 */
#include "SndTestFiles.h"

#include <ozm_sibbe_ext/SndSystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

namespace {

using snd_test::PathBuffer;
using snd_test::Pattern;
using snd_test::TempFolder;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

class SndFiles : public testing::Test {
protected:
    TempFolder m_Folder;
};

TEST_F(SndFiles, OpenLowersTheCallersPathAndReadsSeeksAndSizes)
{
    const std::string content = Pattern(1000);
    m_Folder.WriteText("banks/music.bnk", content);
    // The engine's path has capitals: it is lowered in place, and the file
    // manager's case-insensitive fallback finds the folder's own spelling.
    std::vector<char> path = PathBuffer(m_Folder.Native() + "BANKS/Music.BNK");
    const SND_tdhSndFileHandle file = SND_fn_hOpenFileReadSnd(path.data());
    ASSERT_NE(SND_kInvalidHandle, file);
    EXPECT_EQ(Lower(m_Folder.Native() + "BANKS/Music.BNK"), std::string(path.data()));
    EXPECT_EQ(1000u, SND_fn_ulGetFileSize(file));

    char buffer[100];
    EXPECT_EQ(100u, SND_fn_ulReadFileSnd(file, 100, buffer));
    EXPECT_EQ(content.substr(0, 100), std::string(buffer, 100));

    struct Case {
        int32_t offset;
        int32_t origin;
        uint32_t position;
    };
    // The rows run in order, since origin 1 counts from where the row before stopped: 10, then 10
    // + 15 = 25, then 25 - 5 = 20. Origin 2 takes the offset away from the end, so 100 gives 1000
    // - 100 = 900, not 1100.
    const Case cases[] = {
        {10, 0, 10}, {15, 1, 25}, {-5, 1, 20}, {0, 2, 1000}, {100, 2, 900}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.position, SND_fn_ulSeekFileSnd(file, c.offset, c.origin)) << c.offset << " " << c.origin;
    EXPECT_EQ(990u, SND_fn_ulSeekFileSnd(file, 990, 0));
    EXPECT_EQ(10u, SND_fn_ulReadFileSnd(file, 100, buffer));  // only 10 left
    EXPECT_EQ(content.substr(990), std::string(buffer, 10));

    // A bad origin reports error 13 and answers 0 without moving.
    SND_fn_ulSeekFileSnd(file, 500, 0);
    EXPECT_EQ(0u, SND_fn_ulSeekFileSnd(file, 4, 3));
    EXPECT_NE(nullptr, std::strstr(sibbe_ext::GetLastDisplayedError(), "Error #13"));
    EXPECT_NE(nullptr, std::strstr(sibbe_ext::GetLastDisplayedError(), "Bad _eOrigin parameter for SND_fn_lSeekFileSnd."));
    // The answer 0 could also mean the start of the file, so it is this read, which gets the bytes
    // from 500 on, that proves the position did not move.
    EXPECT_EQ(4u, SND_fn_ulReadFileSnd(file, 4, buffer));
    EXPECT_EQ(content.substr(500, 4), std::string(buffer, 4));
    SND_fn_vCloseFileSnd(file);
}

TEST_F(SndFiles, WriteCreatesOrTruncatesAndDeleteRemoves)
{
    // The old content is longer than the new, so an open that did not truncate would leave 495
    // bytes of 'z' behind "hello".
    m_Folder.WriteText("out.raw", std::string(500, 'z'));
    std::vector<char> path = PathBuffer(m_Folder.Native() + "out.raw");
    SND_tdhSndFileHandle file = SND_fn_hOpenFileWriteSnd(path.data());
    ASSERT_NE(SND_kInvalidHandle, file);
    EXPECT_EQ(5u, SND_fn_ulWriteFileSnd(file, 5, "hello"));
    SND_fn_vCloseFileSnd(file);
    EXPECT_EQ("hello", snd_test::ReadNativeFile(m_Folder.Native() + "out.raw"));

    std::vector<char> fresh = PathBuffer(m_Folder.Native() + "new.raw");
    file = SND_fn_hOpenFileWriteSnd(fresh.data());
    ASSERT_NE(SND_kInvalidHandle, file);
    // Nothing was written: opening for writing must by itself be enough to create the file.
    SND_fn_vCloseFileSnd(file);
    EXPECT_EQ(1, SND_fn_bTestFileExistSnd(fresh.data()));

    EXPECT_EQ(1, SND_fn_bDeleteFile(fresh.data()));
    EXPECT_EQ(0, SND_fn_bTestFileExistSnd(fresh.data()));
    EXPECT_EQ(1, SND_fn_bDeleteFile(fresh.data()));  // already gone: still done
}

TEST_F(SndFiles, MissingFilesAndUnknownHandlesAreRefused)
{
    std::vector<char> missing = PathBuffer(m_Folder.Native() + "none.bnk");
    EXPECT_EQ(SND_kInvalidHandle, SND_fn_hOpenFileReadSnd(missing.data()));
    EXPECT_EQ(0, SND_fn_bTestFileExistSnd(missing.data()));
    // A missing file is no obstacle to a write, which creates it, so the refusal is tested with a
    // path under no mount point.
    std::vector<char> unmounted = PathBuffer("/no_such_mount_point/x.bnk");
    EXPECT_EQ(SND_kInvalidHandle, SND_fn_hOpenFileWriteSnd(unmounted.data()));
    EXPECT_EQ(SND_kInvalidHandle, SND_fn_hOpenFileReadSnd(nullptr));

    // -1, 0 and a value that was never a handle touch nothing.
    int local = 0;
    // The address of a local is neither null nor -1 and points to readable memory, so a simple
    // test for those two values would let it through.
    const SND_tdhSndFileHandle bad[] = {SND_kInvalidHandle, 0, reinterpret_cast<intptr_t>(&local)};
    char buffer[4];
    for (SND_tdhSndFileHandle handle : bad) {
        EXPECT_EQ(0u, SND_fn_ulReadFileSnd(handle, 4, buffer));
        EXPECT_EQ(0u, SND_fn_ulWriteFileSnd(handle, 4, buffer));
        EXPECT_EQ(0u, SND_fn_ulSeekFileSnd(handle, 0, 2));
        EXPECT_EQ(0u, SND_fn_ulGetFileSize(handle));
        SND_fn_vCloseFileSnd(handle);
    }
    // A closed handle is unknown from then on.
    m_Folder.WriteText("a.bin", "abc");
    std::vector<char> path = PathBuffer(m_Folder.Native() + "a.bin");
    const SND_tdhSndFileHandle file = SND_fn_hOpenFileReadSnd(path.data());
    SND_fn_vCloseFileSnd(file);
    // Closing twice must do no harm, as the handle is already unknown at the second call.
    SND_fn_vCloseFileSnd(file);
    EXPECT_EQ(0u, SND_fn_ulGetFileSize(file));
    EXPECT_EQ('/', SND_fn_cGetDirectorySeparator());
}

TEST_F(SndFiles, SeveralThreadsOpenReadAndCloseAtOnce)
{
    const std::string content = Pattern(50000, 3);
    m_Folder.WriteText("shared.bnk", content);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each round opens its own handle, so no thread can move another's position. Mismatches
        // are only counted here and are checked once after the joins.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                // Odd threads ask in capitals, so both spellings must reach the one file. The
                // buffer is made anew each round because opening lowers it in place.
                std::vector<char> path = PathBuffer(m_Folder.Native() + (t % 2 ? "SHARED.bnk" : "shared.bnk"));
                const SND_tdhSndFileHandle file = SND_fn_hOpenFileReadSnd(path.data());
                std::string data(content.size(), '\0');
                // The offset stays below 40000 (round 41 gives 40877 % 40000 = 877), so 5000 bytes
                // always fit in the 50000 of the file and a shorter read is a real mismatch.
                const uint32_t offset = static_cast<uint32_t>(round * 997 % 40000);
                SND_fn_ulSeekFileSnd(file, static_cast<int32_t>(offset), 0);
                const uint32_t got = SND_fn_ulReadFileSnd(file, 5000, data.data());
                if (got != 5000 || data.compare(0, 5000, content, offset, 5000) != 0)
                    ++mismatches;
                SND_fn_vCloseFileSnd(file);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, mismatches.load());
}

} // namespace
