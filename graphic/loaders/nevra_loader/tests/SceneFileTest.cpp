/*
 * Checks that scene objects survive being written and read back, through real files, through
 * memory in both byte orders, and from bodies assembled by hand. The fixture starts the scene
 * modules and builds one reference scene whose nodes and tasks carry distinct numbers, so a lost
 * or reordered object shows up as a wrong number. ExpectScene compares a loaded tree with that
 * scene. The tests then vary the version, leave references unset or corrupt the data, to pin down
 * the stored layout and the errors.
 */
#include "InlineBytes.h"
#include "LoaderFixture.h"

#include <nevra_loader/Module.h>
#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/RenderTaskHelpers.h>

#include <nevra/CameraOrthogonal.h>
#include <nevra/CameraPerspective.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Light.h>
#include <nevra/Module.h>
#include <nevra/Node.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/InterleavedPrimitive.h>
#include <orvo/RenderTask.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>

#include <cstring>

namespace nevra_loader_test {
namespace {

using orvo_loader_test::AppendInline;
using orvo_loader_test::ByteBuilder;
using orvo_loader_test::Bytes;
using orvo_loader_test::Text;

// Starts the scene library and its loader on top of the base fixture and puts their counts back
// afterwards.
class SceneFileTest : public orvo_loader_test::LoaderFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown. Each count is noted before its
        // Init, so that TearDown can restore the value from before the test.
        LoaderFixture::SetUp();
        m_nevraCount = nevra::GetInitCount();
        nevra::Init();
        m_sceneLoaderCount = nevra_loader::GetInitCount();
        nevra_loader::Init();
    }
    void TearDown() override
    {
        // The counts are set back rather than lowered by Shutdown, because a test may leave them
        // unbalanced: the first one ends with the loader's count at -1.
        nevra_loader::SetInitCount(m_sceneLoaderCount);
        nevra::SetInitCount(m_nevraCount);
        LoaderFixture::TearDown();
    }

    // A render task told apart by its primitive's index count.
    static oxa::RefPtr<orvo::RenderTask> Task(uint32_t mark)
    {
        // The index count serves purely as a label: 3 here is read back as 3 by MarkOf after a
        // load.
        oxa::RefPtr<orvo::InterleavedPrimitive> primitive(orvo::InterleavedPrimitive::Create(
            0, nullptr, mark, 0, 0, orvo::Primitive::TRANSPARENT_NONE,
            orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr));
        return task;
    }
    static uint32_t MarkOf(const orvo::RenderTask* task)
    {
        // The cast holds only for tasks drawing an InterleavedPrimitive, which is the kind Task
        // makes.
        return static_cast<const orvo::InterleavedPrimitive*>(task->GetPrimitive())->GetNbrIndex();
    }

    static oxa::RefPtr<nevra::Node> NodeWith(nevra::Object* object, float x)
    {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        // The x translation is the node's number; X reads the same element back.
        matrix.m[3] = x;
        node->SetLocalMatrix(matrix);
        node->SetObject(object);
        return node;
    }

