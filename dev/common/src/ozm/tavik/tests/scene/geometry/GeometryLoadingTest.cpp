/*
 * Loads geometry resources from binary records, description files and context entries, and checks
 * the subtree, layer, visibility and event flags that result. The bundles they load from are
 * exported by the tests themselves into a temporary folder, starting with a small tree of a house
 * with a door that SetUp makes for every test. Binary tests fill a Record, write it and read it
 * back through the loader; the text fixture builds on the same set-up and adds a context with a
 * bundle of its own. The loader's current context and its cached files are shared state, so
 * tear-down clears them before the modules are shut down.
 */
#include "GeometryFixture.h"

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <nevra/Camera.h>
#include <nevra/CameraPerspective.h>
#include <orvo/ExternalDataContainer.h>

#include <base/Frustum.h>
#include <base/Plane.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <memory>

namespace tavik_geometry_test {
namespace {

using tavik::GeometryResource;
using tavik_test::Format;

// The fields of a binary geometry record.
struct Record {
    std::string name = "geo";
    // Virtual path of the bundle. It stays empty when the subtree is to come from another
    // resource.
    std::string file;
    // Name of the node wanted from the bundle, or the node path inside the source resource when
    // fromResource is set.
    std::string node = "house";
    bool visible = true;
    // Of the values used here, 2 moves a plain geometry from layer node type 5 to 6.
    uint32_t space = 0;
    bool intersectable = false;
    // Chooses the layer node type together with space; kind 1 is a z-mesh.
    uint32_t kind = 0;
    // One of six layers, 0 to 5. A larger value is reported and the default, 4, is kept.
    uint32_t layerIndex = 2;
    bool fromResource = false;
    // Name of the resource to borrow a node from, in the form "context.resource".
    std::string source;
};

std::string Write(Format format, Record r)
{
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        // The order and the types of the calls below are the layout of the record. Changing either
        // shifts every later field, and the loader would then misread the rest.
        s.Begin();
        tavik::WriteResourceFields(s, r.name);
        tavik::WriteScrambledBlock(s, r.file);
        tavik::WriteScrambledBlock(s, r.node);
        s.Serialize(r.visible);
        s.Serialize(r.space);
        s.Serialize(r.intersectable);
        s.Serialize(r.kind);
        s.Serialize(r.layerIndex);
        s.Serialize(r.fromResource);
        tavik::WriteScrambledBlock(s, r.source);
        s.End();
    });
}

std::unique_ptr<GeometryResource> Read(Format format, const std::string& bytes)
{
    std::unique_ptr<GeometryResource> geometry;
    tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
        // Type number 12 selects the geometry, and the cast relies on that. An exception from the
        // reader passes straight through, so a truncated record leaves no object behind.
        geometry.reset(static_cast<GeometryResource*>(tavik::ResourceLoader::Create(12, s)));
    });
    return geometry;
}

class GeometryLoadingTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        // The shader library comes up before the effect class is registered and before any effect
        // is made.
        orvo_shader::Init();
        // The bundle's effect is made again by its class when it loads.
        ozm_shaderlib::Effect_0Tex::Register(false);
        m_Glass = GameNoTextureEffect("glass");
        m_Task = Task(m_Glass.Get(), {0xFFFFFFFFu});
        // Without colours the task gets no vertex colour array, unlike the one on the house.
        m_Hotspot = Task(m_Glass.Get());
        nevra::Node* house = Node("house", {m_Task.Get()});
        nevra::Node* door = Node("door", {m_Hotspot.Get()});
        house->AddChild(door);
        // A failed export ends as a test failure that carries the reason, not as a stray exception
        // out of SetUp.
        try {
            m_Bundle = Bundle(m_Folder, house, "export", "house", "house");
        } catch (const oxa::Exception& e) {
            FAIL() << e.GetReason();
        }
    }
    void TearDown() override
    {
        // Loader state goes first. The cached files come from m_Folder, which as a member outlives
        // TearDown, and the fixture's own references are dropped before the effect class is
        // unregistered.
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        tavik::ResourceLoader::ReleaseCachedFiles();
        m_Task.Reset();
        m_Hotspot.Reset();
        m_Glass.Reset();
        ozm_shaderlib::Effect_0Tex::Unregister();
        orvo_shader::Shutdown();
        GeometryFixture::TearDown();
    }

    oxa::test::TempFolder m_Folder{"geometry"};
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> m_Glass;
    oxa::RefPtr<orvo::RenderTask> m_Task;
    oxa::RefPtr<orvo::RenderTask> m_Hotspot;
    std::string m_Bundle;
};

