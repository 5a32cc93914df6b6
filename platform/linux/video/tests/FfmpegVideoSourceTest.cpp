#include "../testing/platform/ffmpeg/ClipEncoder.h"

#include <tavik_video/FfmpegVideoSource.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoCodec.h>
#include <ozm_tavik/VideoManager.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <base/FileManager.h>
#include <base/StreamingManager.h>
#include <base/StreamingRequest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr int kFrames = 12;

using tavik_video_testing::AlphaOf;
using tavik_video_testing::LumaOf;

// 12 frames of 32 x 16 with keyframes 1, 5 and 9.
bool EncodeClip(const std::string& path, AVPixelFormat format)
{
    tavik_video_testing::ClipShape shape;
    shape.format = format;
    return tavik_video_testing::EncodeClip(path, shape);
}

// The decoder's own paths: every clip streamed, none held (HeldClipTest
// below holds them).
class FfmpegVideoSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Source.SetHoldLimit(0);
        tavik::VideoSource::Install(&m_Source);
    }
    void TearDown() override
    {
        m_Video.Codec().Close();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
    }
    void OpenClip(AVPixelFormat format, bool alpha = false, bool monochrome = false)
    {
        ASSERT_TRUE(EncodeClip(m_Folder.Native("clip.nut"), format));
        OpenFile(m_Folder.Virtual("clip.nut"), alpha, monochrome);
    }
    void OpenFile(const std::string& path, bool alpha = false, bool monochrome = false)
    {
        m_Video.FileName(path.c_str());
        m_Video.Alpha(alpha);
        m_Video.Monochrome(monochrome);
        m_Video.Codec().Open(&m_Video);
        ASSERT_TRUE(m_Video.Codec().IsOpened()) << m_Source.GetError();
    }
    uint8_t Luma() const
    {
        const tavik::VideoPlane plane = m_Video.Codec().Handle()->Luminance();
        return plane.m_Data ? plane.m_Data[plane.m_Pitch * (kHeight / 2) + kWidth / 2] : 0;
    }

    oxa::test::TempFolder m_Folder;
    tavik::FfmpegVideoSource m_Source;
    tavik::Video m_Video;
};

TEST_F(FfmpegVideoSourceTest, OpensThroughTheStreamedInputAndSummarises)
{
    OpenClip(AV_PIX_FMT_YUV420P);
    tavik::VideoCodec& codec = m_Video.Codec();
    EXPECT_EQ(codec.Length(), uint32_t(kFrames));
    EXPECT_EQ(codec.Width(), uint32_t(kWidth));
    EXPECT_EQ(codec.Height(), uint32_t(kHeight));
    EXPECT_FLOAT_EQ(codec.FrameRate(), 25.0f);
    EXPECT_NE(tavik::VideoManager::Instance().Request(&m_Video), nullptr);
    codec.Close();
    EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u);
}

TEST_F(FfmpegVideoSourceTest, FramesDecodeInOrderAndFromKeyframesOnGoto)
{
    OpenClip(AV_PIX_FMT_YUV420P);
    tavik::VideoCodec& codec = m_Video.Codec();
    for (int n = 1; n <= 6; ++n) {
        codec.DoFrame();
        EXPECT_EQ(Luma(), LumaOf(n)) << n;
        codec.NextFrame();
    }
    const int targets[] = {11, 3, 9, 12, 1};
    for (const int target : targets) {
        codec.Goto(uint32_t(target));
        codec.DoFrame();
        EXPECT_EQ(Luma(), LumaOf(target)) << target;
    }
    // Frames advanced without pictures: the next picture is still the right one.
    codec.Goto(2);
    codec.Simulate(true);
    codec.DoFrame();
    codec.NextFrame();
    codec.DoFrame();
    codec.NextFrame();
    codec.Simulate(false);
    codec.DoFrame();
    EXPECT_EQ(codec.CurrentFrame(), 4u);
    EXPECT_EQ(Luma(), LumaOf(4));
}

