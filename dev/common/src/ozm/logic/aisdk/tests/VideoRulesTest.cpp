/*
 * Runs the ai video functions against a single video, a material over three videos and a variable,
 * and compares what they leave behind. Calls that change a video are table rows, replayed on the
 * three targets from one prepared state, so the result on the single video becomes the expected
 * result for the material's children. Queries are rows too: the material must answer as its first
 * video by name does, and the variable must raise an error naming the video class.
 */
#include "world/VideoWorld.h"

#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/InputManager.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Call = std::function<void(const ResPtr&)>;

// Each function's rule for groups, on one video ("global.a"), on a material
// of three videos with a variable child ("global.screen") and on a resource
// of another class ("global.count"). Every video has keyframes at 3 and 7.
class VideoRulesTest : public VideoWorld {
protected:
    void SetUp() override
    {
        // The world comes first, since MakeVideo, MakeMaterial and m_Global below belong to it.
        VideoWorld::SetUp();
        tavik::InputManager::Init(nullptr);
        // The videos are made out of name order, so "global.a" sits at index 1 of m_Videos. A
        // function that took the first video made instead of the first by name would read "c" and
        // be noticed.
        for (const char* name : {"c", "a", "b"}) {
            tavik::Video* video = MakeVideo(name);
            // The keyframes are the same on each video, so a step to the next or previous keyframe
            // ends on the same frame for each child of the material.
            Keyframe(*video, "k3", 3);
            Keyframe(*video, "k7", 7);
            m_Videos.push_back(video);
        }
        MakeMaterial("screen", {m_Videos[0], m_Videos[1], m_Videos[2]});
        m_Global->AddResource(Variable("count", 3u));
    }
    void TearDown() override
    {
        // The world goes down while the input manager still exists, and the manager is destroyed
        // last.
        VideoWorld::TearDown();
        tavik::InputManager::DestroySingletonInstance();
    }
    // Every video stopped on frame 2 of the range 1 to 10, with the
    // fixture's settings.
    void Prepare()
    {
        for (tavik::Video* video : m_Videos) {
            video->Stop();
            // Pause() is a toggle, so it is called only on a video that is paused; calling it on
            // the others would pause them.
            if (video->Paused())
                video->Pause();
            video->StartFrame(1);
            video->StopFrame(10);
            video->Loop(false);
            video->FrameRate(25.0f);
            video->OptimizationType(tavik::OptimizationPartial);
            video->DropEveryOtherFrame(false);
            // Frame 2 is neither an end of the range nor a keyframe nor a seek target in the
            // table, so a move to 1, 3, 5, 6 or 7 shows in the state.
            video->Codec().Goto(2);
        }
    }
    // Puts what the functions can change into one line, so a single comparison covers it and a
    // failure prints readably. A prepared video reads "range 1-10 at 2 fps 25 type" and its type
    // number; flags appear only when set. The rate is cut to a whole number, so 12.0 and 12.5 look
    // alike.
    static std::string State(const tavik::Video& video)
    {
        return "range " + std::to_string(video.StartFrame()) + "-" + std::to_string(video.StopFrame()) + " at " +
               std::to_string(video.Codec().CurrentFrame()) + (video.Playing() ? " playing" : "") +
               (video.PlayingReverse() ? " reverse" : "") + (video.Paused() ? " paused" : "") +
               (video.Loop() ? " loop" : "") + " fps " + std::to_string(int(video.FrameRate())) + " type " +
               std::to_string(video.OptimizationType()) + (video.IsDroppingEveryOtherFrame() ? " drop" : "");
    }
    // The order is that of m_Videos, c, a, b, and not the order of the names.
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        for (const tavik::Video* video : m_Videos)
            states.push_back(State(*video));
        return states;
    }

    std::vector<tavik::Video*> m_Videos;
};