TEST_F(GeometryLoadingTest, BinaryRecordBuildsTheSubtreeFromItsBundle)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        Record record;
        record.file = m_Bundle;
        record.visible = false;
        record.space = 2;
        record.intersectable = true;
        record.layerIndex = 3;
        std::unique_ptr<GeometryResource> geometry = Read(format, Write(format, record));
        ASSERT_NE(geometry, nullptr);
        EXPECT_STREQ(geometry->GetName(), "geo");
        ASSERT_NE(geometry->GetNode(), nullptr);
        ASSERT_EQ(geometry->GetNode()->GetChildrenCount(), 1u);
        EXPECT_STREQ(geometry->GetNode()->GetChild(0)->GetInstanceName(), "door");
        // Kind 0 in space 2 gives type 6; the same kind in space 0 would give 5.
        EXPECT_EQ(geometry->GetLayerNodeType(), tavik::Node::LayerNodeType(6));
        EXPECT_EQ(geometry->GetLayerIndex(), 3u);
        EXPECT_FALSE(geometry->IsVisible());
        // The flag has to reach the geometric instance as well, not just the resource.
        EXPECT_FALSE(geometry->GetNode()->GetObject()->GetGeometricInstance()->GetIsVisible());
        EXPECT_TRUE(geometry->AreCollisionEventsEnabled());

        // Its named effect is published, and its tasks carry their data.
        ASSERT_EQ(geometry->GetPixelEffectList().size(), 1u);
        EXPECT_STREQ(geometry->GetPixelEffectList().front()->GetName(), "glass");
        orvo::RenderTask* loaded =
            geometry->GetNode()->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0);
        // Asserted on its own because the next check dereferences the container.
        ASSERT_NE(loaded->GetExternalDataContainer(), nullptr);
        EXPECT_NE(loaded->GetExternalDataContainer()->GetExternalDataFromId(tavik::GeometryExternalData::kClassID),
                  nullptr);
    }
}

TEST_F(GeometryLoadingTest, ALoadedRecordIsWrittenBackAsItWasRead)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        Record record;
        record.file = m_Bundle;
        record.space = 2;
        record.kind = 3;
        record.layerIndex = 1;
        record.intersectable = true;
        const std::string bytes = Write(format, record);
        std::unique_ptr<GeometryResource> geometry = Read(format, bytes);
        ASSERT_NE(geometry, nullptr);
        const std::string written = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            geometry->Serialize(s);
            s.End();
        });
        // Compared byte for byte, so the geometry has to give back kind 3 and space 2 as they were
        // read, not only the layer node type 9 they lead to.
        EXPECT_EQ(written, bytes);
    }
}

TEST_F(GeometryLoadingTest, BinaryKindsGiveTheirLayerNodeTypes)
{
    struct Case {
        uint32_t kind;
        uint32_t space;
        uint32_t type;
    };
    // Space matters for kinds 0 and 3, which go from 5 to 6 and from 8 to 9, but not for kind 2,
    // which stays at 3. Kind 1 gives 17.
    const Case cases[] = {{0, 0, 5}, {0, 2, 6}, {2, 0, 3}, {2, 2, 3}, {3, 0, 8}, {3, 2, 9}, {1, 0, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " space " << c.space);
        Record record;
        record.file = m_Bundle;
        record.kind = c.kind;
        record.space = c.space;
        std::unique_ptr<GeometryResource> geometry = Read(Format::Native, Write(Format::Native, record));
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->GetLayerNodeType(), tavik::Node::LayerNodeType(c.type));
        EXPECT_EQ(geometry->IsZMesh(), c.kind == 1);
        // "house" is no z-mesh node: its volumes are not made.
        EXPECT_FALSE(geometry->AreZMeshVolumesReady());
    }
}