TEST_F(FfmpegVideoSourceTest, KeyframeQueries)
{
    OpenClip(AV_PIX_FMT_YUV420P);
    tavik::VideoHandle& handle = *m_Video.Codec().Handle();
    // Keyframes 1, 5 and 9.
    EXPECT_EQ(handle.GetKeyFrame(2, tavik::VideoHandle::kKeyframeNext), 5u);
    EXPECT_EQ(handle.GetKeyFrame(5, tavik::VideoHandle::kKeyframeNext), 5u);
    EXPECT_EQ(handle.GetKeyFrame(10, tavik::VideoHandle::kKeyframeNext), 0u);
    EXPECT_EQ(handle.GetKeyFrame(8, tavik::VideoHandle::kKeyframePrevious), 5u);
    EXPECT_EQ(handle.GetKeyFrame(0, tavik::VideoHandle::kKeyframePrevious), 0u);
    EXPECT_EQ(m_Video.Codec().NextKeyframe(5), 9);
    EXPECT_EQ(m_Video.Codec().NextKeyframe(9), -1);
}

// The converter stores whole blocks of pixels: with a width that is no
// multiple of its blocks it would write past a row's last pixel, and past the
// end of a destination that holds the picture exactly.
TEST_F(FfmpegVideoSourceTest, ACopyWritesNothingPastTheDestinationsRows)
{
    tavik_video_testing::ClipShape shape;
    shape.width = 17;
    shape.height = 10;
    ASSERT_TRUE(tavik_video_testing::EncodeClip(m_Folder.Native("narrow.nut"), shape));
    OpenFile(m_Folder.Virtual("narrow.nut"));
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Goto(2);
    codec.DoFrame();
    constexpr size_t kPicture = 17 * 10;
    constexpr uint32_t kGuard = 0xDEADBEEF;
    std::vector<uint32_t> pixels(kPicture + 32, kGuard);
    codec.Handle()->CopyToBuffer(pixels.data(), 17 * 4, 10, 0, 0,
                                 tavik::VideoHandle::kSurface32 | tavik::VideoHandle::kCopyAll);
    EXPECT_NE(pixels[kPicture - 1], kGuard) << "the last pixel is written";
    for (size_t i = kPicture; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], kGuard) << "word " << i - kPicture << " past the picture";
}

TEST_F(FfmpegVideoSourceTest, CopiesWithAndWithoutAlpha)
{
    OpenClip(AV_PIX_FMT_YUVA420P, true);
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Goto(3);
    codec.DoFrame();
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xDEADBEEF);
    for (const uint32_t type : {tavik::VideoHandle::kSurface32, tavik::VideoHandle::kSurface32Alpha}) {
        codec.Handle()->CopyToBuffer(pixels.data(), kWidth * 4, kHeight, 0, 0, type | tavik::VideoHandle::kCopyAll);
        const uint32_t pixel = pixels[kWidth * 5 + 7];
        const int red = int(pixel >> 16 & 0xFF);
        // Limited-range grey: (Y - 16) * 255 / 219.
        EXPECT_NEAR(red, (LumaOf(3) - 16) * 255 / 219, 2);
        EXPECT_EQ(red, int(pixel >> 8 & 0xFF));
        EXPECT_EQ(red, int(pixel & 0xFF));
        EXPECT_EQ(pixel >> 24, type == tavik::VideoHandle::kSurface32 ? 0u : AlphaOf(3));
    }
    uint8_t alpha = 0;
    ASSERT_TRUE(codec.GetAlpha(alpha, 0.25f, 0.75f));
    EXPECT_EQ(alpha, AlphaOf(3));
}

TEST_F(FfmpegVideoSourceTest, GreyClipsGiveTheirLuminance)
{
    OpenClip(AV_PIX_FMT_GRAY8, false, true);
    m_Video.Codec().Goto(7);
    m_Video.Codec().DoFrame();
    EXPECT_EQ(Luma(), LumaOf(7));
    EXPECT_EQ(m_Video.Codec().Handle()->AlphaPlane().m_Data, nullptr);
}

TEST_F(FfmpegVideoSourceTest, FilesThatAreNoVideoFailCleanly)
{
    const std::string garbage(5000, 'x');
    std::ofstream(m_Folder.Native("garbage.bik"), std::ios::binary) << "BIKi" << garbage;
    m_Video.FileName(m_Folder.Virtual("garbage.bik").c_str());
    oxa::test::DebuggerCapture capture;
    m_Video.Codec().Open(&m_Video);
    EXPECT_FALSE(m_Video.Codec().IsOpened());
    EXPECT_TRUE(capture.Contains("Failed to Open"));
    EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u);
    EXPECT_EQ(oxa::StreamingManager::Instance().Count(), 0u);
}

