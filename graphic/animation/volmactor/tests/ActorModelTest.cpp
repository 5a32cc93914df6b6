/*
 * Fills in the records that describe an actor and reads them straight back, so what is checked is
 * stored data and the elements built from it, not playback. The model classes are driven first
 * through their setters, then through the looser Info structs, whose BuildModel turns them into
 * models. The last test puts channels into a whole ActorModel, lets it derive their graphic
 * objects, and empties it again. Apart from one constant and one small helper the tests share
 * nothing, so each sets up its own objects.
 */
#include <volmactor/ActorInfo.h>
#include <volmactor/ActorModel.h>

#include <base/ResourceManager.h>

#include "TestObject.h"
#include "VolmTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scalar part comes last, so this is the rotation that turns nothing.
const oxa::Quaternion kIdentityRotation(0.0f, 0.0f, 0.0f, 1.0f);

// Copies the list into a standard vector, so that EXPECT_EQ can compare it with a braced list and
// print both sides when they differ.
std::vector<unsigned short> Indices(const oxa::Vector<unsigned short>& list)
{
    return std::vector<unsigned short>(list.begin(), list.end());
}

TEST(ActorModelRecords, FreshRecordsHoldAConstantRestPose)
{
    VOLMActor::BoneModel bone;
    // -1 stands for "no father", so a fresh bone is a root until an index is set. The index is
    // therefore signed, unlike the lists of bones in a channel.
    EXPECT_EQ(bone.GetFatherIndex(), -1);
    EXPECT_EQ(bone.GetPositionType(), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(bone.GetRotationType(), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_FALSE(bone.IsAnimScale());
    volmtest::ExpectVec3Near(bone.GetPosition(), oxa::Vector3(0.0f, 0.0f, 0.0f));
    // Rest scale is one on each axis; a zero here would collapse whatever is drawn by the bone.
    volmtest::ExpectVec3Near(bone.GetScale().value, oxa::Vector3(1.0f, 1.0f, 1.0f));
}

TEST(ActorModelRecords, SettersInstallEachKind)
{
    VOLMActor::BoneModel bone;
    bone.SetName("Spine_L_Hand");
    bone.SetFatherIndex(3);
    EXPECT_EQ(bone.GetName(), "Spine_L_Hand");
    EXPECT_EQ(bone.GetFatherIndex(), 3);

    // The setters run one after another on the same bone. Each must replace the kind and the value
    // left by the one before, so a stale field shows up in the next expectation.
    bone.SetAnimPosition(oxa::Vector3(1.0f, 2.0f, 3.0f), "rec Pos");
    EXPECT_EQ(bone.GetPositionType(), VOLMActor::TEMODEL_ANIMATED);
    volmtest::ExpectVec3Near(bone.GetPosition(), oxa::Vector3(1.0f, 2.0f, 3.0f));
    // The three flags say, for x, y and z in turn, whether the axis is animated. With true, false,
    // true, axis 1 reads back as constant and axis 2 as animated, while the value still holds all
    // three coordinates.
    bone.SetLocalXYZPosition(oxa::Vector3(4.0f, 5.0f, 6.0f), "rec Hip", true, false, true);
    EXPECT_EQ(bone.GetPositionType(), VOLMActor::TEMODEL_LOCAL_XYZ);
    EXPECT_EQ(bone.GetLocalPositionType(1), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(bone.GetLocalPositionType(2), VOLMActor::TEMODEL_ANIMATED);
    volmtest::ExpectVec3Near(bone.GetPosition(), oxa::Vector3(4.0f, 5.0f, 6.0f));
    bone.SetConstPosition(oxa::Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(bone.GetPositionType(), VOLMActor::TEMODEL_CONSTANT);

    // The same turn is given twice, here as a quaternion of 0.7 radians about y and further down
    // as the angles (0, 0.7, 0). With a single angle that is not zero the order of the axes cannot
    // matter, so both must read back as q.
    const oxa::Quaternion q = volmtest::AxisAngle(oxa::Vector3(0.0f, 1.0f, 0.0f), 0.7f);
    bone.SetAnimRotation(q, "rec Rot");
    EXPECT_EQ(bone.GetRotationType(), VOLMActor::TEMODEL_ANIMATED);
    oxa::Quaternion back;
    bone.GetRotation(back);
    volmtest::ExpectQuatNear(back, q);
    bone.SetLocalXYZRotation(oxa::Vector3(0.0f, 0.7f, 0.0f), "rec Euler", false, true, false);
    EXPECT_EQ(bone.GetRotationType(), VOLMActor::TEMODEL_LOCAL_XYZ);
    EXPECT_EQ(bone.GetLocalRotationType(0), VOLMActor::TEMODEL_CONSTANT);
    bone.GetRotation(back);
    volmtest::ExpectQuatNear(back, q);
    bone.SetConstRotation(kIdentityRotation);
    EXPECT_EQ(bone.GetRotationType(), VOLMActor::TEMODEL_CONSTANT);

    bone.SetAnimScale(oxa::Vector3(2.0f, 2.0f, 2.0f), "rec SclV", q, "rec SclR");
    EXPECT_TRUE(bone.IsAnimScale());
    volmtest::ExpectVec3Near(bone.GetScale().value, oxa::Vector3(2.0f, 2.0f, 2.0f));
    volmtest::ExpectQuatNear(bone.GetScale().orientation, q);
    bone.SetConstScale(oxa::Vector3(3.0f, 1.0f, 1.0f), kIdentityRotation);
    EXPECT_FALSE(bone.IsAnimScale());

    VOLMActor::EventEmitterModel emitter;
    emitter.SetBox(oxa::Box(oxa::Vector3(-1.0f, -1.0f, -1.0f), oxa::Vector3(1.0f, 2.0f, 3.0f)));
    emitter.AddTrack("a");
    emitter.AddTrack("b");
    EXPECT_EQ(emitter.GetTracks().size(), 2u);
    // Tracks keep the order in which they were added.
    EXPECT_EQ(emitter.GetTracks()[1], "b");
    EXPECT_EQ(emitter.GetBox().Max().z, 3.0f);
    VOLMActor::BaseTrackContainerModel state;
    state.AddTrack("walk");
    EXPECT_EQ(state.GetTracks()[0], "walk");
}

TEST(ActorModelRecords, ChannelsBecomeDeformableAndMultipleByCount)
{
    VOLMActor::ChannelModel channel;
    // One bone moves a channel rigidly; the second one makes it deformable without a flag being
    // set.
    channel.AddBone(0);
    EXPECT_FALSE(channel.IsDeformable());
    channel.AddBone(4);
    EXPECT_TRUE(channel.IsDeformable());
    EXPECT_EQ(Indices(channel.GetBones()), (std::vector<unsigned short>{0, 4}));
    // Only the number of entries counts, not what they refer to: the invalid index is the first
    // entry, and index 2 then makes two.
    channel.AddGraphicObject(VOLMActor::ChannelModel::INVALID_INDEX);
    EXPECT_FALSE(channel.HasMultipleMeshes());
    channel.AddGraphicObject(2);
    EXPECT_TRUE(channel.HasMultipleMeshes());
}

TEST(ActorModelRecords, VisibilityIsRegisteredOnlyWhenAnimated)
{
    volmtest::TestObject ti(3);
    VOLMActor::ChannelModel channel;
    channel.SetName("rec_Body");
    // A channel whose visibility is not animated still gets an element, so callers can read it the
    // same way. It has no name and is not entered in the object, so the object's range stays
    // empty.
    auto still = channel.BuildVisibiltyTE(ti);
    EXPECT_EQ(still->GetValue(), 1);
    EXPECT_TRUE(still->GetName().empty());
    EXPECT_EQ(ti.TEBegin(), ti.TEEnd());

    channel.SetVisibilityAnimated(true);
    auto animated = channel.BuildVisibiltyTE(ti);
    // The name drops its prefix up to the underscore and gains "_vis": "rec_Body" becomes
    // "Body_vis". Tracks have to use this form to reach the element.
    EXPECT_EQ(animated->GetName(), "Body_vis");
    EXPECT_EQ(animated->GetValue(), 1);
    // One value per layer, taken from the 3 that the object was made with.
    EXPECT_EQ(animated->GetNumberOfLayerValues(), 3u);
    EXPECT_EQ(ti.GetElement(static_cast<uint16_t>(animated->GetId())), animated.get());
}

TEST(ActorModelRecords, GraphicObjectModelsHoldGeometryByCount)
{
    oxa::RefPtr<VOLMActor::GeometricObject> geometry(new VOLMActor::GeometricObject);
    {
        VOLMActor::GraphicObjectModel model;
        model.SetGeometric(geometry.Get());
        // Setting the same geometry again must not count it twice: one reference is held by the
        // test and one by the model, which makes 2. Leaving the scope destroys the model and
        // brings the count back to 1.
        model.SetGeometric(geometry.Get());
        EXPECT_EQ(geometry->GetRefCount(), 2);
        EXPECT_EQ(model.GetGeometric(), geometry.Get());
    }
    EXPECT_EQ(geometry->GetRefCount(), 1);
}

TEST(ActorInfo, RecordsConvertToAnimatedModels)
{
    VOLMActor::BoneInfo bone;
    bone.name = "Root_Hip";
    bone.positionName = "info Pos";
    bone.fatherIndex = 2;
    bone.defaultPosition = oxa::Vector3(1.0f, 0.0f, 0.0f);
    auto boneModel = bone.BuildModel();
    EXPECT_EQ(boneModel->GetName(), "Root_Hip");
    EXPECT_EQ(boneModel->GetFatherIndex(), 2);
    EXPECT_EQ(boneModel->GetPositionType(), VOLMActor::TEMODEL_ANIMATED);
    EXPECT_EQ(boneModel->GetRotationType(), VOLMActor::TEMODEL_ANIMATED) << "even under an empty track name";
    EXPECT_FALSE(boneModel->IsAnimScale());
    // BuildModel makes a new model on each call, so the record can be changed and converted again.
    bone.useScale = true;
    EXPECT_TRUE(bone.BuildModel()->IsAnimScale());

    VOLMActor::EventEmitterInfo event;
    event.name = "Step";
    event.boxMax = oxa::Vector3(1.0f, 1.0f, 1.0f);
    event.tracks.push_back("e1");
    event.tracks.push_back("e2");
    auto eventModel = event.BuildModel();
    EXPECT_EQ(eventModel->GetTracks().size(), 2u);
    EXPECT_EQ(eventModel->GetBox().Max().x, 1.0f);
    EXPECT_EQ(eventModel->GetRotationType(), VOLMActor::TEMODEL_ANIMATED);

    VOLMActor::SoundEmitterInfo sound;
    sound.tracks.push_back("s");
    auto soundModel = sound.BuildModel();
    EXPECT_EQ(soundModel->GetPositionType(), VOLMActor::TEMODEL_ANIMATED);
    EXPECT_EQ(soundModel->GetTracks()[0], "s");

    VOLMActor::ChannelInfo rigid;
    rigid.deformable = false;
    rigid.bones.push_back(1);
    auto rigidModel = rigid.BuildModel();
    EXPECT_FALSE(rigidModel->IsDeformable());
    EXPECT_TRUE(rigidModel->IsVisibilityAnimated());

    // The flag says rigid but there are two bones, and the number of bones wins. The record above,
    // with the same flag and one bone, stays rigid.
    VOLMActor::ChannelInfo skinned;
    skinned.deformable = false;
    skinned.bones.push_back(1);
    skinned.bones.push_back(2);
    skinned.graphicObjects.push_back(0);
    skinned.graphicObjects.push_back(1);
    auto skinnedModel = skinned.BuildModel();
    EXPECT_TRUE(skinnedModel->IsDeformable()) << "two bones";
    EXPECT_TRUE(skinnedModel->HasMultipleMeshes());

    VOLMActor::GraphicObjectInfo graphic;
    graphic.name = "Body";
    EXPECT_EQ(graphic.BuildModel()->GetName(), "Body");
}

TEST(ActorModel, OldChannelsReferToGraphicObjectsOfTheirName)
{
    VOLMActor::ActorModel model;
    EXPECT_EQ(model.GetVersion(), 18u);
    EXPECT_EQ(oxa::ResourceManager::GetResource(oxa::ResourceManager::GetResourceIndex(&model)), &model);
    for (const char* name : {"Body", "Head", "Body"}) {
        auto channel = std::make_unique<VOLMActor::ChannelModel>();
        channel->SetName(name);
        model.GetChannelModels().push_back(std::move(channel));
    }
    // Makes one graphic object for each distinct name, in order of first appearance. Body, Head,
    // Body gives two objects, and the channels refer to 0, 1 and 0.
    model.TranslateFromFormat5();
    const auto& graphics = model.GetGraphicObjectModels();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0]->GetName(), "Body");
    EXPECT_EQ(graphics[1]->GetName(), "Head");
    const auto& channels = model.GetChannelModels();
    EXPECT_EQ(Indices(channels[0]->GetGraphicObjects()), std::vector<unsigned short>{0});
    EXPECT_EQ(Indices(channels[1]->GetGraphicObjects()), std::vector<unsigned short>{1});
    EXPECT_EQ(Indices(channels[2]->GetGraphicObjects()), std::vector<unsigned short>{0}) << "shared";

    // The translation works on channels and graphic objects, so a bone is added by hand; without
    // it the check on the bones would pass even if Clear left them alone.
    model.GetBoneModels().push_back(std::make_unique<VOLMActor::BoneModel>());
    model.Clear();
    EXPECT_TRUE(model.GetBoneModels().empty());
    EXPECT_TRUE(model.GetChannelModels().empty());
    EXPECT_TRUE(model.GetGraphicObjectModels().empty());
}

} // namespace
