/*
 * Follows an actor's geometry from the model bundle on disk to the nodes that are drawn. Some
 * tests write bundles into a temporary folder and open them through the loader, alone or as part
 * of a whole model folder; others build the objects in memory and watch a render clone the
 * geometry, hang its node under a parent and feed bone matrices to the skinning. Bundles are
 * mounted at one fixed directory, so tests also check that it is free again after a load. Names
 * are matched across several orders and spellings, which the tests choose to differ on purpose.
 */
#include "../geometry/GeometryFixture.h"

#include "ActorTestSupport.h"
#include "TavikTestUtil.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmGeometricObject.h>
#include <ozm_tavik/VolmGeometricRender.h>
#include <ozm_tavik/VolmGeometryLoad.h>
#include <ozm_tavik/VolmModel.h>

#include <volm/AnimationDescriptor.h>
#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>
#include <volm/IdManager.h>
#include <volm/TrackLinear.h>
#include <volmactor/Actor.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModelDescriptor.h>
#include <volmactor/GraphicObject.h>

#include <orvo/SkinningParameters.h>
#include <ozm_base/BigFileBuilder.h>

#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/Matrix44.h>
#include <test_support/DebuggerCapture.h>
#include <test_support/FuzzSeed.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tavik_geometry_test {
namespace {

using tavik::VolmGeometricObject;
using tavik::VolmGeometricRender;
using tavik::VolmGeometryLoad;

using volmactortest::Translation;

// Adds the animation libraries to the geometry fixture, with helpers for skinned tasks and for
// bundles on disk.
class VolmGeometryTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base's set-up, so the base has to be called explicitly, and
        // first.
        GeometryFixture::SetUp();
        VOLM::Globals::Init();
        VOLMActor::ActorGlobals::Init();
    }

    // A task over a primitive skinned by bones of these names.
    oxa::RefPtr<orvo::RenderTask> SkinnedTask(std::initializer_list<const char*> bones)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
        // The bone count is narrowed to uint8_t, so a list may hold at most 255 names.
        oxa::RefPtr<orvo::SkinningParameters> skinning(
            orvo::SkinningParameters::Create(static_cast<uint8_t>(bones.size()), 1));
        // Bones are numbered in the order of the list: {"b", "a"} makes "b" bone 0 and "a" bone 1,
        // the numbers GetSkinningMatrix is later asked for.
        int16_t index = 0;
        for (const char* bone : bones)
            skinning->SetBoneName(index++, bone);
        primitive->SetSkinningParameters(skinning.Get());
        m_Effect = NoTextureEffect(nullptr);
        return oxa::RefPtr<orvo::RenderTask>(orvo::RenderTask::Create(primitive.Get(), m_Effect.Get(), nullptr));
    }

    // Writes "<folder><under><model>/<model>.ozmb", a model bundle holding
    // `node` as the hierarchy "notshared/<model>/hierarchy/<file>" (and the
    // hierarchies of the earlier calls for the model).
    static void ModelBundle(const oxa::test::TempFolder& folder, nevra::Node* node, const std::string& model,
                            const std::string& file, const std::string& under = "")
    {
        // Both loaders are initialised before ClassDescriptor::Find looks up the node's class by
        // its name.
        orvo_loader::Init();
        nevra_loader::Init();
        // Files are staged under "stage/" and packed from there, so that names inside the bundle
        // begin at "notshared/".
        const std::string hierarchy = "stage/notshared/" + model + "/hierarchy/";
        std::filesystem::create_directories(folder.Native(hierarchy));
        std::filesystem::create_directories(folder.Native(under + model));
        {
            // The braces end the archive before the stage folder is packed, so the packer reads a
            // finished file.
            oxa::FileArchive archive(13, folder.Virtual(hierarchy).c_str(), nullptr);
            archive.SetResourceName(orvo_loader::ToObject(node), file.c_str());
            archive.BeginSave();
            archive.Save(*oxa::ClassDescriptor::Find(node->GetClassName()), orvo_loader::ToObject(node));
            archive.EndSave();
        }
        // The stage folder is not cleared between calls. After the two calls for "hero" in the
        // folder test, the bundle holds both mesh_body and mesh_arm.
        ozm_base::BigFileBuilder::BuildFromDirectory(("volm_test_" + model).c_str(), folder.Native("stage/").c_str(),
                                                     true,
                                                     folder.Native(under + model + "/" + model + ".ozmb").c_str());
    }

    // Identifiers are taken from the filtered name, so the bone's name goes through the same
    // filter first; the raw spelling could give another identifier.
    static unsigned long IdOf(const char* bone)
    {
        oxa::BasicString filtered;
        VOLMActor::ActorGlobals::FilterName(bone, filtered);
        return VOLM::IdManager::GetIdFromString(filtered);
    }

    // Holds the effect of the latest SkinnedTask call; a second call replaces it.
    oxa::RefPtr<orvo::Effect> m_Effect;
};