uint32_t LittleEndianWord(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
}

// The number of an AVI file's frames whose chunk (its 8-byte header and its
// data) lies partly or wholly in the bytes [from, to), by the file's own
// index: "idx1" entries of 16 bytes, each a chunk's offset from the "movi"
// list's type and its size at bytes 8 and 12. Zero without an index.
size_t FramesTouched(const std::string& bytes, size_t from, size_t to)
{
    const size_t movi = bytes.find("movi");
    const size_t index = bytes.rfind("idx1");
    if (movi == std::string::npos || index == std::string::npos || index + 8 > bytes.size())
        return 0;
    const size_t end = std::min(bytes.size(), index + 8 + size_t(LittleEndianWord(bytes, index + 4)));
    size_t touched = 0;
    for (size_t entry = index + 8; entry + 16 <= end; entry += 16) {
        const size_t start = movi + LittleEndianWord(bytes, entry + 8);
        const size_t stop = start + 8 + LittleEndianWord(bytes, entry + 12);
        touched += start < to && stop > from;
    }
    return touched;
}

// The demo's lantern with its bytes 3,000 to 50,000 overwritten: the
// container still says 48 frames, its packets hold fewer, and those the
// damage took fail with their reason, named once for the whole file.
TEST_F(FfmpegVideoSourceTest, ADamagedVideoKeepsItsLengthAndNamesItsLostFramesOnce)
{
    tavik_video_testing::ClipShape shape;
    shape.width = 128;
    shape.height = 96;
    shape.frames = 48;
    shape.textured = true;
    shape.motionJpeg = true;
    shape.format = AV_PIX_FMT_YUVJ420P;
    const std::string path = m_Folder.Native("lantern.avi");
    ASSERT_TRUE(tavik_video_testing::EncodeClip(path, shape));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 50000u);
    const size_t damaged = FramesTouched(bytes, 3000, 50000);
    ASSERT_GT(damaged, 0u);
    ASSERT_LT(damaged, 48u);
    std::fill(bytes.begin() + 3000, bytes.begin() + 50000, char(0x5A));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    OpenFile(m_Folder.Virtual("lantern.avi"));
    tavik::VideoCodec& codec = m_Video.Codec();
    EXPECT_EQ(codec.Length(), 48u);
    tavik::VideoHandle& handle = *codec.Handle();
    oxa::test::DebuggerCapture capture;
    // The frames lost on each pass, in order.
    std::vector<uint32_t> lost[2];
    for (std::vector<uint32_t>& passLost : lost) {
        codec.Goto(1);
        for (uint32_t frame = 1; frame <= codec.Length(); ++frame) {
            codec.DoFrame();
            if (handle.FrameError()) {
                passLost.push_back(frame);
                EXPECT_EQ(handle.Luminance().m_Data, nullptr) << frame;
            } else {
                EXPECT_NE(handle.Luminance().m_Data, nullptr) << frame;
            }
            codec.NextFrame();
        }
    }
    // Every frame whose packet the damage touched is lost, and no other: the
    // same frames on each pass.
    EXPECT_EQ(lost[0].size(), damaged) << "of " << codec.Length();
    EXPECT_EQ(lost[0], lost[1]);
    EXPECT_EQ(capture.MessageCount(), 1u);
    EXPECT_TRUE(capture.Contains("lantern.avi) cannot decode its frame")) << capture.Text();
    EXPECT_TRUE(capture.Contains("Reason: the file holds")) << capture.Text();
}

