/*
 * Checks how hotspots are made and what they answer: a destination read from the resource name, an
 * active state that listeners can veto, and a scene node taken from a packed bundle. Reading a
 * container record mounts the named bundle at a fixed point, makes a hotspot for each readable
 * file in its hierarchy folder, gives it to the context and puts a reference in the container,
 * then frees the mount point. The fixture builds such bundles in a temporary folder. The tests
 * then look at context, container, mount point and warnings, and the last two go through the
 * resource loader instead.
 */
#include "../geometry/GeometryFixture.h"

#include "TavikTestUtil.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/HotspotResource.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceRef.h>

#include <orvo_shaderlib/Module.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavik_hotspot_test {
namespace {

using tavik::HotspotResource;
using tavik_test::Format;

// The container record after its class identifier: the unused u32, then
// the bundle path as a plain string in its own block.
std::string ContainerRecord(Format format, const std::string& bundle)
{
    // One builder serves all formats, so the loop over formats and the tests that use only the
    // native one read the same fields in the same order.
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        uint32_t unused = 0;
        s.Serialize(unused);
        oxa::BasicString path(bundle.c_str());
        s.Begin();
        tavik::SerializeString(path, s);
        s.End();
    });
}

// Asks the file manager directly. The mount is only an out parameter and is dropped on return; any
// result but MountOk counts as not mounted.
bool IsMounted(const char* point)
{
    oxa::RefPtr<oxa::FileManager::MountPoint> mount;
    return oxa::FileManager::Instance().FindMount(point, mount) == oxa::FileManager::MountOk;
}

class HotspotResourceTest : public tavik_geometry_test::GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        // The modules start before the effect and its tasks are made, and the shader module stops
        // only after both are released in TearDown.
        orvo_shader::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        m_Glass = NoTextureEffect("glass");
        m_Tasks.push_back(Task(m_Glass.Get()));
        m_Tasks.push_back(Task(m_Glass.Get()));
    }
    void TearDown() override
    {
        m_Tasks.clear();
        m_Glass.Reset();
        orvo_shader::Shutdown();
        GeometryFixture::TearDown();
    }

    // A hotspot bundle whose hierarchy folder holds one scene node per file
    // name given (each a node of one task), plus `extra` files as they
    // stand; answers its virtual path.
    std::string HotspotBundle(const std::string& bundle, const std::vector<std::string>& files,
                              const std::map<std::string, std::string>& extra = {})
    {
        // Each node is first saved to a file of its own, then that file's bytes are added to the
        // bundle under the hierarchy folder.
        oxa::BigFileWriter writer;
        for (size_t i = 0; i < files.size(); ++i) {
            // "a.bin" gives "a". A name without a dot would be its own stem, since rfind then
            // answers npos.
            const std::string stem = files[i].substr(0, files[i].rfind('.'));
            // Tasks are handed out in turn: with two tasks, files 0 and 1 get one each and a third
            // file would share the first.
            nevra::Node* node = Node(stem.c_str(), {m_Tasks[i % m_Tasks.size()].Get()});
            // The stem in the folder name keeps the files of one bundle apart: "staging_spots_a/"
            // and "staging_spots_b/".
            const std::string staging = "staging_" + bundle + "_" + stem + "/";
            {
                // The inner scope closes the archive before its file is read back below.
                oxa::FileArchive archive(13, m_Folder.Virtual(staging).c_str(), nullptr);
                oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(node->GetClassName());
                // The name given here is also the file name: stem "a" is read back as "a.bin".
                archive.SetResourceName(orvo_loader::ToObject(node), stem.c_str());
                archive.BeginSave();
                archive.Save(*descriptor, orvo_loader::ToObject(node));
                archive.EndSave();
            }
            writer.Add(std::string(HotspotResource::kHierarchyFolder) + files[i],
                       oxa::test::ReadNativeFile(m_Folder.Native(staging + stem + ".bin")));
        }
        // These bytes go in as they are, without an archive around them, which is how a test
        // plants an entry that cannot be read.
        for (const auto& [name, bytes] : extra)
            writer.Add(std::string(HotspotResource::kHierarchyFolder) + name, bytes);
        // The path carries no extension; the two files are an index and a data file, the same pair
        // that the cut bundle below writes by hand as "cut.fat" and "cut.big".
        writer.Write(m_Folder.Virtual(bundle).c_str(), oxa::BigFileWriter::TwoFiles);
        return m_Folder.Virtual(bundle);
    }

    // Reads a container record into a new context and container.
    void ReadContainer(Format format, const std::string& bundle)
    {
        m_Context = std::make_unique<tavik::Context>("/ctx/");
        m_Container.reset(tavik::ContainerResource::Create());
        // Only the native record is kept as a seed. The class identifier is passed separately
        // because ContainerRecord leaves it out.
        if (format == Format::Native)
            tavik_test::KeepResourceFileSeed("hotspot-container.bin", HotspotResource::ResourceID(),
                                             ContainerRecord(format, bundle));
        tavik_test::Read(format, ContainerRecord(format, bundle), [&](oxa::Serializer& s) {
            // Both objects are passed as plain pointers; the fixture keeps owning them and the
            // tests inspect them after the read.
            HotspotResource::SerializeHotspots(s, m_Context.get(), m_Container.get());
        });
    }

    // Answers null both for a missing name and for a resource of another class, so one null check
    // in a test covers both.
    HotspotResource* Held(const char* name) const
    {
        tavik::Resource* resource = m_Context->FindResourceInHolder(name);
        return resource && resource->IsInstanceOf(HotspotResource::GetStaticType())
                   ? static_cast<HotspotResource*>(resource)
                   : nullptr;
    }

    oxa::test::TempFolder m_Folder{"hotspots"};
    oxa::RefPtr<orvo_shader::Effect_0Tex> m_Glass;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_Tasks;
    std::unique_ptr<tavik::ContainerResource> m_Container;
    std::unique_ptr<tavik::Context> m_Context;
};