    // Root: an instance of two levels (tasks 1, 2 and 3); children in order:
    // a light, a perspective camera, an orthographic camera, a leaf with
    // external data and a child of its own.
    oxa::RefPtr<nevra::Node> BuildScene()
    {
        // The instance is made invisible because a new record defaults to visible: a visibility
        // flag that was not stored would then be noticed.
        oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        instance->SetIsVisible(false);
        instance->SetInstanceName("instance");
        for (uint32_t level = 0; level < 2; ++level) {
            oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
            // Two tasks in the first level and one in the second make both the counts and the
            // order checkable.
            for (uint32_t mark : level == 0 ? std::vector<uint32_t>{1, 2} : std::vector<uint32_t>{3})
                lod->AddRenderTask(Task(mark).Get());
            instance->AddLOD(lod.Get());
        }
        oxa::RefPtr<nevra::Node> root = NodeWith(instance.Get(), 1);
        root->SetInstanceName("root instance name");

        oxa::RefPtr<nevra::Light> light(nevra::Light::Create(nullptr));
        // The temporary pointer holds the new node until AddChild returns; from then on the tree
        // has to keep it alive.
        root->AddChild(NodeWith(light.Get(), 2).Get());
        // The values depart from the record's defaults: a vertical aperture, an aspect ratio of
        // 1.25, space 1 and unequal multipliers. A field that is dropped, or swapped with its
        // neighbour, therefore fails a check in ExpectScene.
        oxa::RefPtr<nevra::CameraPerspective> perspective(nevra::CameraPerspective::Create(
            nullptr, 0.75f, orvo::Camera::ApertureType(1), 0.5f, 900.0f, 0.1f, 0.2f, 0.5f, 0.6f, 1.25f,
            orvo::Camera::ProjectionCenterSpace(1), 0.25f, -0.25f, 2.0f, 3.0f, 2, 3));
        root->AddChild(NodeWith(perspective.Get(), 3).Get());
        // The counterpart of the camera above, with a horizontal aperture and space 0, so both
        // values of each stored flag are covered.
        oxa::RefPtr<nevra::CameraOrthogonal> orthogonal(nevra::CameraOrthogonal::Create(
            nullptr, 40.0f, orvo::Camera::ApertureType(0), 1.0f, 100.0f, 0, 0, 1, 1, 1.0f,
            orvo::Camera::ProjectionCenterSpace(0), 0, 0, 1, 1, 1, 4));
        root->AddChild(NodeWith(orthogonal.Get(), 4).Get());
        // The leaf has no object, which puts an unset object reference into the stored data.
        oxa::RefPtr<nevra::Node> leaf = NodeWith(nullptr, 5);
        m_container = orvo::ExternalDataContainer::Create();
        leaf->SetExternalDataContainer(m_container.Get());
        leaf->AddChild(NodeWith(nullptr, 6).Get());
        root->AddChild(leaf.Get());
        return root;
    }

    static float X(const nevra::Node* node) { return node->GetLocalMatrix()->m[3]; }

    // Compares a loaded tree with the one from BuildScene. Pass false for `containers` when the
    // version is below 11, which does not store external data. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void ExpectScene(const nevra::Node& root, bool containers)
    {
        EXPECT_EQ(X(&root), 1.0f);
        EXPECT_EQ(Text(root.GetInstanceName()), "root instance name");
        // The name, visibility and level checks go through the instance, so a missing one stops
        // the helper here.
        nevra::GeometricInstance* instance = root.GetObject()->GetGeometricInstance();
        ASSERT_TRUE(instance);
        EXPECT_EQ(Text(instance->GetInstanceName()), "instance");
        EXPECT_FALSE(instance->GetIsVisible());
        ASSERT_EQ(instance->GetNumberOfLOD(), 2u);
        ASSERT_EQ(instance->GetLOD(0)->GetNumberOfRenderTask(), 2u);
        EXPECT_EQ(MarkOf(instance->GetLOD(0)->GetRenderTask(0)), 1u);
        EXPECT_EQ(MarkOf(instance->GetLOD(0)->GetRenderTask(1)), 2u);
        ASSERT_EQ(instance->GetLOD(1)->GetNumberOfRenderTask(), 1u);
        EXPECT_EQ(MarkOf(instance->GetLOD(1)->GetRenderTask(0)), 3u);

        ASSERT_EQ(root.GetChildrenCount(), 4u);
        for (uint32_t i = 0; i < 4; ++i) {
            // Children carry 2, 3, 4 and 5 in order, so the index alone predicts each number.
            EXPECT_EQ(X(root.GetChild(i)), 2.0f + i);
            EXPECT_EQ(root.GetChild(i)->GetName(), "");
        }
        EXPECT_EQ(root.GetChild(0)->GetObject()->GetClassName(), std::string("nevra::Light"));
        // BuildScene wraps no rendering light, and that absence must survive as null.
        EXPECT_EQ(static_cast<nevra::Light*>(root.GetChild(0)->GetObject())->GetLight(), nullptr);

        nevra::CameraPerspective* perspective = root.GetChild(1)->GetObject()->GetCameraPerspective();
        ASSERT_TRUE(perspective);
        EXPECT_EQ(perspective->GetApertureType(), orvo::Camera::ApertureType(1));
        // Aperture type 1 means the stored angle is the vertical one, so that is the angle
        // compared.
        EXPECT_FLOAT_EQ(perspective->GetFieldOfViewVertical(), 0.75f);
        EXPECT_FLOAT_EQ(perspective->GetNear(), 0.5f);
        EXPECT_FLOAT_EQ(perspective->GetFar(), 900.0f);
        float x, y, w, h;
        perspective->GetViewport(x, y, w, h);
        EXPECT_FLOAT_EQ(x, 0.1f);
        EXPECT_FLOAT_EQ(y, 0.2f);
        EXPECT_FLOAT_EQ(w, 0.5f);
        EXPECT_FLOAT_EQ(h, 0.6f);
        EXPECT_FLOAT_EQ(perspective->GetPixelAspectRatio(), 1.25f);
        EXPECT_EQ(perspective->GetProjectionCenterSpace(), orvo::Camera::ProjectionCenterSpace(1));
        // x and y are reused from here on, first for the projection centre and then for the
        // multipliers.
        perspective->GetProjectionCenter(x, y);
        EXPECT_FLOAT_EQ(x, 0.25f);
        EXPECT_FLOAT_EQ(y, -0.25f);
        perspective->GetProjectionMultiplier(x, y);
        EXPECT_FLOAT_EQ(x, 2.0f);
        EXPECT_FLOAT_EQ(y, 3.0f);

        nevra::CameraOrthogonal* orthogonal = root.GetChild(2)->GetObject()->GetCameraOrthogonal();
        ASSERT_TRUE(orthogonal);
        EXPECT_EQ(orthogonal->GetApertureType(), orvo::Camera::ApertureType(0));
        EXPECT_FLOAT_EQ(orthogonal->GetWidth(), 40.0f);

        const nevra::Node* leaf = root.GetChild(3);
        EXPECT_EQ(leaf->GetObject(), nullptr);
        // One comparison serves both cases: the container must be there from version 11 on and
        // must be gone before it.
        EXPECT_EQ(leaf->GetExternalDataContainer() != nullptr, containers);
        ASSERT_EQ(leaf->GetChildrenCount(), 1u);
        EXPECT_EQ(X(leaf->GetChild(0)), 6.0f);
        EXPECT_EQ(leaf->GetChild(0)->GetName(), "");
    }