TEST_F(VolmGeometryTest, OpensTheModelBundleAndLoadsObjectsInLowerCase)
{
    const oxa::test::TempFolder folder("volm-geometry");
    auto task = Task(NoTextureEffect("plain").Get(), {0xFF0000FF, 0x00FF00FF, 0x0000FFFF});
    // Three spellings are in play: the node is "Body", its file "body", and the request below
    // "BoDy".
    ModelBundle(folder, Node("Body", {task.Get()}), "actor", "body");

    VolmGeometryLoad load;
    // The path gives folder and file without the extension: "actor/actor" opens actor/actor.ozmb
    // under the folder, and the prefix follows from the model's name.
    ASSERT_TRUE(load.OpenFile("actor/actor", folder.Virtual().c_str()));
    EXPECT_EQ(load.GetBundlePath(), folder.Virtual("actor/actor.ozmb").c_str());
    EXPECT_EQ(load.GetArchivePrefix(), "notshared/actor/");
    EXPECT_EQ(VolmGeometryLoad::GetFileExt(), ".orvo");

    // The request is lowered to "body" to find the file, while the object's node is named as it
    // was asked for.
    oxa::RefPtr<VOLMActor::GeometricObject> object(load.GetObject("BoDy"));
    ASSERT_NE(object, nullptr);
    auto* geometric = static_cast<VolmGeometricObject*>(object.Get());
    EXPECT_EQ(geometric->GetNode()->GetName(), "BoDy") << "the object keeps its own case";
    EXPECT_NE(geometric->GetInstance(), nullptr);
    // The task was made without skinning, so there are no bones to list.
    EXPECT_TRUE(geometric->GetBoneNames().empty());
    {
        oxa::test::DebuggerCapture capture;
        // A missing object gives null and a message with its name; the bundle stays open for the
        // release below.
        EXPECT_EQ(load.GetObject("arm"), nullptr) << "missing from the bundle";
        EXPECT_TRUE(capture.Contains("arm"));
    }
    load.ReleaseFile();
    // The mounted path must be gone once the file is released.
    EXPECT_FALSE(oxa::FileManager::Instance().FileExists("/volm_geometry/notshared/actor/hierarchy/body.bin"));
}

