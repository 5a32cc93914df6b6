/*
 * Builds channels over a few bones and graphic objects and checks which calls they make on their
 * renderer. The fixture owns the bones, the graphic objects and one log, into which its creator
 * and the renderers write. A test makes a channel, changes a selector, a visibility, a bone or a
 * geometry, draws, and compares the log. Taking the log empties it, so an expectation covers just
 * the calls since the last take.
 */
#include "ActorTestSupport.h"
#include "RecordingHost.h"
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volmactor/Bone.h>
#include <volmactor/Channel.h>
#include <volmactor/GraphicObject.h>

#include <volm/IdManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using volmactortest::ExpectMatrixNear;
using volmactortest::Log;
using volmactortest::NamedGeometry;
using volmactortest::RecordingCreator;
using volmactortest::RecordingRender;
using volmactortest::S;
using volmactortest::Translation;

// Fills a place among a channel's graphic references without naming an object; selecting that
// place shows nothing.
constexpr unsigned short kNone = VOLMActor::ChannelModel::INVALID_INDEX;

// Three bones placed apart and six graphic objects "g0" to "g5", as an actor
// would hand them to its channels.
class ChannelTest : public volmtest::VolmTest {
protected:
    // Bone i stands at x = i + 1, so a matrix seen by the renderer tells which bone it came from:
    // x = 2 means bone 1.
    ChannelTest()
    {
        for (int i = 0; i < 3; ++i) {
            VOLMActor::BoneModel model;
            model.SetName(S("Body_b" + std::to_string(i)));
            bones.push_back(std::make_unique<VOLMActor::Bone>(model, object));
            bones.back()->SetGlobalMatrix(Translation(static_cast<float>(i + 1), 0, 0));
            bonePointers.push_back(bones.back().get());
        }
        for (int i = 0; i < 6; ++i) {
            graphics.push_back(std::make_unique<VOLMActor::GraphicObject>(S("g" + std::to_string(i))));
            graphicPointers.push_back(graphics.back().get());
        }
    }

    // The references are positions in the fixture's tables: {1}, {4} means bone 1 and g4. The
    // model ends with this call, so the channel has to work without it afterwards.
    std::unique_ptr<VOLMActor::Channel> Make(const std::string& name, std::initializer_list<unsigned short> boneRefs,
                                  std::initializer_list<unsigned short> graphicRefs, bool visibilityAnimated = false)
    {
        VOLMActor::ChannelModel model;
        model.SetName(S(name));
        for (unsigned short b : boneRefs)
            model.AddBone(b);
        for (unsigned short g : graphicRefs)
            model.AddGraphicObject(g);
        model.SetVisibilityAnimated(visibilityAnimated);
        return std::make_unique<VOLMActor::Channel>(model, static_cast<unsigned long>(bonePointers.size()), bonePointers.data(),
                                         static_cast<unsigned long>(graphicPointers.size()), graphicPointers.data(),
                                         &creator, &object);
    }
    RecordingRender& Render(const VOLMActor::Channel& channel) { return static_cast<RecordingRender&>(*channel.GetRenderer()); }
    // Swaps the entries out rather than replacing the log itself, as the creator and its renderers
    // keep a reference to it.
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }

    volmtest::TestObject object{4};
    std::vector<std::unique_ptr<VOLMActor::Bone>> bones;
    std::vector<VOLMActor::Bone*> bonePointers;
    std::vector<std::unique_ptr<VOLMActor::GraphicObject>> graphics;
    std::vector<VOLMActor::GraphicObject*> graphicPointers;
    Log log;
    RecordingCreator creator{log};
};

TEST_F(ChannelTest, OneGraphicObjectNeedsNoSelector)
{
    auto channel = Make("Body_Head", {1}, {4});
    // The leading "Body_" is dropped, and the name of the visibility is formed from the rest,
    // "Head_vis".
    EXPECT_EQ(channel->GetName(), "Head");
    EXPECT_EQ(channel->GetMeshSelector(), nullptr);
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(VOLM::IdManager::GetIdFromString("Head_vis"))), nullptr)
        << "a visibility that is not animated is not registered";
    // Construction already updates the renderer, which clears its changed state, so neither draw
    // below updates again.
    EXPECT_EQ(Take(), (Log{"create r0 for g4", "r0: update solid"}));

    channel->Draw();
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"r0: solid g4", "r0: solid g4"}));
    // Drawn by its first bone.
    ExpectMatrixNear(Render(*channel).lastWorld, Translation(2, 0, 0));
    EXPECT_TRUE(channel->UsesBone(bones[1].get()));
    EXPECT_FALSE(channel->UsesBone(bones[0].get()));
}

TEST_F(ChannelTest, SelectorStartsAtTheFirstReferenceAndSwitchesTheRenderer)
{
    auto channel = Make("Face", {0}, {kNone, 3, 5});
    ASSERT_NE(channel->GetMeshSelector(), nullptr);
    // Place 0 is empty, so the selector starts at 1, the first place that refers to an object,
    // here g3.
    EXPECT_EQ(channel->GetMeshSelector()->GetValue(), 1u);
    EXPECT_EQ(channel->GetMeshSelector()->GetName(), "Face_mesh");
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(channel->GetMeshSelector()->GetId())),
              channel->GetMeshSelector());
    EXPECT_EQ(Take(), (Log{"create r0 for g3", "r0: update solid"}));

    struct Case {
        uint16_t selected;
        const char* shown;
    };
    // The value is a place in {none, 3, 5}: 2 gives g5, 0 gives nothing, and 3 and 400 lie past
    // the end and give nothing either. Case 1 after 0 shows that an empty choice can be left
    // again.
    for (const Case& c : {Case{2, "g5"}, Case{0, "-"}, Case{1, "g3"}, Case{3, "-"}, Case{400, "-"}}) {
        SCOPED_TRACE(c.selected);
        channel->GetMeshSelector()->SetValue(c.selected);
        channel->Draw();
        EXPECT_EQ(Render(*channel).Shown(), c.shown);
    }
}