// A z-mesh draws only the cells the frame's cube-slice visibility finds in
// view: faces first, then the 3 x 3 cells of the faces seen.
TEST_F(GeometryLoadingTest, AZMeshSubmitsTheCellsInViewOnly)
{
    // The four tasks are built alike and differ only in name, so it is the name that files each
    // one under a face and a cell.
    const char* const names[] = {"z_mesh_1_0_2", "z_mesh_1_0_0", "z_mesh_0_1_1", "z_mesh_3_2_0"};
    std::vector<oxa::RefPtr<orvo::RenderTask>> cells;
    for (const char* name : names)
        cells.push_back(Task(m_Glass.Get(), {}, name));
    nevra::Node* mesh = Node("z_mesh", {cells[0].Get(), cells[1].Get(), cells[2].Get(), cells[3].Get()});
    Record record;
    // The last argument also names the staging folder, so this export does not mix with the files
    // of the house.
    record.file = Bundle(m_Folder, mesh, "zmesh", "z_mesh", "z_mesh");
    record.node = "z_mesh";
    record.kind = 1;
    std::unique_ptr<GeometryResource> geometry = Read(Format::Native, Write(Format::Native, record));
    ASSERT_NE(geometry, nullptr);
    // Unlike the "house" node loaded with the same kind elsewhere, this node and its tasks carry
    // z-mesh names, so the volumes are made.
    ASSERT_TRUE(geometry->AreZMeshVolumesReady());

    oxa::RefPtr<nevra::Node> cameraNode(nevra::Node::Create());
    cameraNode->SetObject(nevra::CameraPerspective::Create(
        &Bed().GetDevice(), 60.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0));
    // In view: y >= 0.4 and x >= 0.2, so the front face's right column and
    // the right face.
    oxa::Frustum frustum;
    frustum.push_back(oxa::Plane(oxa::Vector3(0.0f, 1.0f, 0.0f), oxa::Vector3(0.0f, 0.4f, 0.0f)));
    frustum.push_back(oxa::Plane(oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.2f, 0.0f, 0.0f)));
    tavik::CubeSliceVisibility& visibility = tavik::CubeSliceVisibility::GetInstance();
    // Has to come before RenderZMesh, which takes its answers from this shared instance.
    visibility.Update(&frustum);

    // Empties the log, so that the calls made during set-up are not counted.
    Log().TakeCalls();
    geometry->RenderZMesh(cameraNode.Get());
    nevra::Camera::FromNode(cameraNode.Get())->Flush();
    // Counted after Flush, so that tasks the camera has only queued are included. Two of the four
    // cells are in view: one in the front face's right column and one on the right face.
    EXPECT_EQ(Log().GetCallsStartingWith("CommandRender::Execute").size(), 2u);
    EXPECT_EQ(visibility.GetCell3State(tavik::FACE_FRONT, 0, 0), tavik::CubeSliceVisibility::kCulled);
    // Untested, not culled: the back face is out of view as a whole, so its cells are never looked
    // at.
    EXPECT_EQ(visibility.GetCell3State(tavik::FACE_BACK, 1, 1), tavik::CubeSliceVisibility::kUntested);

    // A hidden cell is not asked for.
    ASSERT_EQ(geometry->GetZMeshCells(tavik::FACE_RIGHT).size(), 1u);
    geometry->GetZMeshCells(tavik::FACE_RIGHT)[0].m_Task->SetVisible(false);
    Log().TakeCalls();
    geometry->RenderZMesh(cameraNode.Get());
    nevra::Camera::FromNode(cameraNode.Get())->Flush();
    // The right face had a single cell and it is now hidden, which leaves the one on the front
    // face.
    EXPECT_EQ(Log().GetCallsStartingWith("CommandRender::Execute").size(), 1u);
    // The instance outlives the test and would carry this frustum's results into the next one.
    visibility.Reset();
}

