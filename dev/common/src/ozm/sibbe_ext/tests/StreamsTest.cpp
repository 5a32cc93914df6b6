/*
 * Exercises the asynchronous stream hooks of the sound engine, which read files through the shared
 * streaming manager. A stream is created on a path, started on a range of the file, synchronised
 * until its data is delivered, and destroyed; it can be started again on the same handle.
 * Synchronising answers 0 while data remains, 1 when the stream is over with nothing missing, 3
 * when the last delivery is shorter than asked, and 5 when there is nothing to deliver from. Tests
 * look behind a handle by casting it to its StreamRecord.
 */
#include "SndTestFiles.h"
#include "../StreamRecord.h"

#include <ozm_sibbe_ext/SndSystem.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>

#include <base/FileManager.h>
#include <base/StreamingManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using snd_test::PathBuffer;
using snd_test::Pattern;
using snd_test::TempFolder;

// A handle is the address of its record, so this is valid only between creation and destruction.
// The answer is null once a stream has run to its end.
oxa::StreamingRequest* RequestOf(SND_tdhSndStreamHandle stream)
{
    return reinterpret_cast<sibbe_ext::StreamRecord*>(stream)->request;
}

// The manager is shared by the whole process, so only the difference from a count taken earlier in
// the test means anything.
uint32_t Served() { return oxa::StreamingManager::Instance().Count(); }

class SndStreams : public testing::Test {
protected:
    // The path buffer dies when this returns, so the stream must not depend on it afterwards.
    SND_tdhSndStreamHandle Create(const std::string& name, int32_t bufferSize)
    {
        std::vector<char> path = PathBuffer(m_Folder.Native() + name);
        return SND_fn_hCreateStreamAsyncSnd(path.data(), bufferSize);
    }

    // Synchronises the whole rest of the stream in steps; the last result.
    int32_t DrainInSteps(SND_tdhSndStreamHandle stream, uint32_t step, std::string& out)
    {
        std::string chunk(step, '\0');
        for (;;) {
            uint32_t delivered = 0xFFFFFFFF;
            const int32_t result = SND_fn_eSynchStreamAsyncSnd(stream, step, chunk.data(), &delivered);
            // An unusable stream leaves the count untouched, here at 0xFFFFFFFF, so this has to
            // return before the append uses it.
            if (result == SND_kStreamSyncUnusable)
                return result;
            out.append(chunk.data(), delivered);
            // The result is looked at after the append because the last delivery carries data too:
            // 5000 bytes in steps of 3000 come as 3000 while pending and then 2000 with the short
            // result.
            if (result != SND_kStreamSyncPending)
                return result;
        }
    }

    TempFolder m_Folder;
};

TEST_F(SndStreams, RingSizeAndStartLimits)
{
    m_Folder.WriteText("s.raw", Pattern(100));
    EXPECT_EQ(1, SND_fn_bInitStreamAsyncSnd(0, 0));
    // A size of -2 selects the default ring of 102400 bytes; 0 and -1 are refused at the end of
    // this test.
    const SND_tdhSndStreamHandle byDefault = Create("s.raw", -2);
    const SND_tdhSndStreamHandle small = Create("S.RAW", 4096);
    ASSERT_NE(SND_kInvalidHandle, byDefault);
    ASSERT_NE(SND_kInvalidHandle, small);
    SND_fn_vStartStreamAsyncSnd(byDefault, 0, 100);
    SND_fn_vStartStreamAsyncSnd(small, 0, 100);
    // The size given to the streaming request (its ring keeps one byte free).
    EXPECT_EQ(102400u, reinterpret_cast<sibbe_ext::StreamRecord*>(byDefault)->bufferSize);
    EXPECT_EQ(4096u, reinterpret_cast<sibbe_ext::StreamRecord*>(small)->bufferSize);
    EXPECT_EQ(102399u, RequestOf(byDefault)->BufferSize());

    // Starting at the end: length 0, no read-ahead, and the stream is over.
    SND_fn_vStartStreamAsyncSnd(small, 100, 10);
    ASSERT_NE(nullptr, RequestOf(small));
    EXPECT_EQ(0u, RequestOf(small)->BytesRead());
    // A size of 0 only asks for the state and needs no buffer.
    EXPECT_EQ(1, SND_fn_eSynchStreamAsyncSnd(small, 0, nullptr, nullptr));
    // Past the end: nothing changes.
    oxa::StreamingRequest* before = RequestOf(small);
    SND_fn_vStartStreamAsyncSnd(small, 101, 10);
    EXPECT_EQ(before, RequestOf(small));

    SND_fn_vDestroyStreamAsyncSnd(byDefault);
    SND_fn_vDestroyStreamAsyncSnd(small);
    SND_fn_vDesInitStreamAsyncSnd();

    EXPECT_EQ(SND_kInvalidHandle, Create("missing.raw", -2));
    EXPECT_EQ(SND_kInvalidHandle, Create("s.raw", 0));
    EXPECT_EQ(SND_kInvalidHandle, Create("s.raw", -1));
}