// The lantern grown to 3 GB, zeros after its real bytes (sparse: no disk
// used): its index comes from the container, its frames all play, the last
// one without the zeros being read, and read whole at open it is refused by
// name.
TEST_F(FfmpegVideoSourceTest, AVideoGrownPastItsFramesOpensAndPlaysWithoutReadingTheRest)
{
    tavik_video_testing::ClipShape shape;
    shape.frames = 24;
    shape.keyInterval = 6;
    shape.motionJpeg = true;
    shape.format = AV_PIX_FMT_YUVJ420P;
    const std::string path = m_Folder.Native("lantern.avi");
    ASSERT_TRUE(tavik_video_testing::EncodeClip(path, shape));
    std::filesystem::resize_file(path, uint64_t(3) << 30);

    OpenFile(m_Folder.Virtual("lantern.avi"));
    tavik::VideoCodec& codec = m_Video.Codec();
    ASSERT_EQ(codec.Length(), 24u);
    tavik::VideoHandle& handle = *codec.Handle();
    for (uint32_t frame = 1; frame <= codec.Length(); ++frame) {
        codec.DoFrame();
        EXPECT_EQ(handle.FrameError(), nullptr) << frame << ": " << handle.FrameError();
        EXPECT_NE(handle.Luminance().m_Data, nullptr) << frame;
        codec.NextFrame();
    }
    codec.Goto(10);
    codec.DoFrame();
    EXPECT_FALSE(handle.FrameError());
    codec.Close();

    m_Video.Preload(true);
    oxa::test::DebuggerCapture capture;
    m_Video.Codec().Open(&m_Video);
    EXPECT_FALSE(m_Video.Codec().IsOpened());
    EXPECT_TRUE(capture.Contains("the preloaded video " + m_Folder.Virtual("lantern.avi") +
                                 " is 3221225472 bytes (3072.0 MiB), more than the 256.0 MiB a preloaded video may "
                                 "hold"))
        << capture.Text();
}

TEST_F(FfmpegVideoSourceTest, APreloadedClipIsReadWholeAtOpen)
{
    m_Video.Preload(true);
    OpenClip(AV_PIX_FMT_YUV420P);
    oxa::StreamingRequest* request = tavik::VideoManager::Instance().Request(&m_Video);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->BytesRead(), request->Length());
    tavik::VideoCodec& codec = m_Video.Codec();
    for (const int target : {1, 2, 7, 12, 5}) {
        codec.Goto(uint32_t(target));
        codec.DoFrame();
        EXPECT_EQ(Luma(), LumaOf(target)) << target;
    }
}

TEST_F(FfmpegVideoSourceTest, ClipsPlayFromInsideABigfile)
{
    m_Folder.WriteText("tree/videos/readme.txt", "clips"); // makes the folders
    ASSERT_TRUE(EncodeClip(m_Folder.Native("tree/videos/clip.nut"), AV_PIX_FMT_YUVA420P));
    const std::string bundle = m_Folder.Native("videos.ozmb");
    ozm_base::BigFileBuilder::BuildFromDirectory("videos", m_Folder.Native("tree/").c_str(), true, bundle.c_str());
    const std::string mount = "/videobundle" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "/";
    oxa::FileManager& files = oxa::FileManager::Instance();
    ASSERT_EQ(oxa::FileManager::MountOk,
              files.Mount(mount.c_str(), oxa::RefPtr<oxa::DiskDrive>(ozm_base::BigFileDrive::Create(bundle.c_str()))));
    OpenFile(mount + "videos/clip.nut", true);
    tavik::VideoCodec& codec = m_Video.Codec();
    EXPECT_EQ(codec.Length(), uint32_t(kFrames));
    for (const int target : {1, 2, 10, 6}) {
        codec.Goto(uint32_t(target));
        codec.DoFrame();
        EXPECT_EQ(Luma(), LumaOf(target)) << target;
        uint8_t alpha = 0;
        ASSERT_TRUE(codec.GetAlpha(alpha, 0.5f, 0.5f));
        EXPECT_EQ(alpha, AlphaOf(target)) << target;
    }
    codec.Close();
    files.Unmount(mount.c_str());
}

TEST_F(FfmpegVideoSourceTest, PlaysWhileItsReaderFillsTheRingAndClosesMidPlay)
{
    OpenClip(AV_PIX_FMT_YUV420P);
    tavik::VideoCodec& codec = m_Video.Codec();
    for (int pass = 0; pass < 3; ++pass) {
        codec.Goto(1);
        for (int n = 1; n <= kFrames; ++n) {
            codec.DoFrame();
            EXPECT_EQ(Luma(), LumaOf(n)) << n;
            codec.NextFrame();
        }
    }
    codec.Goto(4);
    codec.DoFrame();
    codec.Close(); // joins the reader
    EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u);
}