    // The body of a node as written by hand: no name (version 4), a matrix
    // whose x translation marks it, then what follows.
    static ByteBuilder& NodeHead(ByteBuilder& bytes, float x)
    {
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix.m[3] = x;
        // Sixteen floats make the 64 bytes that open a nameless node body. The caller appends the
        // object reference, the child count and the children.
        for (float value : matrix.m)
            bytes.F32(value);
        return bytes;
    }

    oxa::RefPtr<orvo::ExternalDataContainer> m_container;

private:
    int32_t m_nevraCount = 0;
    int32_t m_sceneLoaderCount = 0;
};

// Covers repeated Init calls, a count forced back to 0 and a count below zero.
TEST_F(SceneFileTest, InitCountsAndRegistersTheSixSceneClassesOnce)
{
    const uint32_t category = nevra_loader::GetErrorCategory();
    ASSERT_NE(category, 0u);
    EXPECT_TRUE(oxa::ErrorManager::GetSingletonInstance()->GetSystemFlag(category, 64));
    for (const char* name : {"nevra::CameraOrthogonal", "nevra::CameraPerspective", "nevra::GeometricInstance",
                             "nevra::GeometricInstanceLOD", "nevra::Node", "nevra::Light"})
        EXPECT_NE(oxa::ClassDescriptor::Find(name), nullptr) << name;
    const int32_t count = nevra_loader::GetInitCount();
    nevra_loader::Init();
    EXPECT_EQ(nevra_loader::GetInitCount(), count + 1);
    // With the count at 0 the next Init takes the first-call path again. It must find the category
    // and descriptors already made instead of registering them twice.
    nevra_loader::SetInitCount(0);
    EXPECT_NO_THROW(nevra_loader::Init());
    nevra_loader::Shutdown();
    nevra_loader::Shutdown();
    // Init brought the count from 0 to 1 and two Shutdown calls take it to -1. The descriptor and
    // the category checked next must not depend on it.
    EXPECT_EQ(nevra_loader::GetInitCount(), -1);
    EXPECT_NE(oxa::ClassDescriptor::Find("nevra::Node"), nullptr);
    EXPECT_EQ(nevra_loader::GetErrorCategory(), category);
}