TEST_F(SndStreams, AStreamEndsWithTheShortDelivery)
{
    const std::string content = Pattern(100, 5);
    m_Folder.WriteText("hundred.raw", content);
    const SND_tdhSndStreamHandle stream = Create("hundred.raw", 4096);
    SND_fn_vStartStreamAsyncSnd(stream, 0, 100);
    char buffer[64];
    uint32_t delivered = 0;
    // 64 of the 100 bytes go out and 36 remain, so the stream is not over.
    EXPECT_EQ(0, SND_fn_eSynchStreamAsyncSnd(stream, 64, buffer, &delivered));
    EXPECT_EQ(64u, delivered);
    EXPECT_EQ(content.substr(0, 64), std::string(buffer, 64));
    // Asking for the state consumes nothing: the next delivery still begins at byte 64.
    EXPECT_EQ(0, SND_fn_eSynchStreamAsyncSnd(stream, 0, nullptr, nullptr));
    EXPECT_EQ(3, SND_fn_eSynchStreamAsyncSnd(stream, 64, buffer, &delivered));
    EXPECT_EQ(36u, delivered);
    EXPECT_EQ(content.substr(64), std::string(buffer, 36));
    // The request is released at the end: the stream is done and drained.
    EXPECT_EQ(nullptr, RequestOf(stream));
    EXPECT_EQ(1, SND_fn_eSynchStreamAsyncSnd(stream, 0, nullptr, nullptr));
    EXPECT_EQ(1, SND_fn_bIsLastStreamAsyncDoneSnd(stream));
    // With no request left, a query of size 0 answers 1 as above, but asking for bytes answers 5.
    EXPECT_EQ(5, SND_fn_eSynchStreamAsyncSnd(stream, 64, buffer, &delivered));

    // A part of the file from an offset; a delivery that ends exactly at the end answers 1.
    SND_fn_vStartStreamAsyncSnd(stream, 40, 1000);
    EXPECT_EQ(1, SND_fn_eSynchStreamAsyncSnd(stream, 60, buffer, &delivered));
    EXPECT_EQ(60u, delivered);
    EXPECT_EQ(content.substr(40, 60), std::string(buffer, 60));
    SND_fn_vDestroyStreamAsyncSnd(stream);
}

