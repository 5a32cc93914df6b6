/*
 * Checks what the owners of transitions and video markers leave behind when they let go. The
 * transition tests compare an exact log of constructions and destructions, then run a real
 * transition and read back the fader, menu and layer state it had changed. The marker tests ask
 * the videos themselves what they still list after the owner was cleared, refilled or destroyed.
 * All of them run in the world that PanelVideoWorld sets up, with an interpolator added for the
 * fades.
 */
#include "world/PanelVideoWorld.h"

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Video.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

// Lives outside the owners, so an entry written by a destructor can still be read once the owner's
// scope has closed. SetUp empties it, because entries of an earlier test would break the exact
// comparisons.
std::vector<std::string> g_Log;

// A transition that writes down when it is made and when it goes.
class LoggedTransition : public ai::Transition {
public:
    explicit LoggedTransition(int number)
        : Transition(ResPtr("global.p"), ResPtr("global.p.states.slide"), ResPtr("global.fade_in"), ResPtr(), 6, 1,
                     30, 0.5f, false),
          m_number(number)
    {
        g_Log.push_back("make " + std::to_string(m_number));
    }
    ~LoggedTransition() override { g_Log.push_back("end " + std::to_string(m_number)); }

private:
    int m_number;
};

class OwnedResourcesTest : public PanelVideoWorld {
protected:
    void SetUp() override
    {
        PanelVideoWorld::SetUp();
        // The transitions refer to this resource as "global.fade_in", so the name given here has
        // to match.
        Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 200), "fade_in");
        g_Log.clear();
    }
    static uint32_t MarkerCount(const char* video)
    {
        // The list is read from the video, not from the owner, so a marker left behind shows up
        // even when the owner has forgotten it.
        tavik::VideoMarkerList markers;
        ai::VideoEnumerateMarkers(ResPtr(video), markers);
        return static_cast<uint32_t>(markers.size());
    }
};

TEST_F(OwnedResourcesTest, ATransitionIsDeletedBeforeTheNextIsMadeAndWhenCleared)
{
    {
        // The inner scope matters: "end 3" in the last comparison can only come from the owner's
        // destructor at the closing brace.
        ai::OwnedTransition owned;
        EXPECT_FALSE(owned);
        LoggedTransition& first = owned.Make<LoggedTransition>(1);
        EXPECT_EQ(&first, owned.Get());
        owned.Make<LoggedTransition>(2);
        // "end 1" stands before "make 2", so the old transition is gone before the new constructor
        // runs. Building first and swapping afterwards would log "make 2" before "end 1".
        EXPECT_EQ((std::vector<std::string>{"make 1", "end 1", "make 2"}), g_Log);
        owned.Clear();
        EXPECT_EQ(nullptr, owned.Get());
        owned.Make<LoggedTransition>(3);
        // A copied owner has none of its own.
        const ai::OwnedTransition copy(owned);
        // If the copy held the same pointer, both destructors would delete the third transition
        // and "end 3" would be logged twice.
        EXPECT_EQ(nullptr, copy.Get());
    }
    EXPECT_EQ((std::vector<std::string>{"make 1", "end 1", "make 2", "end 2", "make 3", "end 3"}), g_Log);
    // The plain form makes a framework transition.
    ai::OwnedTransition plain;
    plain.Make(ResPtr("global.p"), ResPtr("global.p.states.slide"), ResPtr("global.fade_in"), ResPtr(), 6ul, 1ul,
               30ul, 0.5f, false);
    EXPECT_NE(nullptr, plain.Get());
}