// True once `condition` holds, trying for up to five seconds.
template <class Condition>
bool Eventually(const Condition& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A video that may open keeps the libraries past the unload's two seconds,
// with no decoder open; they go once nothing keeps them.
TEST_F(FfmpegVideoSourceTest, TheLibrariesStayLoadedWhileAVideoMayOpen)
{
    std::unique_ptr<tavik::VideoSource::Readiness> readiness = m_Source.Prepare();
    ASSERT_NE(readiness, nullptr);
    ASSERT_TRUE(Eventually([] { return tavik::FfmpegVideoSource::LibrariesLoaded(); }));
    EXPECT_EQ(tavik::FfmpegVideoSource::OpenDecoders(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_TRUE(tavik::FfmpegVideoSource::LibrariesLoaded());
    // An open while they are kept, and a close.
    OpenClip(AV_PIX_FMT_YUV420P);
    m_Video.Codec().Close();
    readiness.reset();
    EXPECT_TRUE(Eventually([] { return !tavik::FfmpegVideoSource::LibrariesLoaded(); }));
    // Asked for again after they went.
    OpenClip(AV_PIX_FMT_YUV420P);
    m_Video.Codec().DoFrame();
    EXPECT_EQ(Luma(), LumaOf(1));
}

// The process's threads by id, each with the number of times it has slept
// and woken again so far.
std::map<std::string, uint64_t> ThreadWakeUps()
{
    constexpr const char kKey[] = "voluntary_ctxt_switches:";
    std::map<std::string, uint64_t> wakeUps;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(kKey, 0) == 0)
                wakeUps[task.path().filename().string()] = std::stoull(line.substr(sizeof(kKey) - 1));
        }
    }
    return wakeUps;
}

TEST_F(FfmpegVideoSourceTest, AReaderWithNothingToReadSleepsUntilTheDecoderReadsAgain)
{
    // The clip is smaller than one of the reader's blocks: the decoder reads
    // it itself, and its reader never has anything to read.
    const std::map<std::string, uint64_t> before = ThreadWakeUps();
    OpenClip(AV_PIX_FMT_YUV420P);
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Goto(1);
    codec.DoFrame();
    const std::map<std::string, uint64_t> opened = ThreadWakeUps();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::map<std::string, uint64_t> slept = ThreadWakeUps();
    // The decoder's reads go on as before.
    for (int n = 1; n <= kFrames; ++n) {
        codec.DoFrame();
        EXPECT_EQ(Luma(), LumaOf(n)) << n;
        codec.NextFrame();
    }
    // The reader is the thread the open started and the close ended.
    codec.Close();
    const std::map<std::string, uint64_t> closed = ThreadWakeUps();
    std::vector<std::string> readers;
    for (const auto& [thread, count] : opened) {
        if (!before.count(thread) && !closed.count(thread))
            readers.push_back(thread);
    }
    ASSERT_EQ(readers.size(), 1u) << "the open starts one reader, the close ends it";
    ASSERT_TRUE(slept.count(readers.front()));
    // Trying again every 2 ms, the reader woke about 150 times meanwhile.
    EXPECT_LT(slept.at(readers.front()) - opened.at(readers.front()), 15u);
}

// A file of the game's format: its header, one audio track, a frame table
// whose entries carry the keyframe flag in bit 0 (frames 1 and 3 here, the
// last one included), and frames of garbage behind their audio blocks.
std::string GameFormatFile()
{
    std::string bytes;
    auto u32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char(value >> (8 * i) & 0xFF));
    };
    const uint32_t frames = 3;
    const uint32_t tableOffset = 44 + 12;
    const uint32_t first = tableOffset + 4 * (frames + 1);
    const uint32_t frameSize = 64;
    bytes += "BIKi";
    u32(first + frames * frameSize - 8); // size after the first 8 bytes
    u32(frames);
    u32(frameSize);
    u32(frames);
    u32(kWidth);
    u32(kHeight);
    u32(25);
    u32(1);
    u32(0); // video flags
    u32(1); // audio tracks
    u32(0); // the track's largest block
    u32(22050 | 0x1000u << 16); // rate and flags
    u32(0); // track id
    for (uint32_t i = 0; i <= frames; ++i)
        u32((first + i * frameSize) | (i == 0 || i == 2 ? 1u : 0u));
    for (uint32_t i = 0; i < frames; ++i) {
        u32(8); // audio block
        bytes.append(8, 'a');
        bytes.append(frameSize - 12, char(0x5A + i));
    }
    return bytes;
}