// A context's model folder as the exporter leaves it: the model, its
// geometry bundle, a clip and an animation. Loading the folder gives each
// graphic object its geometry and gives the bundle back.
TEST_F(VolmGeometryTest, AModelFolderGivesEachGraphicObjectItsGeometry)
{
    const oxa::test::TempFolder folder("volm-model-folder");
    auto body = Task(NoTextureEffect("plain").Get());
    auto arm = Task(NoTextureEffect("plain").Get());
    // The extra "anim/" puts the bundle at anim/hero/hero.ozmb, beside the model file saved below.
    ModelBundle(folder, Node("Body", {body.Get()}), "hero", "mesh_body", "anim/");
    ModelBundle(folder, Node("Arm", {arm.Get()}), "hero", "mesh_arm", "anim/");
    // Saves one object under "anim/", creating its folders first. The archive adds ".bin" to the
    // entry, so "hero/hero.mac" becomes anim/hero/hero.mac.bin, the name used when the files are
    // read back for the seed.
    const auto save = [&](const std::string& entry, oxa::ClassDescriptor& descriptor, void* object) {
        std::filesystem::create_directories(std::filesystem::path(folder.Native("anim/" + entry)).parent_path());
        oxa::FileArchive archive(VOLM::Globals::ANIMATION_FILE_VERSION, folder.Virtual("anim/").c_str(), nullptr);
        archive.SetResourceName(object, entry.c_str());
        archive.BeginSave();
        archive.Save(descriptor, object);
        archive.EndSave();
    };
    VOLMActor::ActorModel figure;
    volmactortest::MakeFigure(figure);
    save("hero/hero.mac", *VOLMActor::ActorModelDescriptor::GetSingletonInstance(), &figure);
    oxa::RefPtr<VOLM::Animation> walking(new VOLM::Animation);
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("value");
    track->AddKey({0.0f, 0.0f});
    track->AddKey({1.0f, 2.0f});
    // AddTrack takes the track over; nothing here deletes it.
    walking->AddTrack(track);
    walking->SetDuration(1.0f);
    oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, walking.Get(), true));
    // The clip file is "wave" and the animation file "walk", so each name found after loading can
    // be traced to one kind of file.
    save("hero/anim/wave.mcl", VOLM::ClipDescriptor::Get(), clip.Get());
    save("hero/anim/walk.man", VOLM::AnimationDescriptor::Get(), walking.Get());

    tavik::Context context(folder.Virtual().c_str());
    tavik_test::Description listing("resource(volm_model, hero)\n");
    tavik::VolmModel model;
    model.SetName("hero");
    // The load reads the listing's entry and looks for the model's files in the context's "anim/"
    // folder.
    ASSERT_TRUE(model.Load(listing.Entry(), &context));
    const auto& graphics = model.GetActorModel()->GetGraphicObjectModels();
    // Settles the count first, as the loop below would pass over an empty list without checking
    // anything.
    ASSERT_EQ(graphics.size(), 2u);
    for (const auto& graphic : graphics) {
        auto* geometric = static_cast<VolmGeometricObject*>(graphic->GetGeometric());
        ASSERT_NE(geometric, nullptr) << graphic->GetName().c_str();
        // The node bears the graphic object's name and not the "Body" or "Arm" stored in the
        // bundle.
        EXPECT_STREQ(geometric->GetNode()->GetName().c_str(), graphic->GetName().c_str());
    }
    EXPECT_NE(model.GetVolmAnimation("walk"), nullptr);
    EXPECT_NE(model.GetHolder().FindResource("wave"), nullptr);
    // Unmounting must fail here, because the load has already given the mount back.
    EXPECT_NE(oxa::FileManager::Instance().Unmount(VolmGeometryLoad::ms_volmMountedDirectory),
              oxa::FileManager::MountOk);

    // The folder is the actor-model-folder fuzzer's seed: each file its
    // index there, its length and its bytes.
    std::string seed;
    // The numbers are places in the fuzzer's list and not in this one, which is why 3 is skipped.
    const std::pair<uint8_t, const char*> files[] = {
        {0, "anim/hero/hero.mac.bin"}, {1, "anim/hero/hero.ozmb"}, {2, "anim/hero/anim/wave.mcl.bin"},
        {4, "anim/hero/anim/walk.man.bin"}};
    for (const auto& [index, path] : files) {
        const std::string bytes = folder.ReadText(path);
        ASSERT_FALSE(bytes.empty()) << path;
        // The length is stored in two bytes, so a file of 65536 bytes or more could not be
        // described.
        ASSERT_LT(bytes.size(), 65536u) << path;
        seed += char(index);
        // The low byte goes first: a length of 300 is written as 0x2C, 0x01.
        seed += char(bytes.size() & 0xFF);
        seed += char(bytes.size() >> 8);
        seed += bytes;
    }
    oxa::test::KeepFuzzSeed("hero-folder", seed);
}

TEST_F(VolmGeometryTest, ABundleThatCannotBeOpenedIsReportedAndMountsNothing)
{
    const oxa::test::TempFolder folder("volm-geometry");
    oxa::test::DebuggerCapture capture;
    VolmGeometryLoad load;
    // A bare "ghost" stands for folder and file at once, as the reported ghost/ghost.ozmb shows.
    EXPECT_FALSE(load.OpenFile("ghost", folder.Virtual().c_str()));
    EXPECT_TRUE(capture.Contains("ghost/ghost.ozmb"));
    // Asking a loader whose file did not open gives null.
    EXPECT_EQ(load.GetObject("body"), nullptr);
    EXPECT_NE(oxa::FileManager::Instance().Unmount(VolmGeometryLoad::ms_volmMountedDirectory),
              oxa::FileManager::MountOk)
        << "nothing is mounted there";
}