TEST_F(HotspotResourceTest, TheNameGivesTheDestination)
{
    struct Case {
        const char* name;
        bool destination;
        const char* path;
    };
    // The world keeps its digits, the zone is padded to two and the node to three: 2, 3 and 45
    // give w2, z03 and n045, while 12, 10 and 100 need no padding. The prefix is case sensitive,
    // so a capital H does not match.
    const Case cases[] = {
        {"h_to_w2_z3_n45", true, "/gamedata/global/w2/z03/n045/w2_z03_n045"},
        {"h_to_w12_z10_n100", true, "/gamedata/global/w12/z10/n100/w12_z10_n100"},
        {"H_to_w2_z3_n45", false, ""},
        {"hotspot_1", false, ""},
        // A name without all three numbers leads nowhere.
        {"h_to_w2_z3", false, ""},
        {"h_to_door", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new hotspot, because the answer is kept after the first question.
        HotspotResource hotspot;
        hotspot.SetName(c.name);
        EXPECT_EQ(hotspot.GetDestination(), c.destination);
        EXPECT_EQ(std::string(hotspot.GetDestinationPath().c_str()), c.path);
        // With no listener connected, a hotspot is active exactly when its name gave a
        // destination.
        EXPECT_EQ(hotspot.IsActive(), c.destination);
    }

    // Worked out once: a later name changes nothing.
    HotspotResource hotspot;
    hotspot.SetName("hotspot_1");
    EXPECT_FALSE(hotspot.GetDestination());
    hotspot.SetName("h_to_w1_z1_n1");
    EXPECT_FALSE(hotspot.GetDestination());
}

TEST_F(HotspotResourceTest, AnyListenerCanVetoAnActiveHotspot)
{
    HotspotResource hotspot;
    hotspot.SetName("h_to_w2_z3_n45");
    std::vector<int32_t> heard;
    bool veto = false;
    // The active flag and the three numbers arrive by reference; a listener vetoes by writing
    // false into the flag.
    tavik_geometry_test::FunctionSlot<tavik::Resource*, bool&, int32_t&, int32_t&, int32_t&> query(
        [&](tavik::Resource* resource, bool& active, int32_t& world, int32_t& zone, int32_t& node) {
            EXPECT_EQ(resource, &hotspot);
            heard = {world, zone, node};
            if (veto)
                active = false;
        });
    hotspot.GetQuerySignal().Connect(query);
    EXPECT_TRUE(hotspot.IsActive());
    // The listener gets the plain numbers from the name, without the padding used in the path.
    EXPECT_EQ(heard, (std::vector<int32_t>{2, 3, 45}));
    veto = true;
    // The listeners are asked again on each call, unlike the destination, which is worked out
    // once.
    EXPECT_FALSE(hotspot.IsActive());
}

TEST_F(HotspotResourceTest, ABundleGivesOneHotspotPerHierarchyFile)
{
    const std::string bundle = HotspotBundle("spots", {"a.bin", "b.bin"});
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        ReadContainer(format, bundle);
        // The bundle is needed only while reading. A mount left behind would make the next
        // format's read fail, as the test with the taken mount point shows.
        EXPECT_FALSE(IsMounted(HotspotResource::kMountPoint));
        for (const char* name : {"a", "b"}) {
            SCOPED_TRACE(name);
            HotspotResource* hotspot = Held(name);
            ASSERT_NE(hotspot, nullptr);
            // The hotspot itself belongs under the context; the container finds it through a
            // second resource named with "_ref".
            EXPECT_EQ(hotspot->GetParent(), m_Context.get());
            // The container holds it through a reference.
            tavik::Resource* held = m_Container->FindResourceInHolder((std::string(name) + "_ref").c_str());
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(tavik::ResourceRef::GetTarget(held), hotspot);
            ASSERT_NE(hotspot->GetNode(), nullptr);
            // The file's stem has become the name of both the hotspot and its node.
            EXPECT_STREQ(hotspot->GetNode()->GetInstanceName(), name);
            EXPECT_EQ(hotspot->GetLayerNodeType(), tavik::Node::LAYER_NODE_GEOMETRY);
            // A hotspot starts hidden but still takes part in collision, tested down to its
            // triangles.
            EXPECT_FALSE(hotspot->IsVisible());
            EXPECT_FLOAT_EQ(hotspot->GetBlendAlpha(), HotspotResource::kDebugAlpha);
            EXPECT_EQ(hotspot->GetCollisionPrecision(), tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE);
            EXPECT_TRUE(hotspot->AreCollisionEventsEnabled());
        }
        m_Container.reset();
        m_Context.reset();
    }
}