TEST_F(GeometryLoadingTest, BinaryFromResourceWaitsForItsSource)
{
    Record record;
    record.node = "door";
    record.fromResource = true;
    record.source = "ctx.nothing";
    std::unique_ptr<GeometryResource> geometry = Read(Format::Native, Write(Format::Native, record));
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(geometry->IsFromResource());
    // Only the names are kept at this point; the source is looked up on activation.
    EXPECT_EQ(geometry->GetSourceResourceName(), "ctx.nothing");
    EXPECT_EQ(geometry->GetSourceNodePath(), "door");
    // The record has kind 0, which would give 5 by itself. Taking the node from a resource
    // overrides the kind and gives 17.
    EXPECT_EQ(geometry->GetLayerNodeType(), tavik::Node::LayerNodeType(17));
    EXPECT_TRUE(geometry->GetPixelEffectList().empty());

    // A source that is missing at activation leaves the node alone.
    nevra::Node* own = geometry->GetNode();
    geometry->Activate();
    // The same pointer as before, so a failed lookup does not replace or drop the geometry's own
    // node.
    EXPECT_EQ(geometry->GetNode(), own);
    geometry->Deactivate();
}

TEST_F(GeometryLoadingTest, BadBinaryRecordsLoadNothingHarmful)
{
    tavik_test::WarningRecorder warnings;
    // A missing bundle: no subtree, no crash.
    Record missing;
    missing.file = m_Folder.Virtual("nothing");
    std::unique_ptr<GeometryResource> geometry = Read(Format::Native, Write(Format::Native, missing));
    ASSERT_NE(geometry, nullptr);
    // The resource itself is still made, with a node that has no object to draw.
    EXPECT_EQ(geometry->GetNode()->GetObject(), nullptr);

    // A layer index beyond the six layers keeps the default one.
    Record far;
    far.file = m_Bundle;
    far.layerIndex = 9;
    geometry = Read(Format::Native, Write(Format::Native, far));
    EXPECT_EQ(geometry->GetLayerIndex(), 4u);
    EXPECT_TRUE(warnings.Contains("layer index 9"));

    // A truncated record raises the reader's error and makes no resource.
    const std::string bytes = Write(Format::Native, far);
    // Cuts at the very start, inside the first fields, in the middle and just before the last
    // byte, so even the final field has to be checked for its length.
    for (size_t length : {size_t(0), size_t(5), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Read(Format::Native, bytes.substr(0, length)), oxa::Exception);
    }
}

// --- Text forms.

class GeometryTextTest : public GeometryLoadingTest {
protected:
    void SetUp() override
    {
        // The base goes first because it makes m_Nodes[0], the house tree that is exported again
        // below under the name "town".
        GeometryLoadingTest::SetUp();
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual("ctx/context.dsc").c_str());
        m_Context->SetName("ctx");
        tavik::ResourceLoader::SetLoadingContext(m_Context.get());
        // The multi-export bundle of the context: "graphic/<name>".
        Bundle(m_Folder, m_Nodes[0].Get(), "ctx/graphic/town", "town", "house");
    }
    void TearDown() override
    {
        // The loader was given a bare pointer to the context, so it has to be cleared before the
        // context is destroyed.
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        m_Context.reset();
        GeometryLoadingTest::TearDown();
    }

    std::unique_ptr<GeometryResource> LoadEntry(const std::string& text)
    {
        tavik_test::Description description(text);
        // The type word in the entry picks the class here, in place of the number a binary record
        // uses. The cast needs that word to be "geometry".
        std::unique_ptr<GeometryResource> geometry(
            static_cast<GeometryResource*>(tavik::ResourceLoader::Create(description.Entry())));
        return geometry;
    }

    std::unique_ptr<tavik::Context> m_Context;
};

