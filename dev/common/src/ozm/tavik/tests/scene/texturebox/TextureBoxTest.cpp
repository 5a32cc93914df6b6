/*
 * Builds texture boxes from small bundles made by the tests and checks what loading, state
 * changes, dynamic slices and bad input leave behind. The tests share one path: Pictures lists
 * picture names for a component and face, Bundle packs them with a slicing line, a BoxRecord names
 * components and states, and Read turns the record into a box. Calls count rows and columns from
 * 0, picture names from 1, so slice (front, 1, 2) is front_02_03. Signals are watched through
 * StateSlot, warnings through a recorder that has to exist before the box is read.
 */
#include "TextureBoxFixture.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo/RenderTask.h>

#include <base/FileManager.h>
#include <base/Slot.h>

#include <gtest/gtest.h>

#include <functional>
#include <list>

namespace tavik_texturebox_test {
namespace {

using tavik::TextureBox;

// Writes its tag and the state's name into a log it does not own. Two slots with different tags
// can share one log, so the log also shows the order in which their signals fired.
class StateSlot : public oxa::SlotCall<void, TextureBox*, const char*> {
public:
    explicit StateSlot(std::vector<std::string>& log, const char* tag) : m_Log(log), m_Tag(tag) {}
    void Call(TextureBox*, const char* name) override { m_Log.push_back(m_Tag + name); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Tag;
};

class TextureBoxTest : public TextureBoxFixture {};

TEST_F(TextureBoxTest, LoadsSlicingCubePicturesAndStatesFromItsBundle)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 3, 3);
    Pictures(pictures, "day", "bottom", 1, 1);
    Pictures(pictures, "night", "front", 3, 3);
    // The night lacks the slice (0, 1, 2) of the front: no material there in
    // any state built on the night.
    pictures.erase(std::find(pictures.begin(), pictures.end(), "night/front_02_03.png"));

    BoxRecord record;
    // The bundle holds 9 front and 1 bottom picture for the day, and 8 for the night. The face
    // name "unknown" matches no face; the box has to load regardless.
    record.bundle = Bundle("{cube_mapping front_slicing(3, 3) bottom_slicing(1, 1) unknown(2, 2)}\n", pictures);
    record.components = {"day", "night"};
    // A state's fields are its name, the number of components and their names. state_night lists
    // the day second, yet the day does not fill in for a picture the night lacks.
    record.states = {{3, {"state_default", "1", "day"}}, {3, {"state_night", "2", "night", "day"}}};
    std::unique_ptr<TextureBox> box = Read(record);
    ASSERT_TRUE(box);

    uint32_t rows = 0, columns = 0;
    ASSERT_TRUE(box->GetSlicing(tavik::FACE_FRONT, rows, columns));
    EXPECT_EQ(3u, rows);
    EXPECT_EQ(3u, columns);
    // rows still holds 3 from the front face here, so the 0 below shows that the call succeeds and
    // overwrites it for a face without slices.
    ASSERT_TRUE(box->GetSlicing(tavik::FACE_LEFT, rows, columns));
    EXPECT_EQ(0u, rows); // a face the slicing does not name has no slices
    EXPECT_EQ(tavik::Node::LAYER_NODE_TEXTURE_BOX, box->GetLayerNodeType());
    EXPECT_EQ(2u, box->GetLayerIndex());

    // 10 slices, two tasks each, in one level of the cube's node.
    ASSERT_TRUE(box->GetNode());
    // Row 1, column 2 is the very slice the night lacks, so this one address serves the checks on
    // the day's picture, the applied material and the gap in state_night.
    const TextureBox::Slice* slice = box->GetSlice(tavik::FACE_FRONT, 1, 2);
    ASSERT_TRUE(slice && slice->m_MainTask && slice->m_SecondTask);
    // Both tasks of a slice draw the same primitive and sit next to each other in the level, the
    // main task first.
    EXPECT_EQ(slice->m_MainTask->GetPrimitive(), slice->m_SecondTask->GetPrimitive());
    EXPECT_TRUE(tavik::TextureBoxSliceExternalData::Of(slice->m_MainTask.Get()));
    EXPECT_EQ(slice->m_MainTaskIndex + 1, slice->m_SecondTaskIndex);

    // Pictures are named after component, face, row and column, stored
    // under rows and columns counted from 0.
    const auto& day = box->GetComponentTextures().at("day");
    EXPECT_EQ(10u, day.size());
    const auto found = day.find(TextureBox::SliceAddress{tavik::FACE_FRONT, 1, 2});
    ASSERT_NE(day.end(), found);
    EXPECT_STREQ("day_front_02_03", found->second->GetName());
    EXPECT_NE(day.end(), day.find(TextureBox::SliceAddress{tavik::FACE_BOTTOM, 0, 0}));
    EXPECT_TRUE(box->GetComponentsContainer()->FindResource("night.night_front_01_01"));
    EXPECT_TRUE(box->GetStatesContainer()->FindResource("state_night.front_01_01"));