TEST_F(FfmpegVideoSourceTest, TheGamesFormatReadsItsOwnFrameTableAndFailsGarbageFramesCleanly)
{
    std::ofstream(m_Folder.Native("door.bik"), std::ios::binary) << GameFormatFile();
    OpenFile(m_Folder.Virtual("door.bik"));
    tavik::VideoCodec& codec = m_Video.Codec();
    EXPECT_EQ(codec.Length(), 3u);
    EXPECT_EQ(codec.Width(), uint32_t(kWidth));
    EXPECT_FLOAT_EQ(codec.FrameRate(), 25.0f);
    tavik::VideoHandle& handle = *codec.Handle();
    // The last frame's flag comes from the table.
    EXPECT_EQ(handle.GetKeyFrame(2, tavik::VideoHandle::kKeyframeNext), 3u);
    EXPECT_EQ(handle.GetKeyFrame(2, tavik::VideoHandle::kKeyframePrevious), 1u);
    oxa::test::DebuggerCapture capture;
    for (const uint32_t target : {1u, 2u, 3u, 1u}) {
        codec.Goto(target);
        codec.DoFrame();
        std::vector<uint32_t> pixels(kWidth * kHeight, 0xDEADBEEF);
        handle.CopyToBuffer(pixels.data(), kWidth * 4, kHeight, 0, 0, 3 | tavik::VideoHandle::kCopyAll);
        EXPECT_EQ(handle.Luminance().m_Data, nullptr) << target;
        EXPECT_NE(handle.FrameError(), nullptr) << target;
    }
    EXPECT_EQ(capture.MessageCount(), 1u);
    EXPECT_TRUE(capture.Contains("door.bik) cannot decode its frame 1.\nReason: the decoder refuses it (Invalid data"))
        << capture.Text();
}

TEST_F(FfmpegVideoSourceTest, AGameFormatFileWithADamagedTableFailsToOpen)
{
    const size_t table = 44 + 12;
    // A frame starting inside the table; a first frame that is no keyframe.
    const std::pair<size_t, char> damages[] = {{table + 4, char(0x10)}, {table, char(0x48)}};
    for (const auto& [at, value] : damages) {
        std::string bytes = GameFormatFile();
        bytes[at] = value;
        std::ofstream(m_Folder.Native("broken.bik"), std::ios::binary | std::ios::trunc) << bytes;
        m_Video.FileName(m_Folder.Virtual("broken.bik").c_str());
        oxa::test::DebuggerCapture capture;
        m_Video.Codec().Open(&m_Video);
        EXPECT_FALSE(m_Video.Codec().IsOpened()) << at;
        EXPECT_TRUE(capture.Contains("Failed to Open")) << at;
        EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u);
    }
}

TEST_F(FfmpegVideoSourceTest, AVideoPlaysItsClipBothWaysAndLoops)
{
    ASSERT_TRUE(EncodeClip(m_Folder.Native("clip.nut"), AV_PIX_FMT_YUV420P));
    m_Video.FileName(m_Folder.Virtual("clip.nut").c_str());
    m_Video.Initialize();
    ASSERT_TRUE(m_Video.Codec().IsOpened());
    EXPECT_EQ(m_Video.StopFrame(), uint32_t(kFrames));
    m_Video.Loop(true);
    m_Video.Play();
    std::vector<int> shown;
    uint32_t step = 0;
    auto run = [&](uint32_t elapsed) {
        m_Video.DoFrameFunc(elapsed, ++step);
        // The frame whose picture the decoder holds.
        shown.push_back((int(Luma()) - 16) / 15);
    };
    run(0);
    for (int i = 0; i < 13; ++i)
        run(40);
    // 12 is the stop frame: back to 1, decoded at the next pass without
    // consuming its period, so that the pass after covers two frames.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 3}));

    // Backwards from 11 to 6: each frame comes from its keyframe.
    m_Video.Stop();
    m_Video.Loop(false);
    m_Video.StartFrame(11);
    m_Video.StopFrame(6);
    m_Video.PlayReverse();
    shown.clear();
    run(0);
    for (int i = 0; i < 5; ++i)
        run(40);
    EXPECT_EQ(shown, (std::vector<int>{11, 10, 9, 8, 7, 6}));
    EXPECT_FALSE(m_Video.Playing());
}

