/*
 * Checks markers on videos, playing up to a keyframe, and jumps between the key frames of a video
 * file. Markers are added through a fixture helper that remembers them in order of creation, since
 * the tests address them by index and must delete them at the end. What fires is found by playing
 * the clip to its end under a recorder and keeping only the marker events.
 */
#include "world/VideoWorld.h"

#include <ozm_aisdk/VideoMarker.h>

#include <base/AllocationOperators.h>

#include <cstring>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Events = std::vector<std::string>;
using tavik_test::VideoSignalRecorder;

// The video "global.clip" and the material "global.screen" over the videos
// "global.left" and "global.right".
class VideoMarkerTest : public VideoWorld {
protected:
    void SetUp() override
    {
        VideoWorld::SetUp();
        m_Clip = MakeVideo("clip");
        m_Right = MakeVideo("right");
        m_Left = MakeVideo("left");
        // The right video is passed first on purpose, so a test that finds the left one first sees
        // the order by name and not the order given here.
        MakeMaterial("screen", {m_Right, m_Left});
    }
    void TearDown() override
    {
        // Markers are taken off their video before they are deleted, so the video never holds a
        // dead pointer, and both happen while the world still has its videos. Some tests have
        // already removed a marker, so the removal must cope with one that is no longer there and
        // m_Video must still be set.
        for (tavik::VideoMarker* marker : m_Markers) {
            marker->m_Video->RemoveMarker(marker);
            oxa::ClassAllocation::GeneralDelete(marker);
        }
        VideoWorld::TearDown();
    }
    tavik::VideoMarker* Add(const char* handle, uint32_t frame, const char* name, bool enabled = true)
    {
        tavik::VideoMarker* marker = ai::VideoAddMarker(ResPtr(handle), frame, name, enabled, nullptr);
        m_Markers.push_back(marker);
        return marker;
    }
    // The markers fired while the clip plays frames 1 to 6.
    Events MarkersOfAPlay()
    {
        // Has to exist before playing starts, or early events would be missed.
        VideoSignalRecorder seen(*m_Clip);
        ai::VideoPlay(ResPtr("global.clip"), 1, 6);
        PlayOut(*m_Clip);
        Events markers;
        // Keeps the events whose text begins with "marker"; the other signals of the play are
        // dropped.
        for (const std::string& event : seen.Take())
            if (event.rfind("marker", 0) == 0)
                markers.push_back(event);
        return markers;
    }
    static std::vector<std::string> Names(const tavik::VideoMarkerList& list)
    {
        std::vector<std::string> names;
        for (const tavik::VideoMarker* marker : list)
            names.emplace_back(marker->m_Name);
        return names;
    }

    tavik::Video* m_Clip = nullptr;
    tavik::Video* m_Left = nullptr;
    tavik::Video* m_Right = nullptr;
    std::vector<tavik::VideoMarker*> m_Markers;
};

TEST_F(VideoMarkerTest, MarkersFireOnTheirFrameWhileEnabled)
{
    tavik::VideoMarker* knock = Add("global.clip", 3, "knock");
    Add("global.clip", 5, "bell", false);
    EXPECT_EQ(knock->m_Frame, 3u);
    EXPECT_EQ(knock->m_Video, m_Clip);
    EXPECT_EQ(MarkersOfAPlay(), Events{"marker knock"});

    ai::VideoEnableMarker(knock, false);
    // Index 1 is the bell, the second marker added.
    ai::VideoEnableMarker(m_Markers[1], true);
    EXPECT_EQ(MarkersOfAPlay(), Events{"marker bell"});

    // Added twice, a marker fires twice; removing takes out both, moving
    // only one.
    ai::VideoEnableMarker(knock, true);
    // Adds the same marker object again. It bypasses the Add helper, so m_Markers holds the
    // pointer once and TearDown deletes it once.
    ai::VideoAddMarker(ResPtr("global.clip"), knock);
    EXPECT_EQ(MarkersOfAPlay(), (Events{"marker knock", "marker knock", "marker bell"}));
    // Frame 4 still lies before the bell at 5, so the events keep their order and the move shows
    // only in m_Frame.
    ai::VideoMarkerFrame(ResPtr("global.clip"), knock, 4);
    EXPECT_EQ(MarkersOfAPlay(), (Events{"marker knock", "marker knock", "marker bell"}));
    tavik::VideoMarkerList list;
    ai::VideoEnumerateMarkers(ResPtr("global.clip"), list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"knock", "knock", "bell"}));
    EXPECT_EQ(list[0]->m_Frame, 4u) << "the moved occurrence carries the new frame";
    ai::VideoRemoveMarker(ResPtr("global.clip"), knock);
    EXPECT_EQ(MarkersOfAPlay(), Events{"marker bell"});
    // Moving needs a single video: a material handle, which adding and removing accept, raises a
    // cast error here.
    EXPECT_TRUE(IsCastError([&] { ai::VideoMarkerFrame(ResPtr("global.screen"), knock, 2); }));

    int data = 0;
    // The marker is off the clip by now but still alive, because removing does not delete it.
    ai::VideoMarkerTag(knock, &data);
    EXPECT_EQ(ai::VideoMarkerTag(knock), &data);
}