TEST_F(VideoRulesTest, FanOutFunctionsActOnTheVideoOrOnEachVideoChild)
{
    struct Case {
        const char* name;
        Call call;
    };
    // Both keyframes belong to "global.a" but also serve as arguments for the material, where only
    // their frame numbers matter. The rows capture them by reference, so they must outlive the
    // table.
    const ResPtr k3("global.a.k3");
    const ResPtr k7("global.a.k7");
    const Case cases[] = {
        {"VideoPlay", [](const ResPtr& h) { ai::VideoPlay(h); }},
        {"VideoPlay(4, 8)", [](const ResPtr& h) { ai::VideoPlay(h, 4, 8); }},
        {"VideoPlay(k3)", [&](const ResPtr& h) { ai::VideoPlay(h, k3); }},
        {"VideoPlay(k3, k7)", [&](const ResPtr& h) { ai::VideoPlay(h, k3, k7); }},
        {"VideoPlay(k3, 9)", [&](const ResPtr& h) { ai::VideoPlay(h, k3, 9u); }},
        {"VideoPlay(2, k7)", [&](const ResPtr& h) { ai::VideoPlay(h, 2u, k7); }},
        {"VideoPlayReverse", [](const ResPtr& h) { ai::VideoPlayReverse(h); }},
        {"VideoPlayReverse(8, 4)", [](const ResPtr& h) { ai::VideoPlayReverse(h, 8, 4); }},
        {"VideoPlayReverse(k7)", [&](const ResPtr& h) { ai::VideoPlayReverse(h, k7); }},
        {"VideoPlayReverse(k7, k3)", [&](const ResPtr& h) { ai::VideoPlayReverse(h, k7, k3); }},
        {"VideoPlayReverse(k7, 2)", [&](const ResPtr& h) { ai::VideoPlayReverse(h, k7, 2u); }},
        {"VideoPlayReverse(9, k3)", [&](const ResPtr& h) { ai::VideoPlayReverse(h, 9u, k3); }},
        {"VideoGotoPlay(6)", [](const ResPtr& h) { ai::VideoGotoPlay(h, 6u); }},
        {"VideoGotoPlay(k7)", [&](const ResPtr& h) { ai::VideoGotoPlay(h, k7); }},
        {"VideoGotoStart", [](const ResPtr& h) { ai::VideoGotoStart(h); }},
        {"VideoGotoStartKeyFrame(5)", [](const ResPtr& h) { ai::VideoGotoStartKeyFrame(h, 5u); }},
        {"VideoGotoStartKeyFrame(k7)", [&](const ResPtr& h) { ai::VideoGotoStartKeyFrame(h, k7); }},
        {"VideoGoto(6)", [](const ResPtr& h) { ai::VideoGoto(h, 6u); }},
        {"VideoGoto(k3)", [&](const ResPtr& h) { ai::VideoGoto(h, k3); }},
        {"VideoStop", [](const ResPtr& h) {
             ai::VideoStop(h);
             ai::VideoPlay(h); // a stop shows only on a playing video
             ai::VideoStop(h);
         }},
        {"VideoStopOnly", [](const ResPtr& h) {
             // The range 3 to 4 stays on the video after the stop, which gives the row a visible
             // difference from the prepared range 1 to 10.
             ai::VideoPlay(h, 3, 4);
             ai::VideoStopOnly(h);
         }},
        {"VideoPause", [](const ResPtr& h) { ai::VideoPause(h); }},
        {"VideoSetStartFrame(4)", [](const ResPtr& h) { ai::VideoSetStartFrame(h, 4u); }},
        {"VideoSetStartFrame(k7)", [&](const ResPtr& h) { ai::VideoSetStartFrame(h, k7); }},
        {"VideoSetStopFrame(5)", [](const ResPtr& h) { ai::VideoSetStopFrame(h, 5u); }},
        {"VideoSetStopFrame(k3)", [&](const ResPtr& h) { ai::VideoSetStopFrame(h, k3); }},
        {"VideoSetLooping", [](const ResPtr& h) { ai::VideoSetLooping(h, true); }},
        {"VideoSetFPS", [](const ResPtr& h) { ai::VideoSetFPS(h, 12); }},
        {"VideoSetOptimizationType", [](const ResPtr& h) { ai::VideoSetOptimizationType(h, 3); }},
        {"VideoDropEveryOtherFrame", [](const ResPtr& h) { ai::VideoDropEveryOtherFrame(h, true); }},
        {"VideoGotoNextKeyFrame", [](const ResPtr& h) { ai::VideoGotoNextKeyFrame(h); }},
        {"VideoGotoPrevKeyFrame", [](const ResPtr& h) {
             // From the prepared frame 2 there is no earlier keyframe to go to, as the first is at
             // 3. Starting at 7 leaves the one at 3 behind it.
             ai::VideoGoto(h, 7u);
             ai::VideoGotoPrevKeyFrame(h);
         }},
        {"VideoPlayToNextKF", [](const ResPtr& h) { ai::VideoPlayToNextKF(h); }},
        {"VideoPlayToNextKF(k3)", [&](const ResPtr& h) { ai::VideoPlayToNextKF(h, k3); }},
    };
    for (const Case& c : cases) {
        // Each row starts from the same state whatever the row before it did. The call on the
        // variable must change nothing, so the call on "global.a" can follow without preparing
        // again.
        Prepare();
        const std::vector<std::string> before = States();
        c.call(ResPtr("global.count"));
        EXPECT_EQ(States(), before) << c.name << " on another class";

        c.call(ResPtr("global.a"));
        const std::string single = State(*m_Videos[1]);
        // Without this check a call that did nothing would also pass the comparison on the
        // material below.
        EXPECT_NE(single, before[1]) << c.name << " changes the video";
        EXPECT_EQ(State(*m_Videos[0]), before[0]) << c.name << " leaves the others";
        EXPECT_EQ(State(*m_Videos[2]), before[2]) << c.name << " leaves the others";

        // "global.a" still carries the change from the single call, so the videos are put back
        // before the material is tried.
        Prepare();
        c.call(ResPtr("global.screen"));
        // Each of the three children must end exactly as "global.a" did when it was named alone.
        EXPECT_EQ(States(), std::vector<std::string>(3, single)) << c.name << " on the material";
    }
}