    // The default state is applied at load: every slice shown with its
    // blender, its picture the slice's texture.
    EXPECT_STREQ("state_default", box->GetCurrentStateName());
    ASSERT_TRUE(slice->m_Material);
    EXPECT_TRUE(dynamic_cast<tavik::BlenderResource*>(slice->m_Material));
    // A state's material is named by face, row and column without the component, unlike the
    // textures, which carry the component in front.
    EXPECT_STREQ("front_02_03", slice->m_Material->GetName());
    EXPECT_TRUE(slice->m_MainTask->IsVisible());
    EXPECT_FALSE(slice->m_SecondTask->IsVisible());
    EXPECT_TRUE(box->GetTexture(TextureBox::TEXTURE_STATIC, tavik::FACE_FRONT, 1, 2));

    const auto& night = box->GetStates().at("state_night");
    // 9 front slices less the erased one. The bottom slice exists only in the day, so it is not
    // counted either.
    EXPECT_EQ(8u, night.size());
    EXPECT_EQ(night.end(), night.find(TextureBox::SliceAddress{tavik::FACE_FRONT, 1, 2}));

    std::list<std::string> names;
    box->EnumerateStates(names);
    EXPECT_EQ((std::list<std::string>{"state_default", "state_night"}), names);

    // The bundle is mounted only while the box loads.
    EXPECT_FALSE(oxa::FileManager::Instance().DirectoryExists("/bftex/day/"));
}

TEST_F(TextureBoxTest, SetStateSwapsMaterialsSliceBySliceAndSignalsAroundIt)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 3, 3);
    // The lamp has a picture for slice (0, 0) alone. The other eight slices are therefore not
    // mentioned by state_lamp, which is what separates the two modes of SetState below.
    Pictures(pictures, "lamp", "front", 1, 1);
    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(3, 3)}\n", pictures);
    record.components = {"day", "lamp"};
    record.states = {{3, {"state_default", "1", "day"}}, {3, {"state_lamp", "1", "lamp"}}};
    std::unique_ptr<TextureBox> box = Read(record);
    ASSERT_TRUE(box);
    // Set only after the box has applied its default state, so the change flag checked below comes
    // from SetState and not from loading.
    tavik::TextureBoxRenderer renderer;
    tavik::TextureBoxRenderer::Set(&renderer);

    std::vector<std::string> log;
    StateSlot before(log, "request:"), after(log, "applied:");
    box->m_SignalBeforeStateChange.Connect(before);
    box->m_SignalStateChanged.Connect(after);

    const TextureBox::Slice* lit = box->GetSlice(tavik::FACE_FRONT, 0, 0);
    const TextureBox::Slice* other = box->GetSlice(tavik::FACE_FRONT, 2, 2);
    ASSERT_TRUE(lit && other && lit->m_Material);
    // Kept before the change, because the slice's own pointer is replaced when the state is
    // applied.
    tavik::MaterialResource* dayMaterial = lit->m_Material;

    // Without hiding, slices the state does not mention keep their material.
    box->SetState("state_lamp", false);
    EXPECT_EQ((std::vector<std::string>{"request:state_lamp", "applied:state_lamp"}), log);
    EXPECT_NE(dayMaterial, lit->m_Material);
    EXPECT_TRUE(lit->m_MainTask->IsVisible());
    EXPECT_TRUE(other->m_MainTask->IsVisible());
    EXPECT_STREQ("state_lamp", box->GetCurrentStateName());
    EXPECT_TRUE(renderer.HasLayerStateChanged());

    // Hiding first leaves them hidden.
    box->SetState("state_lamp", true);
    EXPECT_TRUE(lit->m_MainTask->IsVisible());
    EXPECT_FALSE(other->m_MainTask->IsVisible());

    // An unknown state only asks.
    log.clear();
    box->SetState("state_none", false);
    // The request signal fires before the name is looked up successfully, so its listeners must
    // cope with names that are never applied.
    EXPECT_EQ((std::vector<std::string>{"request:state_none"}), log);
    EXPECT_STREQ("state_lamp", box->GetCurrentStateName());

    box->SetSliceVisibility(tavik::FACE_FRONT, 0, 0, false);
    EXPECT_FALSE(lit->m_MainTask->IsVisible());
    // Works on the whole face: it also shows slice (2, 2), which was hidden by the state change
    // and not by a call for that slice.
    box->SetFaceVisibility(tavik::FACE_FRONT, true);
    EXPECT_TRUE(other->m_MainTask->IsVisible());

    // The slots are locals declared after the box and so are destroyed before it; they leave its
    // signals while both still exist.
    box->m_SignalBeforeStateChange.Disconnect(before);
    box->m_SignalStateChanged.Disconnect(after);
}