// The actor's visibility is every channel's instance visibility, and its
// blend alpha every effect's of every channel's geometry.
TEST_F(VolmGeometryTest, AnActorsVisibilityAndAlphaReachTheGeometryOfItsChannels)
{
    auto task = Task(NoTextureEffect("plain").Get());
    oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
    volmactortest::MakeFigure(*figure, new VolmGeometricObject(Node("body", {task.Get()})));
    tavik::VolmModel model;
    model.SetName("figure");
    model.SetActorModel(figure.Get());
    {
        // The block ends the actor before the engine and the collision manager are destroyed
        // below.
        tavik::VolmActor actor;
        actor.SetName("hero");
        actor.SetModel(&model);
        ASSERT_TRUE(actor.CreateActor());
        actor.GetActor()->Draw(); // a channel's render makes its geometry as it is drawn
        std::vector<nevra::GeometricInstance*> shown;
        // Gathers the geometry of the channels that have some; a channel may have no render, or a
        // render without geometry. The assertion after the loop keeps the later checks from
        // passing on an empty list.
        for (unsigned long c = 0; c < actor.GetActor()->GetChannelCount(); ++c) {
            auto* render = static_cast<VolmGeometricRender*>(actor.GetActor()->GetGeometricRender(c));
            if (render && render->GetGeometry())
                shown.push_back(render->GetGeometry());
        }
        ASSERT_FALSE(shown.empty());
        // Called for each render task of an instance, it records the alpha of the task's effect.
        struct Alphas {
            std::vector<float> seen;
            void operator()(orvo::RenderTask* each)
            {
                // Starts outside the values the test sets, so an effect that yields no alpha fails
                // the comparison instead of matching by chance.
                float alpha = -1.0f;
                tavik::GetEffectAlpha(each->GetEffect(), alpha);
                seen.push_back(alpha);
            }
        };
        for (const bool visible : {false, true}) {
            actor.Visible(visible);
            for (nevra::GeometricInstance* instance : shown)
                EXPECT_EQ(instance->GetIsVisible(), visible);
            // Each pass has its own alpha, so a value left from the pass before would fail; the
            // hidden pass shows that alpha reaches geometry that is not visible.
            const float alpha = visible ? 0.75f : 0.25f;
            actor.SetBlendAlpha(alpha);
            for (nevra::GeometricInstance* instance : shown) {
                Alphas alphas;
                instance->ForEachRenderTask(alphas);
                ASSERT_FALSE(alphas.seen.empty());
                for (const float seen : alphas.seen)
                    EXPECT_FLOAT_EQ(seen, alpha);
            }
        }
    }
    // This fixture has no TearDown of its own, so the test that makes an actor also removes the
    // singletons, after the actor is gone.
    tavik::CCollisionManager::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
}

TEST_F(VolmGeometryTest, BoneNamesAreSortedOnceWithTheirIdentifiers)
{
    // "arm" occurs in both tasks, so four names come down to three, in alphabetical order and not
    // in that of the tasks.
    auto first = SkinnedTask({"spine", "arm"});
    auto second = SkinnedTask({"arm", "head"});
    oxa::RefPtr<VolmGeometricObject> object(new VolmGeometricObject(Node("body", {first.Get(), second.Get()})));
    ASSERT_EQ(object->GetBoneNames().size(), 3u);
    const char* expected[] = {"arm", "head", "spine"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(object->GetBoneNames()[i], expected[i]);
        // The identifiers run parallel to the names: entry i of one belongs to entry i of the
        // other.
        EXPECT_EQ(object->GetBoneIds()[i], IdOf(expected[i]));
    }
}

TEST_F(VolmGeometryTest, ARenderShowsSolidPosesAndHides)
{
    auto task = Task(NoTextureEffect("plain").Get());
    nevra::Node* source = Node("Hand", {task.Get()});
    VOLMActor::GraphicObject graphic("Hand");
    graphic.SetGeometric(new VolmGeometricObject(source));
    oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());

    tavik::VolmGeometricRenderCreator creator(parent.Get());
    std::unique_ptr<VOLMActor::GeometricRender> made(creator.CreateGeometricRender(&graphic));
    auto& render = static_cast<VolmGeometricRender&>(*made);
    // Making the render attaches nothing to the parent; that waits for the first update.
    EXPECT_FALSE(render.IsShown());
    EXPECT_EQ(parent->GetChildrenCount(), 0u);

    // The first update makes the clone and its node, clears the changed flag and hangs the node
    // under the parent.
    render.UpdateSolidObject();
    EXPECT_FALSE(render.HasChanged());
    ASSERT_EQ(parent->GetChildrenCount(), 1u);
    EXPECT_EQ(parent->GetChild(0), render.GetNode());
    EXPECT_EQ(render.GetNode()->GetName(), "Hand");
    ASSERT_NE(render.GetGeometry(), nullptr);
    // The loaded object is left as it was, so several renders can show it independently.
    EXPECT_NE(render.GetGeometry(), InstanceOf(source)) << "a clone is shown";
    EXPECT_EQ(render.GetNode()->GetObject(), render.GetGeometry());

    render.Hide();
    EXPECT_EQ(parent->GetChildrenCount(), 0u);
    const oxa::Matrix44 world = Translation(1, 2, 3);
    render.DrawSolid(&world);
    ASSERT_EQ(parent->GetChildrenCount(), 1u) << "drawing shows it again";
    // Element 7 is the y translation, 2 in Translation(1, 2, 3).
    EXPECT_EQ(render.GetNode()->GetLocalMatrix()->m[7], 2.0f);
    // Both settings are given twice, since a repeated call must change nothing: hiding again finds
    // no child to remove, and showing again must not add a second.
    render.SetVisibility(false);
    render.SetVisibility(false);
    EXPECT_EQ(parent->GetChildrenCount(), 0u);
    render.SetVisibility(true);
    render.SetVisibility(true);
    EXPECT_EQ(parent->GetChildrenCount(), 1u) << "attached once";
    // The parent outlives the render here, so the child it loses must have been taken off by the
    // render's destruction.
    made.reset();
    EXPECT_EQ(parent->GetChildrenCount(), 0u) << "a destroyed render leaves its parent";
}