TEST_F(HotspotResourceTest, ABundleThatCannotBeOpenedOrMountedMakesNoHotspot)
{
    const std::string bundle = HotspotBundle("spots", {"a.bin"});
    {
        // Each block has its own recorder, so a warning from one case cannot satisfy the next.
        tavik_test::WarningRecorder warnings;
        ReadContainer(Format::Native, m_Folder.Virtual("missing"));
        // An empty holder shows that nothing was added, not even a hotspot without a node.
        EXPECT_EQ(m_Context->GetHolder().Begin(), m_Context->GetHolder().End());
        EXPECT_FALSE(IsMounted(HotspotResource::kMountPoint));
        EXPECT_TRUE(warnings.Contains("\"" + m_Folder.Virtual("missing") + "\" cannot be opened"));
    }
    {
        // A bundle whose index is cut is refused when the drive is made.
        std::ofstream(m_Folder.Native("cut.fat"), std::ios::binary) << "\x05";
        // The temporary streams close at the end of their statements, so both files are on disk
        // before the read.
        std::ofstream(m_Folder.Native("cut.big"), std::ios::binary) << "";
        tavik_test::WarningRecorder warnings;
        ReadContainer(Format::Native, m_Folder.Virtual("cut"));
        EXPECT_EQ(m_Context->GetHolder().Begin(), m_Context->GetHolder().End());
        EXPECT_FALSE(IsMounted(HotspotResource::kMountPoint));
        EXPECT_TRUE(warnings.Contains("\"" + m_Folder.Virtual("cut") + "\" cannot be opened"));
    }
    {
        // The mount point is someone else's: it stays as it was.
        ASSERT_EQ(oxa::FileManager::Instance().Mount(HotspotResource::kMountPoint, m_Folder.Virtual().c_str()),
                  oxa::FileManager::MountOk);
        tavik_test::WarningRecorder warnings;
        // The bundle is a good one here, so only the taken mount point can stop the read.
        ReadContainer(Format::Native, bundle);
        EXPECT_EQ(m_Context->GetHolder().Begin(), m_Context->GetHolder().End());
        // The reader may unmount only what it mounted itself.
        EXPECT_TRUE(IsMounted(HotspotResource::kMountPoint));
        EXPECT_TRUE(warnings.Contains("\"" + bundle + "\" cannot be mounted"));
        // The file manager outlives the test, and other tests expect this point to be free.
        oxa::FileManager::Instance().Unmount(HotspotResource::kMountPoint);
    }
}