TEST_F(VideoRulesTest, InitialisingAndSkipBindingsFanOutToo)
{
    // The false leaves the decoder closed, so that there is something for VideoInitialize to open.
    MakeVideo("d", false);
    ai::VideoInitialize(ResPtr("global.count"));
    ai::VideoInitialize(ResPtr("global.d"));
    EXPECT_TRUE(ai::VideoIsInitialized(ResPtr("global.d")));

    ai::VideoSkipUsingKeyboard(ResPtr("global.count"), 5);
    // GetInstanceFast answers null while no manager exists, which shows that the binding on the
    // variable did not make one. This needs a start without a manager left by an earlier test.
    EXPECT_EQ(ai::VideoSkipManager::GetInstanceFast(), nullptr) << "no video, no manager";
    ai::VideoSkipUsingKeyboard(ResPtr("global.a"), 5);
    ai::VideoSkipUsingKeyboard(ResPtr("global.screen"), 5);
    // One binding comes from "global.a" named directly and three from the children of the
    // material. "global.a" is thus counted twice: 1 + 3 = 4.
    EXPECT_EQ(ai::VideoSkipManager::GetInstance()->FindBindings({ai::VideoSkipManager::kDeviceKeyboard, 0, 5})->size(),
              4u);
}

TEST_F(VideoRulesTest, FirstVideoQueriesAndMarkersReadTheFirstChildAndFailWithoutOne)
{
    struct Case {
        const char* name;
        std::function<std::string(const ResPtr&)> read;
    };
    // Turns unsigned, bool and float results into text so that one table can hold them: true reads
    // "1" and 0.5f reads "0.500000".
    auto text = [](auto value) { return std::to_string(value); };
    const Case cases[] = {
        {"VideoGetStartFrame", [&](const ResPtr& h) { return text(ai::VideoGetStartFrame(h)); }},
        {"VideoFirstFrame", [&](const ResPtr& h) { return text(ai::VideoFirstFrame(h)); }},
        {"VideoGetStopFrame", [&](const ResPtr& h) { return text(ai::VideoGetStopFrame(h)); }},
        {"VideoLastFrame", [&](const ResPtr& h) { return text(ai::VideoLastFrame(h)); }},
        {"VideoGetLastFrame", [&](const ResPtr& h) { return text(ai::VideoGetLastFrame(h)); }},
        {"VideoGetCurrentFrame", [&](const ResPtr& h) { return text(ai::VideoGetCurrentFrame(h)); }},
        {"VideoGetLength", [&](const ResPtr& h) { return text(ai::VideoGetLength(h)); }},
        {"VideoGetWidth", [&](const ResPtr& h) { return text(ai::VideoGetWidth(h)); }},
        {"VideoGetHeight", [&](const ResPtr& h) { return text(ai::VideoGetHeight(h)); }},
        {"VideoGetLooping", [&](const ResPtr& h) { return text(ai::VideoGetLooping(h)); }},
        {"VideoIsPlaying", [&](const ResPtr& h) { return text(ai::VideoIsPlaying(h)); }},
        {"VideoIsPaused", [&](const ResPtr& h) { return text(ai::VideoIsPaused(h)); }},
        {"VideoIsInitialized", [&](const ResPtr& h) { return text(ai::VideoIsInitialized(h)); }},
        {"VideoGetFPS", [&](const ResPtr& h) { return text(ai::VideoGetFPS(h)); }},
        {"VideoPositionToFrameNumber", [&](const ResPtr& h) { return text(ai::VideoPositionToFrameNumber(h, 0.5f)); }},
        {"VideoFrameNumberToPosition", [&](const ResPtr& h) { return text(ai::VideoFrameNumberToPosition(h, 5)); }},
        {"VideoEnumerateMarkers",
         [&](const ResPtr& h) {
             // Only the number of markers is compared; "global.a" is given one below and the
             // others none.
             tavik::VideoMarkerList list;
             ai::VideoEnumerateMarkers(h, list);
             return text(list.size());
         }},
        {"VideoEnumerateKeyFrames",
         [&](const ResPtr& h) {
             ai::VideoKeyframeList list;
             ai::VideoEnumerateKeyFrames(h, list);
             return text(list.size());
         }},
    };
    // The first video by name ("a") differs from the others in every value.
    Prepare();
    // Index 1 is "global.a", the first by name though the second made.
    tavik::Video& a = *m_Videos[1];
    a.StartFrame(2);
    a.StopFrame(9);
    a.Loop(true);
    a.FrameRate(12.5f);
    a.Play();
    a.Pause();
    // The seek comes after the play, so the current frame is 4 whatever the play did to it.
    a.Codec().Goto(4);
    tavik::VideoMarker marker{};
    a.AddMarker(&marker);
    Keyframe(a, "k5", 5);
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(ResPtr("global.screen")), c.read(ResPtr("global.a"))) << c.name;
        // Raised gives the message, or an empty text when nothing is raised, and an empty text
        // fails the search below. Looking for the class name shows that the failure is about the
        // missing video and not about the name of the resource.
        const std::string failure = Raised([&] { c.read(ResPtr("global.count")); });
        EXPECT_NE(failure.find(ai::VideoClass()->GetName()), std::string::npos) << c.name << ": " << failure;
    }
    // The comparisons above would also hold if the videos were alike. Here the material answers 4
    // from "global.a", while "global.b" still stands on the prepared frame 2.
    EXPECT_NE(ai::VideoGetCurrentFrame(ResPtr("global.screen")), ai::VideoGetCurrentFrame(ResPtr("global.b")));
    // The marker is a local of this test while the video lives until TearDown, so it is taken off
    // before it goes out of scope.
    a.RemoveMarker(&marker);
}

} // namespace
} // namespace ai_test
