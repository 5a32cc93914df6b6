/*
 * Checks how the ai layer functions move a layer between named states and which other layers
 * follow. Each case first puts a layer into a state directly with SetState, which skips the rules
 * under test, and then sends a command or ai call and compares the switches logged. A specific
 * state is reached through the default state of its kind, the default layer takes z-boxes and
 * masks along, and entering a default hides the faces shown before. The last test covers the
 * remaining queries and the mask blend setting, which needs a renderer.
 */
#include "world/LayerRecord.h"
#include "world/Listener.h"
#include "world/SceneWorld.h"

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>

#include <ozm_base/BigFileBuilder.h>

#include <orvo/RenderTask.h>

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
    // The signal fires before the change, so the log holds the states asked for, including one the
    // layer turns out not to have. The listener keeps a pointer to this object, which must
    // therefore stay where it is while layers are watched.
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
// name only ends like the default layer's, a z-box and a layer mask, and
// two layers with pictures (below).
class LayerTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        ai::RegisterCommandsLayer();
        // Has to come before GetCurrentContext, which gives the node that the layers are added to.
        ChangeTo(6, 1, 21);
        m_Node = Manager()->GetCurrentContext();
        ASSERT_NE(nullptr, m_Node);
        const std::vector<std::string> both{"state_default", "state_ls_default", "state_ls_on", "state_off",
                                            "state_on"};
        AddLayer(LayerRecord{both}, "layer_default");
        AddLayer(LayerRecord{{"state_default", "state_ls_on", "state_off", "state_on"}}, "sky");
        AddLayer(LayerRecord{both}, "w1_layer_default");
        AddLayer(LayerRecord{both, true, false}, "zbox");
        AddLayer(LayerRecord{both, false, true}, "mask");
        // Geometry that is not a layer, for the calls that accept the one and refuse the other.
        Add(new tavik::GeometryResource(), "frame", m_Node);
        AddPictureLayers();
        // Throws away anything logged during setup, so a test starts with an empty log.
        m_Log.Take();
    }
    // Two layers with pictures on their front and bottom faces, "picture"
    // and the layer mask "mpicture": their default states and "state_off" show
    // the front only, "state_on" and "state_ls_on" the bottom too. So the
    // bottom stays shown into a state without it unless the faces are hidden
    // first.
    void AddPictureLayers()
    {
        // A 1 x 1 PNG picture.
        static const unsigned char png[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
            0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02,
            0x87, 0x01, 0x80, 0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42,
            0x60, 0x82};
        // The length is given explicitly because the bytes contain zeros, which would end a C
        // string early.
        const std::string picture(reinterpret_cast<const char*>(png), sizeof png);
        m_Data.WriteText("pictures/cube.dsc", "{cube_mapping front_slicing(1, 1) bottom_slicing(1, 1)}\n");
        // The "front" directory holds a front picture only, "all" holds front and bottom. A bottom
        // face can therefore only come from a state that uses "all".
        m_Data.WriteText("pictures/front/front_01_01.png", picture);
        m_Data.WriteText("pictures/all/front_01_01.png", picture);
        m_Data.WriteText("pictures/all/bottom_01_01.png", picture);
        // Packs the directory into one file, so the pictures have to be written before this. The
        // layers then open it under its /gamedata path.
        ozm_base::BigFileBuilder::BuildFromDirectory("layer_test", m_Data.Native("pictures/").c_str(), true,
                                                     m_Data.Native("pictures.ozmb").c_str());
        LayerRecord record{{"state_default", "state_ls_default", "state_ls_on", "state_off", "state_on"}};
        record.bundle = "/gamedata/pictures.ozmb";
        record.components = {"front", "all"};
        record.stateComponents = {{"state_default", "front"}, {"state_ls_default", "front"}, {"state_off", "front"},
                                  {"state_on", "all"},        {"state_ls_on", "all"}};
        for (const char* name : {"picture", "mpicture"}) {
            record.layerMask = name[0] == 'm';
            tavik::TextureBox* layer = MakeLayer(record);
            ASSERT_NE(nullptr, layer);
            // Added without a watch: "mpicture" follows the default layer like any mask, but its
            // switches never appear in m_Log.
            Add(layer, name, m_Node);
        }
    }
    // False also when the layer has no bottom slice or no task to draw it, not just when the face
    // is hidden.
    bool BottomShown(const char* name)
    {
        const tavik::TextureBox::Slice* bottom = Layer(name)->GetSlice(tavik::FACE_BOTTOM, 0, 0);
        return bottom && bottom->m_MainTask && bottom->m_MainTask->IsVisible();
    }
    void AddLayer(const LayerRecord& record, const char* name)
    {
        tavik::TextureBox* layer = MakeLayer(record);
        ASSERT_NE(nullptr, layer);
        Add(layer, name, m_Node);
        m_Log.Watch(layer);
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
    // The default in between is skipped if the layer is already in it, as in the first row, and a
    // default asked for is entered once. "sky" has no "state_ls_default", so its way to
    // "state_ls_on" leads through "state_default".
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
        // Enters the starting state directly, without a default in between; the line this logs is
        // then thrown away.
        Layer(c.layer)->SetState(c.from, false);
        m_Log.Take();
        Run(std::string("LayerSetState(w6_z01_n021.") + c.layer + ", " + c.to + ")");
        Lines expected;
        for (const char* state : c.switches)
            expected.push_back(std::string(c.layer) + " " + state);
        EXPECT_EQ(expected, m_Log.Take()) << c.layer << " from " << c.from << " to " << c.to;
    }
    ResPtr sky("w6_z01_n021.sky");
    // Left over from the last row: the default was entered, the unknown state was not.
    EXPECT_STREQ("state_default", ai::LayerGetCurrentStateName(sky));
}