TEST_F(TextureBoxTest, DynamicSlicesGetAnUpdatedTextureOfThePictureSize)
{
    std::vector<std::string> pictures;
    Pictures(pictures, "day", "front", 1, 1);
    BoxRecord record;
    record.bundle = Bundle("{cube_mapping front_slicing(1, 1)}\n", pictures);
    record.components = {"day"};
    record.states = {{3, {"state_default", "1", "day"}}};
    std::unique_ptr<TextureBox> box = Read(record);
    ASSERT_TRUE(box);

    // The update signal belongs to the dynamic texture: there is none until the slice is
    // allocated.
    EXPECT_FALSE(box->GetUpdateTextureSignal(tavik::FACE_FRONT, 0, 0));
    box->AllocDynamicSlice(tavik::FACE_FRONT, 0, 0);
    orvo::Texture* dynamic = box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0);
    ASSERT_TRUE(dynamic);
    uint16_t width = 0, height = 0, depth = 0;
    dynamic->GetTextureDimensions(width, height, depth);
    EXPECT_EQ(kSize, width);
    EXPECT_EQ(kSize, height);
    EXPECT_TRUE(box->GetUpdateTextureSignal(tavik::FACE_FRONT, 0, 0));
    // Puts the dynamic texture into the slice's current material, so a state must already have
    // given the slice one.
    box->SetTextureToMaterial(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0);
    EXPECT_EQ(dynamic, box->GetSlice(tavik::FACE_FRONT, 0, 0)->m_Material->GetTexture());
    box->FreeDynamicSlice(tavik::FACE_FRONT, 0, 0);
    EXPECT_FALSE(box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0));
    // Out of the slicing, nothing happens.
    box->AllocDynamicSlice(tavik::FACE_LEFT, 0, 0);
    EXPECT_FALSE(box->GetTexture(TextureBox::TEXTURE_STATIC, 9, 0, 0));
}

TEST_F(TextureBoxTest, BadInputIsSkippedWithAWarningAndLosesNothingElse)
{
    // Lives across both blocks and keeps what the first one recorded, so the second looks for
    // texts of its own, the picture names.
    tavik_test::WarningRecorder warnings;
    {
        // A bundle that cannot be opened: nothing mounted, nothing loaded,
        // and a name longer than any fixed field stays whole.
        BoxRecord record;
        record.bundle = m_Folder.Virtual(std::string(300, 'x') + ".big");
        record.components = {"day"};
        record.states = {{3, {"state_default", "1", "day"}}};
        std::unique_ptr<TextureBox> box = Read(record);
        ASSERT_TRUE(box);
        EXPECT_EQ(record.bundle, box->GetBundleName());
        EXPECT_TRUE(box->GetComponentTextures().empty());
        EXPECT_TRUE(warnings.Contains("cannot be opened"));
        oxa::RefPtr<oxa::FileManager::MountPoint> mount;
        // Not even the mount point may remain after a failed open.
        EXPECT_NE(oxa::FileManager::MountOk, oxa::FileManager::Instance().FindMount("/bftex/", mount));
    }
    {
        std::vector<std::string> pictures;
        Pictures(pictures, "day", "front", 1, 2);
        // Four names that fit no slice of a face cut into 1 row and 2 columns: row 3 is out of
        // range, the left face is not sliced, sky names no face, and 1x is not a row and column.
        for (const char* odd : {"day/front_03_01.png", "day/left_01_01.png", "day/sky.png", "day/front_1x.png"})
            pictures.emplace_back(odd);
        BoxRecord record;
        record.bundle = Bundle("{cube_mapping front_slicing(1, 2)}\n", pictures);
        record.components = {"day"};
        // d = 3 of c = 2 pictures would add a negative count: dropped.
        record.states = {{3, {"state_default", "1", "day"}},
                         {19, {"state_lm", "2", "3", "day", "day"}},
                         {19, {"state_ok", "2", "1", "day", "day"}}};
        std::unique_ptr<TextureBox> box = Read(record);
        ASSERT_TRUE(box);
        // Only the 1 x 2 regular pictures remain.
        EXPECT_EQ(2u, box->GetComponentTextures().at("day").size());
        EXPECT_TRUE(warnings.Contains("sky.png"));
        EXPECT_TRUE(warnings.Contains("front_03_01.png"));
        EXPECT_TRUE(warnings.Contains("left_01_01.png"));
        EXPECT_EQ(0u, box->GetStates().count("state_lm"));
        ASSERT_EQ(1u, box->GetStates().count("state_ok"));
        auto* lightmap =
            dynamic_cast<tavik::LightmapModAddResource*>(box->GetStates().at("state_ok").begin()->second);
        ASSERT_TRUE(lightmap);
        // With c = 2 and d = 1 one picture modulates; the other is not counted as an adding one.
        EXPECT_EQ(1u, lightmap->TextureModCount());
        EXPECT_EQ(0u, lightmap->TextureAddCount());
    }
}

} // namespace
} // namespace tavik_texturebox_test