TEST_F(GeometryTextTest, DescriptionFilesOfEveryVersion)
{
    struct Case {
        const char* name;
        const char* text;
        uint32_t type;
        uint32_t layerIndex;
        bool visible;
        bool events;
        bool zMesh;
        bool fromResource;
    };
    // A file without a version field is read as version 1, where background(true) moves the layer
    // from 4 to 5. Types do not follow the binary table throughout: kind 1 gives 5 here, and the
    // version 3 case gives 17 despite its kind 2, because it takes its node from a resource.
    const Case cases[] = {
        {"version 1, plain", "file(string, town)\nnode(string, house)\nvis(string, visible)\nspace(string, local)\n",
         5, 4, true, false, false, false},
        {"version 1, extras by name",
         "file(string, town)\nnode(string, house)\nvis(string, hidden)\nspace(string, world)\n"
         "intersectable(bool, true)\nbackground(bool, true)\n",
         6, 5, false, true, false, false},
        {"version 2",
         "version(u32, 2)\nfile(string, town)\nnode(string, house)\nvis(string, visible)\n"
         "space(string, world)\nintersectable(bool, true)\nkind(u32, 3)\nlayer(u32, 1)\n",
         9, 1, true, true, false, false},
        {"version 2 z-mesh",
         "version(u32, 2)\nfile(string, town)\nnode(string, house)\nvis(string, visible)\n"
         "space(string, local)\nintersectable(bool, false)\nkind(u32, 1)\nlayer(u32, 0)\n",
         5, 0, true, false, true, false},
        {"version 3 from a resource",
         "version(u32, 3)\nfrom(bool, true)\nsource(string, ctx.other)\nfile(string, town)\n"
         "node(string, door)\nvis(string, visible)\nspace(string, local)\nintersectable(bool, true)\n"
         "kind(u32, 2)\nlayer(u32, 2)\n",
         17, 2, true, true, false, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file of its own, so none can be served the text of an earlier one.
        const std::string file = "ctx/geo" + std::to_string(index++) + ".dsc";
        m_Folder.WriteText(file, c.text);
        std::unique_ptr<GeometryResource> geometry =
            LoadEntry("g(geometry, geo, \"" + m_Folder.Virtual(file) + "\")\n");
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->GetLayerNodeType(), tavik::Node::LayerNodeType(c.type));
        EXPECT_EQ(geometry->GetLayerIndex(), c.layerIndex);
        EXPECT_EQ(geometry->IsVisible(), c.visible);
        EXPECT_EQ(geometry->AreCollisionEventsEnabled(), c.events);
        EXPECT_EQ(geometry->IsZMesh(), c.zMesh);
        EXPECT_EQ(geometry->IsFromResource(), c.fromResource);
        // Without activation there is no subtree to look at yet, only the names to resolve. The
        // other cases load the house with its door at once.
        if (c.fromResource) {
            EXPECT_EQ(geometry->GetSourceResourceName(), "ctx.other");
            EXPECT_EQ(geometry->GetSourceNodePath(), "door");
        } else {
            ASSERT_NE(geometry->GetNode()->GetObject(), nullptr);
            ASSERT_EQ(geometry->GetNode()->GetChildrenCount(), 1u);
        }
    }
}