TEST_F(LayerTest, TheDefaultLayerCarriesTheZBoxesAndMasksAlong)
{
    // The layers start in their light-set default state.
    ResPtr layer("w6_z01_n021.layer_default");
    Layer("layer_default")->SetState("state_on", false);
    m_Log.Take();
    ai::LayerSetState(layer, "state_ls_on");
    // Each step of the default layer reaches its followers before the next step starts. They get
    // the plain name even for a light-set state, so "state_ls_on" becomes "state_on", although
    // both have light-set states of their own.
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
        // Such a request is dropped completely: nothing is logged, and the follower keeps the
        // "state_off" it got from the default layer.
        Run(std::string("LayerSetState(w6_z01_n021.") + follower + ", state_on)");
        EXPECT_TRUE(m_Log.Take().empty()) << follower;
        EXPECT_STREQ("state_off", Layer(follower)->GetCurrentStateName());
    }
    // The default layer is known by its whole short name only.
    Run("LayerSetState(w6_z01_n021.w1_layer_default, state_on)");
    // No line for "mask" or "zbox" appears, so this layer moved alone.
    EXPECT_EQ((Lines{"w1_layer_default state_default", "w1_layer_default state_on"}), m_Log.Take());
}

TEST_F(LayerTest, OnlyDefaultStatesAreEnteredWithTheFacesHidden)
{
    struct Case {
        const char* layer;
        std::vector<const char*> before; // entered directly, faces kept
        const char* to;                  // asked of "layer_default" for the mask
        bool bottomShown;
    };
    // In the first row "state_off" is reached through "state_default", which hides the bottom. In
    // the second the layer is already in that default, entered with its faces kept, so the switch
    // goes straight to "state_off" and the bottom stays.
    const Case cases[] = {
        {"picture", {"state_on"}, "state_off", false},
        {"picture", {"state_on", "state_default"}, "state_off", true},
        {"picture", {"state_on"}, "state_default", false},
        {"picture", {"state_ls_on"}, "state_ls_default", false},
        {"picture", {"state_ls_on", "state_ls_default"}, "state_ls_on", true},
        {"mpicture", {"state_on", "state_default"}, "state_off", true},
        {"mpicture", {"state_ls_on"}, "state_ls_default", false},
        {"mpicture", {"state_on"}, "state_default", false},
    };
    for (const Case& c : cases) {
        // Gives the mask rows a known start, since the default layer's own state decides whether a
        // default is passed on first. Asked for the default it is already in, it still hands that
        // to the mask, which hides the bottom in the last row.
        Layer("layer_default")->SetState("state_default", false);
        for (const char* state : c.before)
            Layer(c.layer)->SetState(state, false);
        // If the bottom were not shown beforehand, finding it hidden afterwards would prove
        // nothing.
        ASSERT_TRUE(BottomShown(c.layer));
        // A mask ignores requests made to it directly, so names beginning with 'm' are driven
        // through the default layer.
        const std::string target = c.layer[0] == 'm' ? "layer_default" : c.layer;
        Run("LayerSetState(w6_z01_n021." + target + ", " + c.to + ")");
        EXPECT_EQ(c.bottomShown, BottomShown(c.layer)) << c.layer << " to " << c.to;
    }
}

TEST_F(LayerTest, QueriesFacesAndTheMaskBlendSetting)
{
    ResPtr layer("w6_z01_n021.mask");
    oxa::List<oxa::BasicString> states;
    // The entry put in beforehand shows that the names are appended and the list is not cleared.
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
    // A cube has six faces, so face 9 names none; the command has to return without throwing.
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
        // The frame is found, but it is no layer, so the error must come from the cast and not
        // from the lookup.
        EXPECT_NE(std::string::npos, std::string(error.GetReason()).find("is not a base class of"));
    }
    EXPECT_THROW(Run("LayerSetState(w6_z01_n021.nothing, state_on)"), oxa::Exception);

    m_Capture.Clear();
    Run("LayerMaskUseOldBlendMode(false)");
    // Without a renderer the setter leaves one message, and the query below answers false.
    EXPECT_EQ(1u, m_Capture.MessageCount()) << "no renderer yet";
    EXPECT_EQ("false", Run("LayerMaskIsUsingOldBlendMode()"));
    ASSERT_TRUE(StartRenderModule());
    // A new renderer starts with the old blend mode on. The request made before it existed was not
    // kept.
    EXPECT_EQ("true", Run("LayerMaskIsUsingOldBlendMode()"));
    Run("LayerMaskUseOldBlendMode(false)");
    // Read from the renderer itself, so the setter is not judged only by the matching query.
    EXPECT_FALSE(tavik::OrvoModuleBase::GetSingletonInstance()->GetTBoxRenderer()->GetOldMaskBlendMode());
    EXPECT_EQ("false", Run("LayerMaskIsUsingOldBlendMode()"));
}

} // namespace
} // namespace ai_test