TEST_F(VideoMarkerTest, EnumeratingAppendsByFrameAndNamesAreKeptWithinTheirField)
{
    const std::string exact(tavik::VideoMarker::kMaxNameLength, 'x');
    const std::string longer = exact + "yz";
    Add("global.clip", 8, "late");
    Add("global.clip", 2, exact.c_str());
    Add("global.clip", 8, longer.c_str());
    Add("global.clip", 2, nullptr);
    // The longest name fits whole, so the field has room for the terminator beyond kMaxNameLength.
    EXPECT_EQ(std::strlen(m_Markers[1]->m_Name), tavik::VideoMarker::kMaxNameLength);
    EXPECT_EQ(std::string(m_Markers[2]->m_Name), exact) << "a longer name is cut";
    EXPECT_STREQ(m_Markers[3]->m_Name, "");

    // Never added to a video; it only occupies the list, to show that enumerating appends.
    tavik::VideoMarker earlier{};
    tavik::VideoMarkerList list{&earlier};
    ai::VideoEnumerateMarkers(ResPtr("global.clip"), list);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], &earlier) << "the list is not cleared";
    // After the earlier entry come the two markers of frame 2 and then the two of frame 8, each
    // pair in the order it was added.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"", exact, "", "late", exact}));
}

TEST_F(VideoMarkerTest, AGroupsMarkersGoToItsFirstVideo)
{
    tavik::VideoMarker* marker = Add("global.screen", 2, "cue");
    EXPECT_EQ(marker->m_Video, m_Left) << "left comes first by name";
    tavik::VideoMarkerList list;
    ai::VideoEnumerateMarkers(ResPtr("global.left"), list);
    EXPECT_EQ(list.size(), 1u);
    ai::VideoRemoveMarker(ResPtr("global.screen"), marker);
    list.clear();
    ai::VideoEnumerateMarkers(ResPtr("global.left"), list);
    EXPECT_TRUE(list.empty());
    m_Global->AddResource(Variable("count", 1u));
    // A variable is neither a video nor a material, and the error has to name the video class.
    EXPECT_NE(Raised([] { ai::VideoAddMarker(ResPtr("global.count"), 1, "none", true, nullptr); })
                  .find(ai::VideoClass()->GetName()),
              std::string::npos);
}

TEST_F(VideoMarkerTest, PlayingToTheNextKeyframe)
{
    // Set before the video is made; the test needs frames up to 45.
    m_Source.m_Frames = 50;
    tavik::Video* long_clip = MakeVideo("long");
    Keyframe(*long_clip, "k40", 40);
    Keyframe(*long_clip, "k20", 20);
    ai::VideoKeyframeList keyframes;
    // One entry beforehand makes three with the two keyframes, so this list is appended to as
    // well.
    keyframes.emplace_back("global.long");
    ai::VideoEnumerateKeyFrames(ResPtr("global.long"), keyframes);
    ASSERT_EQ(keyframes.size(), 3u);
    EXPECT_STREQ(std::next(keyframes.begin())->GetName(), "global.long.k20");
    EXPECT_STREQ(keyframes.back().GetName(), "global.long.k40");

    struct Case {
        uint32_t current;
        uint32_t start, stop;
    };
    // From frame 25 the range is 25 to 40; at 40 or past it stays as it was.
    for (const Case c : {Case{25, 25, 40}, Case{40, 3, 9}, Case{45, 3, 9}, Case{1, 1, 20}}) {
        ai::VideoStop(ResPtr("global.long"));
        // The range 3 to 9 is restored in each round, so finding it afterwards means that the call
        // left the range alone. A keyframe must lie after the current frame to count: from 1 the
        // next is 20, while from 40 there is none, though playing starts all the same.
        long_clip->StartFrame(3);
        long_clip->StopFrame(9);
        long_clip->Codec().Goto(c.current);
        ai::VideoPlayToNextKF(ResPtr("global.long"));
        EXPECT_TRUE(long_clip->Playing());
        EXPECT_EQ(long_clip->StartFrame(), c.start) << c.current;
        EXPECT_EQ(long_clip->StopFrame(), c.stop) << c.current;
    }

    ai::VideoStop(ResPtr("global.long"));
    // With a keyframe given, the range runs from it to the next one, 20 to 40, wherever the
    // decoder stands.
    ai::VideoPlayToNextKF(ResPtr("global.long"), ResPtr("global.long.k20"));
    EXPECT_EQ(long_clip->StartFrame(), 20u);
    EXPECT_EQ(long_clip->StopFrame(), 40u);
    EXPECT_TRUE(long_clip->Playing());
    // After the last keyframe the range stays, and playing starts at its
    // old start frame.
    ai::VideoStop(ResPtr("global.long"));
    ai::VideoPlayToNextKF(ResPtr("global.long"), ResPtr("global.long.k40"));
    EXPECT_EQ(long_clip->StartFrame(), 20u);
    EXPECT_EQ(long_clip->Codec().CurrentFrame(), 20u);
}

TEST_F(VideoMarkerTest, TheDecoderJumpsBetweenTheFilesKeyFrames)
{
    // These jumps follow the key frames of the file, not keyframe resources, of which the clip has
    // none: from 6 forward to 9, from 7 back to 5.
    m_Clip->Codec().Goto(6);
    RunCommand("VideoGotoNextKeyFrame(global.clip)");
    EXPECT_EQ(m_Clip->Codec().CurrentFrame(), 9u);
    m_Clip->Codec().Goto(7);
    RunCommand("VideoGotoPrevKeyFrame(global.clip)");
    EXPECT_EQ(m_Clip->Codec().CurrentFrame(), 5u);
    m_Left->Codec().Goto(2);
    m_Right->Codec().Goto(3);
    // On a material the jump moves both videos, each from its own frame, whereas a marker goes
    // only to the first.
    ai::VideoGotoNextKeyFrame(ResPtr("global.screen"));
    EXPECT_EQ(m_Left->Codec().CurrentFrame(), 5u);
    EXPECT_EQ(m_Right->Codec().CurrentFrame(), 5u);
}

} // namespace
} // namespace ai_test