// The owner gives up its transition mid-video, clearing it at deactivation
// or making the next one: the menus, the geometry faders and the scene's
// layers come back before the old one goes.
TEST_F(OwnedResourcesTest, ATransitionGivenUpMidVideoGivesBackWhatItTook)
{
    GameVariable("can_transit", true);
    auto* menu = static_cast<ai::AiMenuManager*>(ai::AiMenuManager::Create());
    Add(new ai::AiResource(menu), "menu_manager");
    const auto makeTransition = [](ai::OwnedTransition& owned) -> ai::Transition& {
        return owned.Make(ResPtr("global.p"), ResPtr("global.p.states.slide"), ResPtr("global.fade_in"), ResPtr(), 6ul, 1ul, 30ul,
                          0.5f, false);
    };
    struct Case {
        const char* path;
        std::function<void(ai::OwnedTransition&)> giveUp;
    };
    for (const Case& c : {Case{"cleared", [](ai::OwnedTransition& owned) { owned.Clear(); }},
                          Case{"replaced", [&makeTransition](ai::OwnedTransition& owned) { makeTransition(owned); }}}) {
        // Both switches are turned on afresh for each case, so finding them on after the give-up
        // means they were restored, and the second case does not depend on the first.
        ai::AiGeometryFader::Enable(true);
        menu->Enabled(true);
        ai::OwnedTransition owned;
        ai::Transition& running = makeTransition(owned);
        // The layer bounds are copied while the transition lives. Giving it up deletes the object,
        // and the reference must not be used after that.
        const uint32_t first = running.FirstLayerToHide();
        const uint32_t last = running.LastLayerToHide();
        running.StartNoFadeIn();
        Frame(16);
        // These assertions prove that the transition really took the slide, the layers and the
        // menu. Without them the checks below would also pass for a transition that did nothing.
        ASSERT_TRUE(m_Slide->Playing()) << c.path;
        ASSERT_FALSE(ai::NevraNodeIsLayerIndexEnable(first)) << c.path;
        ASSERT_FALSE(menu->Enabled()) << c.path;

        // In the "replaced" case the owner holds a second transition afterwards, but that one is
        // never started, so the state must still be as the first one gave it back.
        c.giveUp(owned);
        EXPECT_TRUE(ai::AiGeometryFader::IsEnabled()) << c.path;
        EXPECT_TRUE(menu->Enabled()) << c.path;
        // The last layer belongs to the range, hence the inclusive comparison.
        for (uint32_t layer = first; layer <= last; ++layer)
            EXPECT_TRUE(ai::NevraNodeIsLayerIndexEnable(layer)) << c.path << " layer " << layer;
        // Removes the replacement transition. The slide is stopped as well, because the next case
        // takes its playing as proof that the new transition started.
        owned.Clear();
        m_Slide->Stop();
    }
}

TEST_F(OwnedResourcesTest, MarkersComeOffTheirVideosBeforeTheyAreFreed)
{
    {
        ai::OwnedVideoMarkers markers;
        tavik::VideoMarker* three = markers.Add(m_SlideHandle, 3, "three", true);
        ASSERT_NE(nullptr, three);
        EXPECT_STREQ("three", three->m_Name);
        markers.Add(m_SlideHandle, 5, "five", false);
        markers.Add(m_OtherHandle, 2, "two", true);
        EXPECT_EQ(2u, MarkerCount("global.p.states.slide"));
        EXPECT_EQ(1u, MarkerCount("global.p.states.other"));
        // Markers are indexed in the order they were added, over all videos together. Three
        // additions fill 0 to 2, so index 3 gives null.
        EXPECT_EQ(three, markers.Get(0));
        EXPECT_EQ(nullptr, markers.Get(3));
        markers.Clear();
        EXPECT_EQ(0u, markers.GetCount());
        EXPECT_EQ(0u, MarkerCount("global.p.states.slide"));
        // Added after the Clear, so that it is the destructor which has to take this one off its
        // video.
        markers.Add(m_OtherHandle, 4, "four", true);
    }
    EXPECT_EQ(0u, MarkerCount("global.p.states.other"));
}

TEST_F(OwnedResourcesTest, NumberedMarkersReplaceTheEarlierOnesDisabledAndAreSwitchedTogether)
{
    ai::OwnedVideoMarkers markers;
    // The earlier marker sits on the other video on purpose: its count of 0 below shows that the
    // whole owner is emptied, not just the markers of the video being numbered.
    markers.Add(m_OtherHandle, 2, "earlier", true);
    const uint32_t frames[] = {3, 7};
    ai::AddNumberedMarkers(markers, m_SlideHandle, "forward_", frames, 2);
    EXPECT_EQ(0u, MarkerCount("global.p.states.other"));
    ASSERT_EQ(2u, markers.GetCount());
    for (uint32_t i = 0; i < 2; ++i) {
        // The number in the name is the position in the array, not the frame: frame 3 becomes
        // "forward_0" and frame 7 "forward_1".
        EXPECT_STREQ(("forward_" + std::to_string(i)).c_str(), markers.Get(i)->m_Name);
        EXPECT_EQ(frames[i], markers.Get(i)->m_Frame);
        EXPECT_FALSE(markers.Get(i)->m_Enabled);
    }
    // True comes first because the markers start disabled; false then shows that the switch works
    // in both directions.
    for (const bool enabled : {true, false}) {
        ai::EnableMarkers(markers, enabled);
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(enabled, markers.Get(i)->m_Enabled) << i;
    }
}

TEST_F(OwnedResourcesTest, AMarkerOfAVideoThatWentIsFreedWithoutTouchingIt)
{
    ai::OwnedVideoMarkers markers;
    auto* clip = new tavik::Video();
    Add(clip, "clip");
    clip->Initialize();
    markers.Add(ResPtr("global.clip"), 2, "gone", true);
    // The context has to let go of the clip before it is deleted. After that the owner still holds
    // a marker, but its handle no longer leads to a video.
    ASSERT_TRUE(Manager()->GetGlobalContext()->RemoveResource(clip));
    delete clip;
    markers.Clear(); // the sanitizer build catches a touch of the freed video
    EXPECT_EQ(0u, markers.GetCount());
}

} // namespace
} // namespace ai_logic_test