TEST_F(SceneFileTest, ASceneFileKeepsEveryObjectAndTheOrderOfChildrenLevelsAndTasks)
{
    oxa::RefPtr<nevra::Node> root = BuildScene();
    // Version 13 is late enough to store every optional field: instance names, visibility and
    // external data.
    SaveFile(*root, "scene", 13);
    oxa::RefPtr<nevra::Node> loaded = LoadFile<nevra::Node>("scene", 13);
    ASSERT_TRUE(loaded);
    // The root, and only the root, is named after its file.
    EXPECT_EQ(loaded->GetName(), "scene");
    ExpectScene(*loaded, true);
    // The listing beside the file names the fields, trailing blanks included.
    const std::string listing = oxa::test::ReadNativeFile(m_folder.Native("scene.bin.dat"));
    // The numbers in labels are 1-based, so "Child 4" is the last of the four children and "LOD 2"
    // the second level.
    for (const char* label : {"Local Matrix ", "Children nb  ", "Child 4", "LOD 2", "RenderTask 1", "Is FOV horizontal ",
                              "SortMode transparent", "ExternalDataContainer"})
        EXPECT_NE(listing.find(label), std::string::npos) << label;

    for (bool swapped : {false, true}) {
        oxa::RefPtr<nevra::Node> copy = RoundTrip<nevra::Node>(*root, 13, swapped);
        ASSERT_TRUE(copy);
        // No file is being loaded here, so there is no file name for the root to take.
        EXPECT_EQ(copy->GetName(), "");
        ExpectScene(*copy, true);
    }
}

TEST_F(SceneFileTest, ContainersFromVersionElevenVisibilityFromVersionThreeNamesFromVersionFive)
{
    oxa::RefPtr<nevra::Node> root = BuildScene();
    oxa::RefPtr<nevra::Node> v10 = RoundTrip<nevra::Node>(*root, 10, true);
    // Version 10 lacks the container and nothing else: ExpectScene still requires the instance
    // names and the hidden instance.
    ExpectScene(*v10, false);

    // A version-2 instance stores no visibility: it reads back visible.
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->SetIsVisible(false);
    // The zero is the level count. Version 3 adds the flag after it, ahead of any levels.
    EXPECT_EQ(WriteBody(*instance, 2), ByteBuilder().U32(0).Get());
    EXPECT_EQ(WriteBody(*instance, 3), ByteBuilder().U32(0).Bool(false).Get());
    // The version-2 body ends after the count, so the flag keeps the record's default of true
    // although the saved instance was hidden.
    EXPECT_TRUE(ReadBody<nevra::GeometricInstance>("nevra::GeometricInstance", ByteBuilder().U32(0).Get(), 2)
                    ->GetIsVisible());
    EXPECT_FALSE(
        ReadBody<nevra::GeometricInstance>("nevra::GeometricInstance", ByteBuilder().U32(0).Bool(false).Get(), 3)
            ->GetIsVisible());

    // Version 4: no instance names anywhere.
    oxa::RefPtr<nevra::Node> v4 = RoundTrip<nevra::Node>(*root, 4);
    // Both names were set in BuildScene, so null shows that version 4 left them out.
    EXPECT_EQ(v4->GetInstanceName(), nullptr);
    EXPECT_EQ(v4->GetObject()->GetInstanceName(), nullptr);
}

TEST_F(SceneFileTest, UnsetChildLevelAndTaskReferencesAreSkipped)
{
    // Node: no object, children [unset, leaf, unset].
    ByteBuilder leaf;
    // A complete version-4 body: the matrix, no object, no children.
    NodeHead(leaf, 7).Bool(false).U32(0);
    ByteBuilder bytes;
    // The count of 3 includes the unset entries. The first unset child follows here, then the
    // inline leaf and the last unset one.
    NodeHead(bytes, 1).Bool(false).U32(3).Bool(false);
    AppendInline(bytes, "nevra::Node", leaf.Get()).Bool(false);
    oxa::RefPtr<nevra::Node> node = ReadBody<nevra::Node>("nevra::Node", bytes.Get(), 4);
    EXPECT_EQ(node->GetObject(), nullptr);
    // Three entries were counted and one was set, so the node ends with one child: the list closes
    // up and leaves no gap.
    ASSERT_EQ(node->GetChildrenCount(), 1u);
    EXPECT_EQ(X(node->GetChild(0)), 7.0f);

    // Two levels are announced, the flag says visible, and both references are unset, which leaves
    // an instance without levels.
    oxa::RefPtr<nevra::GeometricInstance> instance = ReadBody<nevra::GeometricInstance>(
        "nevra::GeometricInstance", ByteBuilder().U32(2).Bool(true).Bool(false).Bool(false).Get(), 4);
    EXPECT_EQ(instance->GetNumberOfLOD(), 0u);
    oxa::RefPtr<nevra::GeometricInstanceLOD> level = ReadBody<nevra::GeometricInstanceLOD>(
        "nevra::GeometricInstanceLOD", ByteBuilder().U32(1).Bool(false).Get(), 4);
    EXPECT_EQ(level->GetNumberOfRenderTask(), 0u);

    // A light of a class this program lacks (one float parameter) is read
    // to its end: the scene light holds no light.
    ByteBuilder light;
    AppendInline(light, "orvo::Light", ByteBuilder().U32(0x7E57A0FFu).U32(1).U32(1).U32(4).U32(1).F32(2.0f).Get());
    // The reference comes out as null, and the scene light is still created around it.
    oxa::RefPtr<nevra::Light> dark = ReadBody<nevra::Light>("nevra::Light", light.Get(), 4);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->GetLight(), nullptr);
}