TEST_F(GeometryTextTest, BrokenDescriptionFilesLoadNothing)
{
    tavik_test::WarningRecorder warnings;
    // In turn: an unknown version, a version 2 file that stops before its required fields, and a
    // file name given as a number instead of a string.
    const char* texts[] = {
        "version(u32, 7)\nfile(string, town)\n",
        "version(u32, 2)\nfile(string, town)\nnode(string, house)\n",
        "file(u32, 3)\nnode(string, house)\nvis(string, visible)\nspace(string, local)\n",
    };
    int index = 0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string file = "ctx/bad" + std::to_string(index++) + ".dsc";
        m_Folder.WriteText(file, text);
        std::unique_ptr<GeometryResource> geometry =
            LoadEntry("g(geometry, geo, \"" + m_Folder.Virtual(file) + "\")\n");
        // A bad description still yields a resource, so the sign of failure is its empty node and
        // not a null pointer.
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->GetNode()->GetObject(), nullptr);
    }
    std::unique_ptr<GeometryResource> geometry = LoadEntry("g(geometry, geo, \"/no/such/file.dsc\")\n");
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(warnings.Contains("cannot be read"));
    // A count outside 3 to 8 loads nothing.
    geometry = LoadEntry("g(geometry, geo, a, b, c, d, e, f, g)\n");
    // With geometry, geo and a to g the entry has nine parameters, one more than allowed.
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetNode()->GetObject(), nullptr);
}

TEST_F(GeometryTextTest, MultiExportAndFromResourceEntriesOfAContext)
{
    // The loader manager loads a context of its own below, so the fixture's context is taken out
    // first.
    tavik::ResourceLoader::SetLoadingContext(nullptr);
    tavik::ResourceManager::GetSingletonInstance();
    tavik_test::WarningRecorder warnings; // the context has no list of its own
    auto* context = new tavik::Context(m_Folder.Virtual("ctx/").c_str());
    // Entries refer to a resource in another geometry by its full name, which starts with this
    // one, as in "<name>.town".
    const std::string name = tavik::Context::BuildName(context->Identifier()).c_str();
    tavik::LoaderManager::GetSingletonInstance()->LoadContext(
        context, {"resource(geometry, town, town, house, visible, x, true, y)",
                  "resource(geometry, hidden, town, house, hidden, x, false)",
                  "resource(geometry, bare, town, house, , x, )",
                  "resource(geometry, door, " + name + ".town, door)",
                  "resource(geometry, none, " + name + ".town, window)"});

    // Found by the second parameter of its entry. The third is the bundle under the context's
    // graphic folder and the fourth the node in it.
    auto* town = static_cast<GeometryResource*>(context->FindResourceInHolder("town"));
    ASSERT_NE(town, nullptr);
    ASSERT_NE(town->GetNode()->GetObject(), nullptr);
    EXPECT_TRUE(town->IsVisible());
    EXPECT_TRUE(town->AreCollisionEventsEnabled());
    EXPECT_EQ(town->GetPixelEffectList().size(), 1u);

    auto* hidden = static_cast<GeometryResource*>(context->FindResourceInHolder("hidden"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_FALSE(hidden->AreCollisionEventsEnabled());

    // Empty visibility and event words are neither "visible" nor "true".
    auto* bare = static_cast<GeometryResource*>(context->FindResourceInHolder("bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->GetNode()->GetObject(), nullptr);
    EXPECT_FALSE(bare->IsVisible());
    EXPECT_FALSE(bare->AreCollisionEventsEnabled());

    // Four parameters: the node of that name inside another geometry.
    auto* door = static_cast<GeometryResource*>(context->FindResourceInHolder("door"));
    ASSERT_NE(door, nullptr);
    // The very same node, not a copy: the door geometry shares the child of town's subtree.
    EXPECT_EQ(door->GetNode(), town->GetNode()->GetChild(0));
    auto* none = static_cast<GeometryResource*>(context->FindResourceInHolder("none"));
    ASSERT_NE(none, nullptr);
    // Town has no node called "window", so this geometry keeps an empty node of its own.
    EXPECT_EQ(none->GetNode()->GetObject(), nullptr);

    // The context is handed back here and not deleted by the test. This comes after the last use
    // of the resources found in it and before the resource manager goes.
    tavik::LoaderManager::GetSingletonInstance()->UnloadContext(context);
    tavik::ResourceManager::DestroySingletonInstance();
}

} // namespace
} // namespace tavik_geometry_test