TEST_F(SndStreams, UnusableHandlesAnswerFive)
{
    int local = 0;
    char buffer[8];
    uint32_t delivered = 77;
    for (SND_tdhSndStreamHandle handle : {SND_kInvalidHandle, intptr_t(0), reinterpret_cast<intptr_t>(&local)}) {
        EXPECT_EQ(5, SND_fn_eSynchStreamAsyncSnd(handle, 8, buffer, &delivered));
        EXPECT_EQ(5, SND_fn_eSynchStreamAsyncSnd(handle, 0, buffer, &delivered));
        EXPECT_EQ(1, SND_fn_bIsLastStreamAsyncDoneSnd(handle));
        SND_fn_vStartStreamAsyncSnd(handle, 0, 8);
        SND_fn_vAbortLastStreamAsyncSnd(handle);
        SND_fn_vDestroyStreamAsyncSnd(handle);
    }
    // None of the calls above wrote to the count.
    EXPECT_EQ(77u, delivered);
    // A stream never started has no request.
    m_Folder.WriteText("x.raw", "abc");
    // The handle itself is valid here; it is the missing start that makes the answer 5.
    const SND_tdhSndStreamHandle stream = Create("x.raw", 4096);
    EXPECT_EQ(5, SND_fn_eSynchStreamAsyncSnd(stream, 3, buffer, &delivered));
    SND_fn_vDestroyStreamAsyncSnd(stream);
    EXPECT_EQ(5, SND_fn_eSynchStreamAsyncSnd(stream, 3, buffer, &delivered));
}

TEST_F(SndStreams, RestartReplacesTheRunningRequestAndAbortStopsServing)
{
    m_Folder.WriteText("r.raw", Pattern(300000));
    const uint32_t served = Served();
    const SND_tdhSndStreamHandle stream = Create("r.raw", 8192);
    SND_fn_vStartStreamAsyncSnd(stream, 0, 300000);
    EXPECT_EQ(served + 1, Served());
    SND_fn_vStartStreamAsyncSnd(stream, 1000, 5000);
    // The first request is dropped when the second takes its place, so the count does not grow to
    // served + 2.
    EXPECT_EQ(served + 1, Served());

    std::string data;
    EXPECT_EQ(SND_kStreamSyncShort, DrainInSteps(stream, 3000, data));
    EXPECT_EQ(Pattern(300000).substr(1000, 5000), data);
    // Reaching the end releases the request without waiting for the stream to be destroyed.
    EXPECT_EQ(served, Served());

    SND_fn_vStartStreamAsyncSnd(stream, 0, 300000);
    SND_fn_vAbortLastStreamAsyncSnd(stream);
    // Aborting takes the request out of the manager while the record keeps it. Destroying the
    // stream then releases it and must not lower the count a second time.
    EXPECT_EQ(served, Served());
    ASSERT_NE(nullptr, RequestOf(stream));  // still the record's
    SND_fn_vDestroyStreamAsyncSnd(stream);
    EXPECT_EQ(served, Served());
}

TEST_F(SndStreams, AFileThatShrinksEndsTheStreamWithAnErrorInsteadOfWaitingForever)
{
    const std::string content = Pattern(200000, 9);
    m_Folder.WriteText("shrinks.raw", content);
    const SND_tdhSndStreamHandle stream = Create("shrinks.raw", 4096);
    SND_fn_vStartStreamAsyncSnd(stream, 0, 200000);
    // The file is cut after the start, so the request already counts on 200000 bytes of which only
    // 10000 are left.
    std::filesystem::resize_file(m_Folder.Native() + "shrinks.raw", 10000);
    // Replaces the last displayed text, so that an Error #14 from earlier cannot satisfy the check
    // below.
    SND_fn_vDisplayError(0, "");
    std::string data(100000, '\0');
    uint32_t delivered = 0;
    EXPECT_EQ(SND_kStreamSyncShort, SND_fn_eSynchStreamAsyncSnd(stream, 100000, data.data(), &delivered));
    EXPECT_LT(delivered, 100000u);
    // Up to one ring of 4096 bytes may be lost when the read fails, so at least 10000 - 4096 =
    // 5904 must arrive.
    EXPECT_GE(delivered, 10000u - 4096u);
    EXPECT_EQ(content.substr(0, delivered), data.substr(0, delivered));
    EXPECT_NE(nullptr, std::strstr(sibbe_ext::GetLastDisplayedError(), "Error #14"));
    EXPECT_EQ(1, SND_fn_bIsLastStreamAsyncDoneSnd(stream));
    // Asking again does not hang either.
    EXPECT_EQ(SND_kStreamSyncShort, SND_fn_eSynchStreamAsyncSnd(stream, 100, data.data(), &delivered));
    EXPECT_EQ(0u, delivered);
    SND_fn_vDestroyStreamAsyncSnd(stream);
}