TEST_F(SceneFileTest, CorruptCountsAndWrongClassesAreRefusedWithAnError)
{
    // A count far beyond the data ends at the end of the data.
    ByteBuilder bytes;
    // The count promises 2147483647 children but the data holds one unset reference. The second
    // read runs out of data and throws, before any memory is set aside for the promised number.
    NodeHead(bytes, 1).Bool(false).U32(0x7FFFFFFF).Bool(false);
    EXPECT_THROW(ReadBody<nevra::Node>("nevra::Node", bytes.Get(), 4), oxa::Exception);

    // A level of detail where a child node belongs.
    ByteBuilder wrong;
    NodeHead(wrong, 1).Bool(false).U32(1);
    // The level's own body is well formed, with zero tasks, so its class is the only thing left to
    // refuse.
    AppendInline(wrong, "nevra::GeometricInstanceLOD", ByteBuilder().U32(0).Get());
    try {
        ReadBody<nevra::Node>("nevra::Node", wrong.Get(), 4);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        // The error must name the reference that failed, with its 1-based number, so a broken file
        // can be traced to the child.
        EXPECT_NE(std::string(error.GetReason()).find("Child 1"), std::string::npos) << error.GetReason();
    }
}

TEST_F(SceneFileTest, CamerasStoreSortModesOneAndFourAndTheirAperture)
{
    // The camera uses sort modes 2 and 3, so finding 1 and 4 in the bytes proves that they do not
    // come from the camera.
    oxa::RefPtr<nevra::CameraPerspective> camera(nevra::CameraPerspective::Create(
        nullptr, 0.5f, orvo::Camera::ApertureType(1), 2.0f, 50.0f, 0, 0, 1, 1, 1.0f,
        orvo::Camera::ProjectionCenterSpace(0), 0, 0, 1, 1, 2, 3));
    for (bool swapped : {false, true}) {
        const Bytes body = WriteBody(*camera, 4, swapped);
        // Matrix (64), six frustum floats, four viewport floats, then the two sort modes.
        ASSERT_EQ(body.size(), 64u + 40 + 8 + 4 + 4 + 1 + 1 + 16);
        // The sort modes start at 64 + 40 = 104 and take four bytes each.
        EXPECT_EQ(Bytes(body.begin() + 104, body.begin() + 112), ByteBuilder(swapped).U32(1).U32(4).Get());
        // "Is FOV horizontal " is false after the ratio and the vertical field of view.
        EXPECT_EQ(body[120], 0);
        // The ratio fills bytes 112 to 115, so the angle starts at 116 and the flag checked above
        // sits at 120.
        EXPECT_EQ(Bytes(body.begin() + 116, body.begin() + 120), ByteBuilder(swapped).F32(0.5f).Get());
        oxa::RefPtr<nevra::CameraPerspective> read =
            ReadBody<nevra::CameraPerspective>("nevra::CameraPerspective", body, 4, swapped);
        EXPECT_EQ(read->GetApertureType(), orvo::Camera::ApertureType(1));
        EXPECT_FLOAT_EQ(read->GetFieldOfViewVertical(), 0.5f);
        // Near and far are stored only among the frustum values, so they show that Create takes
        // them from there.
        EXPECT_FLOAT_EQ(read->GetNear(), 2.0f);
        EXPECT_FLOAT_EQ(read->GetFar(), 50.0f);
    }
}

} // namespace
} // namespace nevra_loader_test
