#include "world/NodeServiceWorld.h"

#include <ozm_ai_global/AiVideoMarkers.h>

#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

// Markers on the video "global.clip" starting the blocks "global.open" and
// "global.shut", each of which logs its name.
class VideoMarkersTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        NodeServiceWorld::SetUp();
        m_Clip = GlobalVideo("clip");
        Script("open", "Log(open)\n");
        Script("shut", "Log(shut)\n");
    }
    static std::string Marker(int i, uint32_t frame, const std::string& name, bool enable, const std::string& command)
    {
        const std::string index = "[" + std::to_string(i) + "]";
        return "frame" + index + "(u32, " + std::to_string(frame) + ")\nname" + index + "(string, " + name +
               ")\nenable" + index + "(bool, " + (enable ? "true" : "false") + ")\ncommand" + index + "(string, " +
               command + ")\n";
    }
    // The blocks the markers started while the clip played frames 1 to 9.
    Lines Play()
    {
        TakeLog();
        ai::VideoPlay(ResPtr("global.clip"), 1, 9);
        PlayOut(*m_Clip);
        Frame(16);
        return TakeLog();
    }
    size_t MarkersOnClip()
    {
        tavik::VideoMarkerList list;
        ai::VideoEnumerateMarkers(ResPtr("global.clip"), list);
        return list.size();
    }

    tavik::Video* m_Clip = nullptr;
};

TEST_F(VideoMarkersTest, MarkersStartTheirBlocksByWholeNameOnlyWhenEnabled)
{
    AddLogic("AiVideoMarkers", "markers",
             "m_video(string, global.clip)\nm_capacity(u32, 5)\n" + Marker(0, 2, "door", true, "global.open") +
                 Marker(1, 4, "door_b", true, "global.nothing") + Marker(2, 5, "lid", false, "global.shut") +
                 Marker(3, 6, "door", true, "global.shut") + Marker(4, 7, "bare", true, "global.nothing"));
    Enter();
    EXPECT_EQ(5u, MarkersOnClip());
    // "door_b" and "bare" name no block: they fire and start nothing; the
    // disabled "lid" does not fire. Two markers named "door" each start
    // the block stored in the one that fired.
    EXPECT_EQ((Lines{"open", "shut"}), Play());

    // Off with the context, back on with it: the same markers, once each.
    Leave();
    EXPECT_EQ(0u, MarkersOnClip());
    EXPECT_TRUE(Play().empty());
}

TEST_F(VideoMarkersTest, TheMarkersAreMadeOnceAndPutBackAtEveryActivation)
{
    AddLogic("AiVideoMarkers", "markers",
             "m_video(string, global.clip)\nm_capacity(u32, 1)\n" + Marker(0, 3, "door", true, "global.open"));
    Enter();
    auto& markers = Object<ai::AiVideoMarkers>("markers");
    tavik::VideoMarkerList first;
    ai::VideoEnumerateMarkers(ResPtr("global.clip"), first);

    markers.OnDesactivate();
    EXPECT_EQ(0u, MarkersOnClip());
    EXPECT_TRUE(Play().empty());
    markers.OnActivate();
    markers.OnActivate();
    tavik::VideoMarkerList again;
    ai::VideoEnumerateMarkers(ResPtr("global.clip"), again);
    EXPECT_EQ(first, again) << "the same marker, added once";

    // A second reading of the init file adds nothing.
    ai::InitStruct init(nullptr);
    markers.OnLoadInitStruct(init);
    markers.OnDesactivate();
    markers.OnActivate();
    EXPECT_EQ(1u, MarkersOnClip());
    EXPECT_EQ(Lines{"open"}, Play());
}

TEST_F(VideoMarkersTest, ACapacityOfNoneOnlyConnectsTheHandler)
{
    AddLogic("AiVideoMarkers", "markers", "m_video(string, global.clip)\nm_capacity(u32, 0)\nframe[0](u32, 3)\n");
    Enter();
    EXPECT_EQ(0u, MarkersOnClip());
    // Another object's marker on the video fires; this one finds no name of its own.
    tavik::VideoMarker* foreign = ai::VideoAddMarker(ResPtr("global.clip"), 2, "door", true, nullptr);
    EXPECT_TRUE(Play().empty());
    ai::VideoRemoveMarker(ResPtr("global.clip"), foreign);
    oxa::ClassAllocation::GeneralDelete(foreign);
}

} // namespace
} // namespace ai_logic_test