TEST_F(HotspotResourceTest, AnEntryThatCannotBeReadIsSkipped)
{
    // One good entry and two bad ones: bytes that are no archive, and a name without an extension.
    const std::string bundle =
        HotspotBundle("spots", {"a.bin"}, {{"broken.bin", "not an archive"}, {"plain", "no dot"}});
    // ReadContainer is not used because it makes a new context, and the name "a" must be taken
    // before the read.
    m_Context = std::make_unique<tavik::Context>("/ctx/");
    // A name already held by the context keeps its first owner.
    auto* taken = new tavik::Resource();
    taken->SetName("a");
    ASSERT_TRUE(m_Context->AddResource(taken));
    m_Container.reset(tavik::ContainerResource::Create());
    tavik_test::WarningRecorder warnings;
    tavik_test::Read(Format::Native, ContainerRecord(Format::Native, bundle), [&](oxa::Serializer& s) {
        HotspotResource::SerializeHotspots(s, m_Context.get(), m_Container.get());
    });
    EXPECT_EQ(m_Context->FindResourceInHolder("a"), taken);
    // A hotspot that its context refuses leaves no reference in the container either.
    EXPECT_EQ(m_Container->GetHolder().Begin(), m_Container->GetHolder().End());
    // The warnings give the path under the mount point without the extension: "broken.bin" appears
    // as "broken".
    EXPECT_TRUE(warnings.Contains("\"notshared/hotspots/hierarchy/broken\""));
    EXPECT_TRUE(warnings.Contains("\"notshared/hotspots/hierarchy/plain\""));
    EXPECT_TRUE(warnings.Contains("\"a\" of \"" + bundle + "\" cannot join its context"));
    // The mount point is freed even though no entry gave a hotspot.
    EXPECT_FALSE(IsMounted(HotspotResource::kMountPoint));
}

TEST_F(HotspotResourceTest, AClass13FileBecomesTheHotspotsContainerOfItsContext)
{
    const std::string bundle = HotspotBundle("spots", {"h_to_w1_z2_n3.bin"});
    tavik::ResourceLoader::Instance(); // registers the hotspot reader
    m_Folder.WriteText("spots.bin", tavik::HostOrderBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        // The class identifier follows the header and tells the loader which reader to use; the
        // rest repeats the fields of ContainerRecord.
        uint32_t classId = HotspotResource::ResourceID();
        writer.Serialize(classId);
        uint32_t unused = 0;
        writer.Serialize(unused);
        oxa::BasicString path(bundle.c_str());
        writer.Begin();
        tavik::SerializeString(path, writer);
        writer.End();
    }));

    tavik::Context context("/ctx/");
    tavik::LoadingRequestBinary request(m_Folder.Virtual("spots.bin").c_str());
    request.Load(&context);
    // Here no container is passed in: it is made during loading and found in the context under
    // this fixed name.
    tavik::Resource* container = context.FindResourceInHolder("hotspots_container");
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->FindResourceInHolder("h_to_w1_z2_n3_ref"), nullptr);
    auto* hotspot = static_cast<HotspotResource*>(context.FindResourceInHolder("h_to_w1_z2_n3"));
    ASSERT_NE(hotspot, nullptr);
    EXPECT_TRUE(hotspot->GetDestination());
    // The file name became the hotspot's name, and that name gave the path: 1, 2 and 3 make w1,
    // z02 and n003.
    EXPECT_STREQ(hotspot->GetDestinationPath().c_str(), "/gamedata/global/w1/z02/n003/w1_z02_n003");
}

TEST_F(HotspotResourceTest, ATextEntryTakesItsNodeFromTheContextsHotspotBundle)
{
    std::filesystem::create_directories(m_Folder.Native("ctx/graphic"));
    // The returned path is not needed: the bundle is found by its place, "graphic/hotspots" under
    // the context's own path.
    HotspotBundle("ctx/graphic/hotspots", {"door.bin"});
    tavik::Context context(m_Folder.Virtual("ctx/").c_str());
    // The entry holds no path, so the loader takes the bundle's place from this shared setting.
    tavik::ResourceLoader::SetLoadingContext(&context);
    // The entry's name selects the file: "door" takes its node from "door.bin".
    const std::string text = "resource(hotspot, door)\n";
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "spots.dsc"));
    ASSERT_NE(file, nullptr);
    std::unique_ptr<tavik::Resource> resource(
        tavik::ResourceLoader::Create(static_cast<oxa::ParsedEntry*>(file->GetChild(0))));
    // Cleared before the checks on the resource, because a failed ASSERT returns at once and would
    // leave the loader pointing at this local context.
    tavik::ResourceLoader::SetLoadingContext(nullptr);
    ASSERT_NE(resource, nullptr);
    ASSERT_TRUE(resource->IsInstanceOf(HotspotResource::GetStaticType()));
    auto* hotspot = static_cast<HotspotResource*>(resource.get());
    ASSERT_NE(hotspot->GetNode(), nullptr);
    EXPECT_STREQ(hotspot->GetNode()->GetInstanceName(), "door");
    // A hotspot from text starts with the same settings as one from a container record.
    EXPECT_FALSE(hotspot->IsVisible());
    EXPECT_EQ(hotspot->GetLayerNodeType(), tavik::Node::LAYER_NODE_GEOMETRY);
    EXPECT_FLOAT_EQ(hotspot->GetBlendAlpha(), HotspotResource::kDebugAlpha);
}

} // namespace
} // namespace tavik_hotspot_test
