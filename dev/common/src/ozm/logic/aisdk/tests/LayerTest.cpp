#include "world/BlockWorld.h"
#include "world/LayerRecord.h"
#include "world/Listener.h"
#include "world/RenderModule.h"

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>

#include <ozm_tavik/TextureBoxRenderer.h>

#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Lines = std::vector<std::string>;

// A watch on a layer's state changes, each told as "<layer> <state>".
class StateLog {
public:
    void Watch(tavik::TextureBox* layer)
    {
        m_Slots.emplace_back(std::make_unique<Slot>([this](tavik::TextureBox* box, const char* state) {
            m_Lines.push_back(std::string(box->GetName()) + " " + state);
        }));
        layer->m_SignalBeforeStateChange.Connect(*m_Slots.back());
    }
    Lines Take()
    {
        Lines lines;
        lines.swap(m_Lines);
        return lines;
    }

private:
    using Slot = FunctionListener<tavik::TextureBox*, const char*>;
    std::vector<std::unique_ptr<Slot>> m_Slots;
    Lines m_Lines;
};

// The node w6_z01_n021 is current; its layers are the default layer (with
// both default states), "sky" (without "state_ls_default"), a layer whose
// name only ends like the default layer's, a z-box and a layer mask.
class LayerTest : public BlockWorld {
protected:
    void SetUp() override
    {
        tavik::Node::Init();
        BlockWorld::SetUp();
        ai::RegisterCommandsLayer();
        ChangeTo(6, 1, 21);
        m_Node = Manager()->GetCurrentContext();
        ASSERT_NE(nullptr, m_Node);
        const std::vector<std::string> both{"state_default", "state_ls_default", "state_ls_on", "state_off",
                                            "state_on"};
        Add(LayerRecord{both}, "layer_default");
        Add(LayerRecord{{"state_default", "state_ls_on", "state_off", "state_on"}}, "sky");
        Add(LayerRecord{both}, "w1_layer_default");
        Add(LayerRecord{both, true, false}, "zbox");
        Add(LayerRecord{both, false, true}, "mask");
        auto* door = new tavik::GeometryResource();
        door->SetName("frame");
        m_Node->AddResource(door);
        m_Log.Take();
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        StopRenderModule();
        tavik::Node::DeInit();
    }
    void Add(const LayerRecord& record, const char* name)
    {
        tavik::TextureBox* layer = MakeLayer(record);
        ASSERT_NE(nullptr, layer);
        layer->SetName(name);
        m_Node->AddResource(layer);
        m_Log.Watch(layer);
    }
    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    tavik::TextureBox* Layer(const char* name)
    {
        ResPtr handle((std::string("w6_z01_n021.") + name).c_str());
        return handle.Cast<tavik::TextureBox>();
    }

    tavik::Context* m_Node = nullptr;
    StateLog m_Log;
};

TEST_F(LayerTest, SpecificStatesPassThroughTheDefaultOfTheirKind)
{
    struct Case {
        const char* layer;
        const char* from;
        const char* to;
        std::vector<const char*> switches;
    };
    const Case cases[] = {
        {"sky", "state_default", "state_on", {"state_on"}},
        {"sky", "state_on", "state_off", {"state_default", "state_off"}},
        {"w1_layer_default", "state_on", "state_ls_on", {"state_ls_default", "state_ls_on"}},
        {"sky", "state_on", "state_ls_on", {"state_default", "state_ls_on"}},
        {"sky", "state_ls_on", "state_default", {"state_default"}},
        {"w1_layer_default", "state_ls_default", "state_ls_on", {"state_ls_on"}},
        {"w1_layer_default", "state_default", "state_ls_on", {"state_ls_default", "state_ls_on"}},
        {"w1_layer_default", "state_ls_on", "state_on", {"state_default", "state_on"}},
        {"w1_layer_default", "state_ls_on", "state_ls_default", {"state_ls_default"}},
        // A name the layer lacks is still asked for; the layer keeps its
        // state.
        {"sky", "state_on", "state_gone", {"state_default", "state_gone"}},
    };
    for (const Case& c : cases) {
        Layer(c.layer)->SetState(c.from, false);
        m_Log.Take();
        Run(std::string("LayerSetState(w6_z01_n021.") + c.layer + ", " + c.to + ")");
        Lines expected;
        for (const char* state : c.switches)
            expected.push_back(std::string(c.layer) + " " + state);
        EXPECT_EQ(expected, m_Log.Take()) << c.layer << " from " << c.from << " to " << c.to;
    }
    ResPtr sky("w6_z01_n021.sky");
    EXPECT_STREQ("state_default", ai::LayerGetCurrentStateName(sky));
}