TEST_F(ChannelTest, ShownOnlyAtVisibilityOne)
{
    auto channel = Make("Body_Cape", {0}, {0}, true);
    EXPECT_EQ(channel->GetVisibility().GetName(), "Cape_vis");
    EXPECT_EQ(object.GetElement(static_cast<uint16_t>(channel->GetVisibility().GetId())), &channel->GetVisibility());
    Take();
    struct Case {
        uint16_t visibility;
        const char* call;
    };
    // Anything but 1 hides, 2 included, so the value is not a plain true or false. A hidden
    // channel tells its renderer to hide in place of drawing.
    for (const Case& c : {Case{0, "r0: hide"}, Case{2, "r0: hide"}, Case{1, "r0: solid g0"}}) {
        channel->GetVisibility().SetValue(c.visibility);
        channel->Draw();
        EXPECT_EQ(Take(), Log{c.call}) << c.visibility;
    }
    channel->Hide();
    EXPECT_EQ(Take(), Log{"r0: hide"});
}

TEST_F(ChannelTest, UpdatedWhileTheRendererReportsAChange)
{
    // A renderer that never rebuilds is asked to before every draw.
    creator.rebuilds = false;
    auto lazy = Make("Lazy", {0}, {0});
    lazy->Draw();
    lazy->Draw();
    EXPECT_EQ(Take(), (Log{"create r0 for g0", "r0: update solid", "r0: update solid", "r0: solid g0",
                           "r0: update solid", "r0: solid g0"}));

    creator.rebuilds = true;
    auto channel = Make("Body", {0}, {1, 2});
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"create r1 for g1", "r1: update solid", "r1: solid g1"}));
    // New geometry in the shown object, then another object with the same
    // (no) geometry as the one shown, then one with other geometry.
    oxa::RefPtr<VOLMActor::GeometricObject> geometry(new NamedGeometry("mesh"));
    graphics[1]->SetGeometric(geometry.Get());
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"r1: update solid", "r1: solid g1"}));
    // Clearing the flag by hand leaves the comparison of geometries as the one possible cause of
    // an update: g1 and g2 both have none, so the switch brings no update.
    graphics[1]->SetGeometric(nullptr);
    graphics[1]->ResetChanged();
    channel->GetMeshSelector()->SetValue(1);
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"r1: solid g2"})) << "no geometry either way";
    // g1 now has geometry but no changed flag; the update comes from switching to it from g2,
    // which has none.
    graphics[1]->SetGeometric(geometry.Get());
    graphics[1]->ResetChanged();
    channel->GetMeshSelector()->SetValue(0);
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"r1: update solid", "r1: solid g1"}));
}

TEST_F(ChannelTest, SkinnedDrawsByEveryBoneWithItsId)
{
    auto channel = Make("Skin", {2, 0}, {0});
    ASSERT_TRUE(channel->IsDeformable());
    // Ids follow the order of the channel's references, 2 then 0, not the order of the bones.
    const std::vector<unsigned long> ids{bones[2]->GetId(), bones[0]->GetId()};
    EXPECT_EQ(Take(), (Log{"create r0 for g0", "r0: update skinned 2"}));
    EXPECT_EQ(Render(*channel).lastIds, ids);

    // Moved after the channel was made, to show that a draw reads the bones' current matrices.
    bones[2]->SetGlobalMatrix(Translation(0, 0, 9));
    channel->Draw();
    EXPECT_EQ(Take(), (Log{"r0: skinned g0 2"}));
    const RecordingRender& render = Render(*channel);
    ASSERT_EQ(render.lastMatrices.size(), 2u);
    ExpectMatrixNear(render.lastMatrices[0], Translation(0, 0, 9));
    ExpectMatrixNear(render.lastMatrices[1], Translation(1, 0, 0));
    EXPECT_TRUE(render.firstIsBone0);
    EXPECT_EQ(render.lastIds, ids);
}

// Without a bone there is no matrix to draw by, so the renderer is not called at all, not even to
// hide.
TEST_F(ChannelTest, RigidChannelWithoutBonesDrawsNothing)
{
    auto channel = Make("Empty", {}, {0});
    Take();
    channel->Draw();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ChannelTest, LockingFreezesVisibilityAndMesh)
{
    // Two graphic references are needed here: with one, GetMeshSelector returns null.
    auto channel = Make("Body", {0}, {0, 1}, true);
    channel->SetLocked(true);
    EXPECT_FALSE(channel->GetVisibility().IsAnimEnable());
    EXPECT_FALSE(channel->GetMeshSelector()->IsAnimEnable());
    channel->SetLocked(false);
    EXPECT_TRUE(channel->GetVisibility().IsAnimEnable());
    EXPECT_TRUE(channel->GetMeshSelector()->IsAnimEnable());
}

} // namespace