// Everything a caller reads of an open handle, for the calls made so far.
struct HandleState {
    uint32_t frame = 0;
    std::vector<uint32_t> colour, colourWithAlpha;
    std::vector<uint8_t> luminance, alpha;
    uint32_t luminancePitch = 0, alphaPitch = 0;

    bool operator==(const HandleState&) const = default;
};

std::vector<uint8_t> PlaneBytes(const tavik::VideoPlane& plane)
{
    if (!plane.m_Data)
        return {};
    return std::vector<uint8_t>(plane.m_Data, plane.m_Data + size_t(plane.m_Pitch) * plane.m_Rows);
}

HandleState StateOf(tavik::VideoHandle& handle, int width, int height)
{
    HandleState state;
    state.frame = handle.FrameNum();
    // Guard words after the picture show a copy that runs past it.
    for (auto [type, pixels] : {std::pair{tavik::VideoHandle::kSurface32, &state.colour},
                                std::pair{tavik::VideoHandle::kSurface32Alpha, &state.colourWithAlpha}}) {
        pixels->assign(size_t(width) * height + 16, 0xDEADBEEF);
        handle.CopyToBuffer(pixels->data(), uint32_t(width) * 4, uint32_t(height), 0, 0,
                            type | tavik::VideoHandle::kCopyAll);
    }
    state.luminance = PlaneBytes(handle.Luminance());
    state.luminancePitch = handle.Luminance().m_Pitch;
    state.alpha = PlaneBytes(handle.AlphaPlane());
    state.alphaPitch = handle.AlphaPlane().m_Pitch;
    return state;
}

struct HeldShape {
    const char* name;
    AVPixelFormat format;
    int width, height;
    bool alpha, monochrome;
};

// A clip that fits the hold limit is decoded whole at open: it keeps no
// decoder and no input, and answers every call as the decoder it was taken
// from does.
class HeldClipTest : public testing::TestWithParam<HeldShape> {
protected:
    void SetUp() override { tavik::VideoSource::Install(&m_Held); }
    void TearDown() override
    {
        for (tavik::Video* video : {&m_HeldVideo, &m_StreamedVideo})
            video->Codec().Close();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
    }
    // Opens `video` on `source`.
    static void Open(tavik::FfmpegVideoSource& source, tavik::Video& video, const std::string& path, bool alpha,
                     bool monochrome)
    {
        tavik::VideoSource::Install(&source);
        video.FileName(path.c_str());
        video.Alpha(alpha);
        video.Monochrome(monochrome);
        video.Codec().Open(&video);
        ASSERT_TRUE(video.Codec().IsOpened()) << source.GetError();
    }

    oxa::test::TempFolder m_Folder;
    tavik::FfmpegVideoSource m_Held;
    tavik::FfmpegVideoSource m_Streamed;
    tavik::Video m_HeldVideo;
    tavik::Video m_StreamedVideo;
};