TEST_F(SndStreams, StreamsOnTwoThreadsWhileTheWorkerRuns)
{
    const std::string first = Pattern(700000, 1);
    const std::string second = Pattern(333333, 2);
    m_Folder.WriteText("one.raw", first);
    m_Folder.WriteText("two.raw", second);

    std::atomic<bool> stop{false};
    // This thread keeps running the manager while two others synchronise their streams, so all
    // three use it at once. It is stopped only after both have finished.
    std::thread frames([&] {
        while (!stop)
            oxa::StreamingManager::Instance().Execute(16);
    });
    std::string got[2];
    int32_t results[2] = {};
    std::thread threads[2];
    const char* names[2] = {"ONE.raw", "two.RAW"};
    const uint32_t sizes[2] = {700000, 333333};
    for (int t = 0; t < 2; ++t) {
        threads[t] = std::thread([&, t] {
            // Both sizes give a ring of 102400 bytes, one by default and one by number. The step
            // of 64 KiB fits in it.
            const SND_tdhSndStreamHandle stream = Create(names[t], t ? 102400 : -2);
            SND_fn_vStartStreamAsyncSnd(stream, 0, sizes[t]);
            // Each thread writes only its own slot of the results and texts, which are read after
            // the joins, so no lock is needed.
            results[t] = DrainInSteps(stream, 0x10000, got[t]);
            SND_fn_vDestroyStreamAsyncSnd(stream);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    stop = true;
    frames.join();
    EXPECT_EQ(SND_kStreamSyncShort, results[0]);  // 700000 is not a multiple of 64 KiB
    // 333333 is five steps of 65536 and 5653 bytes more, so this one ends short as well.
    EXPECT_EQ(SND_kStreamSyncShort, results[1]);
    EXPECT_TRUE(first == got[0]);
    EXPECT_TRUE(second == got[1]);
}

TEST_F(SndStreams, StreamsAFileInsideAMountedBundle)
{
    const std::string music = Pattern(150000, 4);
    m_Folder.WriteText("tree/Music/Theme.ogg", music);
    const std::string bundle = m_Folder.Native() + "sound.ozmb";
    ozm_base::BigFileBuilder::BuildFromDirectory("snd", (m_Folder.Native() + "tree/").c_str(), true, bundle.c_str());
    // The address of the fixture in the name keeps this mount apart from others in the shared file
    // manager.
    const std::string mount = "/sndbundle" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "/";
    oxa::FileManager& files = oxa::FileManager::Instance();
    ASSERT_EQ(oxa::FileManager::MountOk,
              files.Mount(mount.c_str(), oxa::RefPtr<oxa::DiskDrive>(ozm_base::BigFileDrive::Create(bundle.c_str()))));

    // The bundle holds "Theme.ogg", so the lookup inside it must ignore case as well.
    std::vector<char> path = PathBuffer(mount + "Music/THEME.ogg");
    const SND_tdhSndStreamHandle stream = SND_fn_hCreateStreamAsyncSnd(path.data(), -2);
    ASSERT_NE(SND_kInvalidHandle, stream);
    // The range ends exactly at the end of the file: 100000 bytes in steps of 30000 are three full
    // deliveries and a short one of 10000.
    SND_fn_vStartStreamAsyncSnd(stream, 50000, 100000);
    std::string data;
    EXPECT_EQ(SND_kStreamSyncShort, DrainInSteps(stream, 30000, data));
    EXPECT_TRUE(music.substr(50000) == data);
    // The stream reads through the mounted drive, so it goes before the mount does.
    SND_fn_vDestroyStreamAsyncSnd(stream);
    files.Unmount(mount.c_str());
}

} // namespace