TEST_F(VolmGeometryTest, BoneNodesDriveTheSkinningMatrices)
{
    // Three orders meet in this test: the task numbers its bones (b, a), the object sorts them to
    // (a, b), and the channel asks in an order of its own. Matrices must reach the right bone by
    // identifier and not by position.
    auto task = SkinnedTask({"b", "a"});
    VOLMActor::GraphicObject graphic("Body");
    graphic.SetGeometric(new VolmGeometricObject(Node("body", {task.Get()})));
    oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
    VolmGeometricRender render(&graphic, parent.Get());

    // The object's bones are (a, b); the channel asks for (b, a, unknown).
    std::vector<unsigned long> ids = {IdOf("b"), IdOf("a"), IdOf("nobody")};
    // The array is rewritten in place: identifiers go in, bone node indices come out. "b" becomes
    // 0 and "a" becomes 1 in the order asked for, and "nobody" becomes kNoBoneNode without taking
    // a node.
    render.UpdateDeformableObject(ids.data(), 3);
    ASSERT_EQ(render.GetBoneNodeCount(), 2u);
    EXPECT_EQ(ids[0], 0u);
    EXPECT_EQ(ids[1], 1u);
    EXPECT_EQ(ids[2], VolmGeometricRender::kNoBoneNode) << "an unknown bone is skipped";
    EXPECT_EQ(render.GetNode()->GetChildrenCount(), 2u);

    const oxa::Matrix44 forB = Translation(5, 0, 0);
    const oxa::Matrix44 forA = Translation(0, 7, 0);
    const oxa::Matrix44 stray = Translation(9, 9, 9);
    const oxa::Matrix44* matrices[] = {&forB, &forA, &stray};
    // Matrix i belongs to ids[i], which by now holds a node index. The third entry has no node, so
    // its stray matrix must be passed over.
    render.DrawDeformable(nullptr, matrices, ids.data(), 3);
    // Refreshed from the top down, parent, render node, then bones, because each global matrix
    // builds on the one above it.
    parent->RefreshMatrix();
    render.GetNode()->RefreshMatrix();
    for (size_t i = 0; i < render.GetBoneNodeCount(); ++i)
        render.GetBoneNode(i)->RefreshMatrix();
    // The render's own tasks are skinned, not those of the loaded object.
    orvo::RenderTask* shown = render.GetGeometry()->GetLOD(0)->GetRenderTask(0);
    oxa::Matrix44 skin;
    // Bone 0 of the task must have the matrix given for "b", moved by 5 in x; bone 1 has the one
    // for "a", moved by 7 in y.
    shown->GetSkinningMatrix(0, skin); // bone "b" of the task
    EXPECT_EQ(skin.m[3], 5.0f);
    shown->GetSkinningMatrix(1, skin); // bone "a"
    EXPECT_EQ(skin.m[7], 7.0f);

    // Rebinding replaces the bone nodes.
    std::vector<unsigned long> again = {IdOf("a")};
    render.UpdateDeformableObject(again.data(), 1);
    // One node is left and not three: the two earlier ones are gone from the render's node as
    // well.
    EXPECT_EQ(render.GetBoneNodeCount(), 1u);
    EXPECT_EQ(render.GetNode()->GetChildrenCount(), 1u);
    EXPECT_EQ(again[0], 0u);
}

} // namespace
} // namespace tavik_geometry_test