TEST_P(HeldClipTest, AHeldClipAnswersAsItsDecoderAndKeepsNoDecoderOrInput)
{
    const HeldShape& shape = GetParam();
    tavik_video_testing::ClipShape clip;
    clip.format = shape.format;
    clip.width = shape.width;
    clip.height = shape.height;
    clip.textured = true;
    ASSERT_TRUE(tavik_video_testing::EncodeClip(m_Folder.Native("clip.nut"), clip));
    const uint32_t decodersBefore = tavik::FfmpegVideoSource::OpenDecoders();
    Open(m_Held, m_HeldVideo, m_Folder.Virtual("clip.nut"), shape.alpha, shape.monochrome);
    EXPECT_EQ(tavik::FfmpegVideoSource::OpenDecoders(), decodersBefore);
    EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u) << "the held clip's input is closed";
    EXPECT_EQ(oxa::StreamingManager::Instance().Count(), 0u);
    m_Streamed.SetHoldLimit(0);
    Open(m_Streamed, m_StreamedVideo, m_Folder.Virtual("clip.nut"), shape.alpha, shape.monochrome);
    EXPECT_EQ(tavik::FfmpegVideoSource::OpenDecoders(), decodersBefore + 1);

    tavik::VideoCodec& held = m_HeldVideo.Codec();
    tavik::VideoCodec& streamed = m_StreamedVideo.Codec();
    EXPECT_EQ(held.Length(), streamed.Length());
    EXPECT_EQ(held.Width(), streamed.Width());
    EXPECT_EQ(held.Height(), streamed.Height());
    EXPECT_FLOAT_EQ(held.FrameRate(), streamed.FrameRate());
    for (uint32_t frame = 0; frame <= uint32_t(kFrames) + 1; ++frame)
        for (const uint32_t direction : {tavik::VideoHandle::kKeyframeNext, tavik::VideoHandle::kKeyframePrevious})
            EXPECT_EQ(held.Handle()->GetKeyFrame(frame, direction), streamed.Handle()->GetKeyFrame(frame, direction))
                << frame << " " << direction;

    // Before any picture, in order, by gotos, with frames advanced without
    // pictures, and past either end.
    std::vector<std::function<void(tavik::VideoCodec&)>> steps = {[](tavik::VideoCodec&) {}};
    for (int n = 1; n <= kFrames; ++n)
        steps.push_back([](tavik::VideoCodec& codec) {
            codec.DoFrame();
            codec.NextFrame();
        });
    for (const uint32_t target : {11u, 3u, 9u, 12u, 1u, 0u, 13u, 6u})
        steps.push_back([target](tavik::VideoCodec& codec) {
            codec.Goto(target);
            codec.DoFrame();
        });
    steps.push_back([](tavik::VideoCodec& codec) {
        codec.Goto(2);
        codec.Simulate(true);
        codec.DoFrame();
        codec.NextFrame();
        codec.DoFrame();
    });
    steps.push_back([](tavik::VideoCodec& codec) {
        codec.Simulate(false);
        codec.DoFrame();
    });
    for (size_t step = 0; step < steps.size(); ++step) {
        steps[step](held);
        steps[step](streamed);
        EXPECT_TRUE(StateOf(*held.Handle(), shape.width, shape.height) ==
                    StateOf(*streamed.Handle(), shape.width, shape.height))
            << "step " << step;
        uint8_t heldAlpha = 1, streamedAlpha = 2;
        EXPECT_EQ(held.GetAlpha(heldAlpha, 0.3f, 0.6f), streamed.GetAlpha(streamedAlpha, 0.3f, 0.6f));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeldClipTest,
                         testing::Values(HeldShape{"Colour", AV_PIX_FMT_YUV420P, 32, 16, false, false},
                                         HeldShape{"Alpha", AV_PIX_FMT_YUVA420P, 32, 16, true, false},
                                         HeldShape{"Grey", AV_PIX_FMT_GRAY8, 32, 16, false, true},
                                         HeldShape{"Narrow", AV_PIX_FMT_YUV420P, 17, 10, false, false}),
                         [](const testing::TestParamInfo<HeldShape>& info) { return std::string(info.param.name); });

// Clips over the limit, and clips whose frames do not all decode, stream
// as before.
TEST_F(FfmpegVideoSourceTest, ClipsOverTheHoldLimitOrWithFramesThatFailStream)
{
    ASSERT_TRUE(EncodeClip(m_Folder.Native("clip.nut"), AV_PIX_FMT_YUV420P));
    std::ofstream(m_Folder.Native("door.bik"), std::ios::binary) << GameFormatFile();
    // The clip's pictures take 12 x 32 x 16 x 4 bytes of colour and more of planes.
    for (const auto& [file, limit] : {std::pair{"clip.nut", size_t(12 * 32 * 16 * 4)},
                                      std::pair{"door.bik", tavik::FfmpegVideoSource::kDefaultHoldLimit}}) {
        m_Source.SetHoldLimit(limit);
        const uint32_t decodersBefore = tavik::FfmpegVideoSource::OpenDecoders();
        OpenFile(m_Folder.Virtual(file));
        EXPECT_EQ(tavik::FfmpegVideoSource::OpenDecoders(), decodersBefore + 1) << file;
        EXPECT_EQ(tavik::VideoManager::Instance().Count(), 1u) << file;
        tavik::VideoCodec& codec = m_Video.Codec();
        codec.Goto(2);
        const oxa::test::DebuggerCapture capture;
        codec.DoFrame();
        EXPECT_EQ(capture.MessageCount(), std::string(file) == "clip.nut" ? 0u : 1u) << file;
        if (std::string(file) == "clip.nut")
            EXPECT_EQ(Luma(), LumaOf(2));
        else
            EXPECT_EQ(codec.Handle()->Luminance().m_Data, nullptr);
        codec.Close();
    }
}

} // namespace