TEST_F(LayerTest, TheDefaultLayerCarriesTheZBoxesAndMasksAlong)
{
    // The layers start in their light-set default state.
    ResPtr layer("w6_z01_n021.layer_default");
    Layer("layer_default")->SetState("state_on", false);
    m_Log.Take();
    ai::LayerSetState(layer, "state_ls_on");
    EXPECT_EQ((Lines{"layer_default state_ls_default", "mask state_default", "zbox state_default",
                     "layer_default state_ls_on", "mask state_on", "zbox state_on"}),
              m_Log.Take());
    EXPECT_STREQ("state_on", Layer("zbox")->GetCurrentStateName());

    ai::LayerSetState(layer, "state_ls_default");
    EXPECT_EQ((Lines{"layer_default state_ls_default", "mask state_default", "zbox state_default"}), m_Log.Take());
    ai::LayerSetState(layer, "state_off");
    EXPECT_EQ((Lines{"layer_default state_default", "mask state_default", "zbox state_default",
                     "layer_default state_off", "mask state_off", "zbox state_off"}),
              m_Log.Take());

    // A follower handed a state directly stays where it is.
    for (const char* follower : {"zbox", "mask"}) {
        Run(std::string("LayerSetState(w6_z01_n021.") + follower + ", state_on)");
        EXPECT_TRUE(m_Log.Take().empty()) << follower;
        EXPECT_STREQ("state_off", Layer(follower)->GetCurrentStateName());
    }
    // The default layer is known by its whole short name only.
    Run("LayerSetState(w6_z01_n021.w1_layer_default, state_on)");
    EXPECT_EQ((Lines{"w1_layer_default state_default", "w1_layer_default state_on"}), m_Log.Take());
}

TEST_F(LayerTest, QueriesFacesAndTheMaskBlendSetting)
{
    ResPtr layer("w6_z01_n021.mask");
    oxa::List<oxa::BasicString> states;
    states.emplace_back("first");
    ai::LayerEnumerateStates(layer, states);
    EXPECT_EQ((oxa::List<oxa::BasicString>{"first", "state_default", "state_ls_default", "state_ls_on", "state_off",
                                          "state_on"}),
              states);
    EXPECT_STREQ("mask", ai::LayerGetName(layer));
    EXPECT_TRUE(ai::LayerIsLayerExtractMask(layer));
    ResPtr zbox("w6_z01_n021.zbox");
    EXPECT_FALSE(ai::LayerIsLayerExtractMask(zbox));
    Run("LayerMaskShow(w6_z01_n021.mask, true)");
    Run("LayerSetFaceVisibility(w6_z01_n021.mask, 9, false)");
    Run("LayerSetSliceVisibility(w6_z01_n021.mask, 1, 200, 200, false)");

    // Visibility takes any geometry; the rest wants a layer.
    for (const char* name : {"w6_z01_n021.mask", "w6_z01_n021.frame"}) {
        ResPtr geometry(name);
        ai::LayerSetVisible(geometry, false);
        EXPECT_FALSE(ai::LayerIsVisible(geometry)) << name;
        ai::LayerSetVisible(geometry, true);
        EXPECT_TRUE(ai::LayerIsVisible(geometry)) << name;
    }
    ResPtr lives("global.lives");
    EXPECT_THROW(ai::LayerSetVisible(lives, true), oxa::Exception);
    try {
        Run("LayerMaskShow(w6_z01_n021.frame, true)");
        ADD_FAILURE();
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string::npos, std::string(error.GetReason()).find("is not a base class of"));
    }
    EXPECT_THROW(Run("LayerSetState(w6_z01_n021.nothing, state_on)"), oxa::Exception);

    m_Capture.Clear();
    Run("LayerMaskUseOldBlendMode(false)");
    EXPECT_EQ(1u, m_Capture.MessageCount()) << "no renderer yet";
    EXPECT_EQ("false", Run("LayerMaskIsUsingOldBlendMode()"));
    ASSERT_TRUE(StartRenderModule());
    EXPECT_EQ("true", Run("LayerMaskIsUsingOldBlendMode()"));
    Run("LayerMaskUseOldBlendMode(false)");
    EXPECT_FALSE(tavik::OrvoModuleBase::GetSingletonInstance()->GetTBoxRenderer()->GetOldMaskBlendMode());
    EXPECT_EQ("false", Run("LayerMaskIsUsingOldBlendMode()"));
}

} // namespace
} // namespace ai_test
