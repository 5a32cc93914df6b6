/*
 * Writes resource lists and the files they name to a test data drive, has them loaded, and checks
 * which resources a context ends up holding and which warnings appeared. Several tests go through
 * Load(), which hands a fresh context to the LoaderManager, and then compare Names() with the
 * expected list and search m_Warnings for part of a message. Others change node, load the start-up
 * contexts or run a single binary request. The autoloader, the parser pool, the engine and the
 * hotspot reader are shared state, so a test sets them before the load that depends on them.
 */
#include "ContextFixture.h"
#include "../../texturebox/TextureBoxRecord.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/QualityDatabaseResource.h>

#include <ozm_base/EncryptedString.h>

#include <base/ParserPool.h>

namespace tavik_test {
namespace {

using tavik::Context;
using tavik::ContextIdentifier;
using tavik::Resource;

class ContextLoadingTest : public ContextTest {
protected:
    // Loads the folder "ctx/" of the data drive as a node context.
    std::unique_ptr<Context> Load(const std::vector<std::string>& extra = {})
    {
        // The name follows from the identifier and not from the folder: 1, 2, 3 gives
        // "w1_z02_n003" although the files lie in ctx/. The caller owns the context.
        auto context = std::make_unique<Context>("/gamedata/ctx/", ContextIdentifier(1, 2, 3));
        tavik::LoaderManager::GetSingletonInstance()->LoadContext(context.get(), extra);
        return context;
    }
    // Gives the names in the holder's own order, which the expected lists show to be alphabetical
    // and not that of the list file. They are copied, so the result outlives the context in
    // Names(*Load()).
    static std::vector<std::string> Names(const Context& context)
    {
        std::vector<std::string> names;
        for (auto it = context.Begin(); it != context.End(); ++it)
            names.emplace_back(it->first.c_str());
        return names;
    }
};

// A minimal hotspot reader. It takes one number off the stream and adds a child named after the
// context, so finding that child shows that the reader ran and which context it was given.
void ReadHotspots(oxa::Serializer& serializer, Context* context, tavik::ContainerResource* container)
{
    uint32_t unused = 0;
    serializer.Serialize(unused);
    auto* spot = new FakeResource();
    spot->SetName(context->GetName());
    container->AddChild(spot);
}

// Each line of the list tries one form. Comments, blank lines, padding and both line endings are
// accepted; an absolute path, one through ".." and one with a backslash are refused; a missing
// file and an unknown extension are reported.
TEST_F(ContextLoadingTest, EveryKindOfListLine)
{
    WriteContext("ctx/",
                 "; a comment line\r\n"
                 "\r\n"
                 "   bin/one.bin   ; trailing comment\r\n"
                 "logic.bin\n"
                 "spots.bin\n"
                 "sound.bin\n"
                 "texts.dsc\n"
                 "ai/Door/front_door.ai\n"
                 "/gamedata/ctx/bin/one.bin\n"
                 "bin/../../common/secret.bin\n"
                 "..\\outside.bin\n"
                 "missing.bin\n"
                 "notes.txt\n",
                 {{"bin/one.bin", BinaryFile(FakeResource::kClassId, "one")},
                  {"logic.bin", BinaryFile(tavik::Autoloader::kAiClass, "logic")},
                  {"spots.bin", BinaryFile(tavik::Autoloader::kHotspotsClass, "spots")},
                  {"sound.bin", BinaryFile(tavik::Autoloader::kSoundLoaderClass, "sound")},
                  {"texts.dsc", "resource(fake, first, x)\nother(fake, ignored)\nresource(fake, second)\n"},
                  {"ai/Door/front_door.ai", "init"},
                  {"notes.txt", "text"}});
    // The file does exist at the place the ".." path leads to, so its absence from the names shows
    // that the path was refused and not that nothing was found.
    m_Data.WriteText("common/secret.bin", BinaryFile(FakeResource::kClassId, "secret"));

    // Without a hotspot reader class 13 is skipped (the framework's
    // registrations give one).
    tavik::LoadingRequestBinary::RegisterHotspotSerializer(nullptr);
    std::unique_ptr<Context> context = Load();
    EXPECT_STREQ("w1_z02_n003", context->GetName());
    // one.bin gives "one", texts.dsc gives "first" and "second" (its other(...) line is passed
    // over), the .ai file gives "front_door" and sound.bin gives "sound". Nothing appears for
    // spots.bin without a reader.
    EXPECT_EQ((std::vector<std::string>{"first", "front_door", "one", "second", "sound"}), Names(*context));
    EXPECT_EQ("Door", static_cast<FakeResource*>(context->FindResourceInHolder("front_door"))->Extra());
    EXPECT_EQ(context.get(), static_cast<FakeResource*>(context->FindResourceInHolder("first"))->LoadingContext());
    EXPECT_STREQ("/gamedata/ctx/bin/one.bin", context->GetSourceFile(context->FindResourceInHolder("one")));
    EXPECT_TRUE(m_Warnings.Contains("hotspots cannot be read"));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/ctx/bin/one.bin\" in the list"));
    EXPECT_TRUE(m_Warnings.Contains("\"bin/../../common/secret.bin\" in the list"));
    EXPECT_TRUE(m_Warnings.Contains("\"..\\outside.bin\" in the list"));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/ctx/missing.bin\" is missing"));
    EXPECT_TRUE(m_Warnings.Contains("notes.txt\" is no kind of resource file"));
    EXPECT_EQ(nullptr, tavik::LoaderManager::GetSingletonInstance()->GetLoadingContext());

    // With the reader, and with the sound loader and the logic switched off.
    tavik::LoadingRequestBinary::RegisterHotspotSerializer(&ReadHotspots);
    // Both "false" and "no" count as off. Reload() has to follow, so that the autoloader takes up
    // the new preferences before the next load.
    tavik::Engine::GetSingletonInstance()->GetPreference().Set("autoload.soundloader", "false");
    tavik::Engine::GetSingletonInstance()->GetPreference().Set("autoload.ai", "no");
    tavik::Autoloader::GetSingletonInstance()->Reload();
    context = Load();
    EXPECT_EQ((std::vector<std::string>{"first", "hotspots_container", "one", "second"}), Names(*context));
    EXPECT_NE(nullptr, context->FindResource("hotspots_container.w1_z02_n003"));
}

// An unknown class is an error and not a plain "disabled": the lookup raises, so a caller has to
// ask about listed classes only.
TEST_F(ContextLoadingTest, TheAutoloaderKnowsOnlyItsClasses)
{
    tavik::Autoloader* autoloader = tavik::Autoloader::GetSingletonInstance();
    EXPECT_TRUE(autoloader->IsEnabled(1));
    EXPECT_TRUE(autoloader->IsEnabled(35));
    try {
        autoloader->IsEnabled(7);
        ADD_FAILURE() << "a class outside the list was answered";
    } catch (const oxa::Exception& error) {
        EXPECT_STREQ("SortedList Exception: Key not found.", error.GetReason());
    }
}

// Failures are tried at three stages. broken, cut and loads_badly never enter the context,
// activates_badly goes on Activate() and deactivates_badly on Deactivate(), which leaves fine and
// good.
TEST_F(ContextLoadingTest, AResourceThatFailsIsReportedWithItsFileAndDropped)
{
    WriteContext("ctx/", "broken.bin\ncut.bin\nlist.dsc\ngood.bin\n",
                 {{"broken.bin", BinaryFile(FakeResource::kThrowingClassId, "broken")},
                  {"cut.bin", BinaryFile(FakeResource::kClassId, "cut").substr(0, 14)},
                  {"list.dsc", "resource(fake, loads_badly, load_throws)\nresource(fake, activates_badly, activate_throws)\n"
                               "resource(fake, deactivates_badly, deactivate_throws)\nresource(fake, fine)\n"},
                  {"good.bin", BinaryFile(FakeResource::kClassId, "good")}});
    std::unique_ptr<Context> context = Load();
    EXPECT_EQ((std::vector<std::string>{"activates_badly", "deactivates_badly", "fine", "good"}), Names(*context));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/ctx/broken.bin\" failed to load (binary broke)"));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/ctx/cut.bin\" failed to load"));
    EXPECT_TRUE(m_Warnings.Contains("\"/gamedata/ctx/list.dsc\": the resource \"loads_badly\" failed to load"));

    // The raise is caught inside Activate(), which goes on to the other resources and still makes
    // the node active.
    context->Activate();
    EXPECT_EQ((std::vector<std::string>{"deactivates_badly", "fine", "good"}), Names(*context));
    EXPECT_TRUE(m_Warnings.Contains("\"activates_badly\" of \"/gamedata/ctx/list.dsc\" failed to activate"));
    EXPECT_TRUE(context->GetNode()->IsActive());

    // Its deactivation the same: the others are left all the same.
    TakeLog();
    context->Deactivate();
    EXPECT_EQ((std::vector<std::string>{"fine", "good"}), Names(*context));
    EXPECT_TRUE(m_Warnings.Contains(
        "\"deactivates_badly\" of \"/gamedata/ctx/list.dsc\" failed to deactivate (deactivation broke); it is dropped"));
    const std::vector<std::string> log = TakeLog();
    for (const std::string name : {"fine", "good"}) {
        // The space after the name keeps a longer name with the same beginning from matching; what
        // follows it in the line is not compared.
        const auto deactivated = [&](const std::string& line) { return line.starts_with("deactivate " + name + " "); };
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), deactivated)) << name << testing::PrintToString(log);
    }
    EXPECT_FALSE(context->GetNode()->IsActive());
}

// A list grown past what a list may hold (zeros appended) is named and not
// read: the context stays empty rather than taking a gigabyte and seconds.
TEST_F(ContextLoadingTest, AListLargerThanAListMayBeIsNamedAndNotRead)
{
    WriteContext("ctx/", "good.bin\n", {{"good.bin", BinaryFile(FakeResource::kClassId, "good")}});
    // 1 << 30 is 1073741824 bytes, the 1024.0 MiB of the message and 64 times the limit of 16 MiB.
    // The cast makes the shift 64 bits wide.
    std::filesystem::resize_file(m_Data.Native("ctx/binarizer_loader.log"), uint64_t(1) << 30); // sparse
    std::unique_ptr<Context> context = Load();
    EXPECT_TRUE(Names(*context).empty());
    EXPECT_TRUE(m_Warnings.Contains("The list of resource files \"/gamedata/ctx/binarizer_loader.log\" cannot be read: "
                                    "the resource list /gamedata/ctx/binarizer_loader.log is 1073741824 bytes "
                                    "(1024.0 MiB), more than the 16.0 MiB a resource list may hold; the context stays "
                                    "empty."))
        << testing::PrintToString(m_Warnings.Texts());
}

// The node's panorama has no name and its bundle is named by the node's
// mount: a report of it names the node and its folder.
TEST_F(ContextLoadingTest, APanoramaThatCannotBeOpenedIsNamedWithItsNode)
{
    // The name stays unset, hence the empty quotes in the expected warning; no bundle is written,
    // so opening it has to fail.
    tavik::TextureBoxRecord box;
    box.bundle = "/node/panorama.ozmb";
    // The order matters: header, class id, then the resource's own data. The id goes through a
    // variable because Serialize() works on a reference.
    WriteContext(NodeFolder(1, 2, 3), "box.bin\n", {{"box.bin", tavik::HostOrderBytes([&](oxa::BinaryWriter& writer) {
                                                       writer.WriteUniqueHeader();
                                                       uint32_t id = tavik::TextureBox::ResourceID();
                                                       writer.Serialize(id);
                                                       box.Write(writer);
                                                   })}});
    // Load() would not do here: the bundle path starts at /node/, which a change of node makes
    // point to that node's files.
    ChangeTo(1, 2, 3);
    EXPECT_TRUE(m_Warnings.Contains("Texture box \"\" of \"w1_z02_n003\" (/gamedata/" + NodeFolder(1, 2, 3) +
                                    "): the bundle \"/node/panorama.ozmb\" cannot be opened"))
        << testing::PrintToString(m_Warnings.Texts());
}

// A tree of resources, as the game's state is kept: containers nest, a name
// taken twice in one container keeps the first, and a resource that fails
// takes only itself out of the tree.
TEST_F(ContextLoadingTest, AResourceHolderSectionGivesTheContextATree)
{
    WriteContext("ctx/", "state.dsc\n",
                 {{"state.dsc", "{resource_holder:state\n"
                                "  {resource_holder:game\n"
                                "    resource(fake, last_node)\n"
                                "  }\n"
                                "  resource(fake, chest)\n"
                                "  resource(fake, chest, second)\n"
                                "  resource(fake, broken, load_throws)\n"
                                "  {other:ignored\n"
                                "    resource(fake, hidden)\n"
                                "  }\n"
                                "}\n"
                                "resource(fake, beside)\n"}});
    std::unique_ptr<Context> context = Load();
    EXPECT_EQ((std::vector<std::string>{"beside", "state"}), Names(*context));
    auto* state = dynamic_cast<tavik::ContainerResource*>(context->FindResourceInHolder("state"));
    ASSERT_NE(nullptr, state);
    Resource* game = state->FindResourceInHolder("game");
    ASSERT_NE(nullptr, dynamic_cast<tavik::ContainerResource*>(game));
    EXPECT_NE(nullptr, game->FindResourceInHolder("last_node"));
    auto* chest = dynamic_cast<FakeResource*>(state->FindResourceInHolder("chest"));
    ASSERT_NE(nullptr, chest);
    // The first chest has no third argument, so an empty extra text tells it from the refused one,
    // which has "second".
    EXPECT_EQ("", chest->Extra());
    EXPECT_EQ(nullptr, state->FindResourceInHolder("broken"));
    EXPECT_EQ(nullptr, state->FindResourceInHolder("ignored"));
    EXPECT_EQ(nullptr, state->FindResourceInHolder("hidden"));
    EXPECT_TRUE(m_Warnings.Contains("\"state\" already holds a resource \"chest\""));
}

TEST_F(ContextLoadingTest, AKeptDescriptionIsReadFromTheCacheUntilItsPathIsReleased)
{
    // A loader that empties the cache under the walk frees a description
    // parsed for the load alone as it would a kept one: neither may go.
    WriteContext("ctx/", "texts.dsc\n",
                 {{"texts.dsc", "resource(fake, first, release_cache)\nresource(fake, second)\n"}});
    const std::string path = "/gamedata/ctx/texts.dsc";
    // Loading first empties the cache while the walk still has second to read; finding both names
    // shows that the description stayed alive until the end.
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), Names(*Load()));
    EXPECT_FALSE(oxa::ParserPool::IsKept(path.c_str()));
    EXPECT_EQ(0u, oxa::ParserPool::GetCachedFileCount());

    // The kept folder is a setting of the whole pool and would carry over into later tests; the
    // destructor takes it back however this test ends.
    struct Keep {
        Keep() { oxa::ParserPool::KeepFilesUnder("/gamedata/ctx/"); }
        ~Keep() { oxa::ParserPool::KeepFilesUnder(nullptr); }
    } keep;
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), Names(*Load()));
    // The tree outlived the load; a file rewritten behind the cache's back
    // is not read again until its path is released.
    EXPECT_EQ(1u, oxa::ParserPool::GetCachedFileCount());
    m_Data.WriteText("ctx/texts.dsc", "resource(fake, third)\n");
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), Names(*Load()));
    // Releasing the path is what makes the pool read the file again, and only then does third
    // appear.
    oxa::ParserPool::ReleaseCachedPath(path.c_str());
    EXPECT_EQ((std::vector<std::string>{"third"}), Names(*Load()));
}

TEST_F(ContextLoadingTest, TheContextsOwnDataFeedsItsNodeButNeverItsName)
{
    // Absent: the node's defaults.
    WriteContext("ctx/", "");
    std::unique_ptr<Context> context = Load();
    EXPECT_STREQ("w1_z02_n003", context->GetName());
    ASSERT_NE(nullptr, context->GetNode());

    // Present: read, but the stored name does not count.
    const std::string bytes = tavik::HostOrderBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        uint32_t id = Context::ResourceID();
        writer.Serialize(id);
        Context stored("/x/", ContextIdentifier(9, 9, 9));
        stored.SetName("stored_name");
        stored.GetNode()->SetName("viewpoint");
        stored.Serialize(writer);
    });
    m_Data.WriteText("ctx/context.bin", bytes);
    context = Load();
    EXPECT_STREQ("w1_z02_n003", context->GetName());
    EXPECT_STREQ("viewpoint", context->GetNode()->GetName());

    // Another class, or a cut file: reported, defaults kept.
    m_Data.WriteText("ctx/context.bin", BinaryFile(7, "container"));
    context = Load();
    EXPECT_TRUE(m_Warnings.Contains("not a context"));
    // Only the last three bytes are missing, so header and class id are still right and the
    // reading fails in the data after them.
    m_Data.WriteText("ctx/context.bin", bytes.substr(0, bytes.size() - 3));
    context = Load();
    EXPECT_TRUE(m_Warnings.Contains("could not be read"));
    EXPECT_STREQ("w1_z02_n003", context->GetName());
    // Neither binary header: the same, never an escaping throw.
    m_Data.WriteText("ctx/context.bin", "not a binary file at all");
    context = Load();
    EXPECT_TRUE(m_Warnings.Contains("neither binary header"));
    EXPECT_STREQ("w1_z02_n003", context->GetName());
}

TEST_F(ContextLoadingTest, ABinaryRequestActsOnTheResourceItLoaded)
{
    m_Data.WriteText("ctx/one.bin", BinaryFile(FakeResource::kClassId, "one"));
    Context context("/gamedata/ctx/", ContextIdentifier(1, 2, 3));
    tavik::LoadingRequestBinary request("/gamedata/ctx/one.bin");
    // The counter is static and runs on from earlier loads, so only the difference counts.
    const uint32_t before = tavik::LoadingRequestBinary::GetLoadedCount();
    request.Load(&context);
    EXPECT_EQ(before + 1, tavik::LoadingRequestBinary::GetLoadedCount());
    ASSERT_NE(nullptr, request.GetResource());
    EXPECT_EQ(request.GetResource(), context.FindResourceInHolder("one"));
    // Drops the lines logged by the load, so that the three lines checked below are those of
    // Activate(), Deactivate() and Unload().
    TakeLog();
    request.Activate();
    request.Deactivate();
    request.Unload(&context);
    EXPECT_EQ(nullptr, request.GetResource());
    EXPECT_EQ(nullptr, context.FindResourceInHolder("one"));
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("delete one", log[2]);
}

TEST(Context, ConstructorsNamesAndClass)
{
    Context plain;
    EXPECT_STREQ("", plain.GetPath());
    EXPECT_EQ(ContextIdentifier(0, 0, 0), plain.Identifier());
    EXPECT_EQ(nullptr, plain.GetNode());
    Context pathOnly("/gamedata/shared/");
    EXPECT_EQ(ContextIdentifier::InvalidIdentifier(), pathOnly.Identifier());
    EXPECT_NE(nullptr, pathOnly.GetNode());
    EXPECT_EQ(8u, pathOnly.ID());
    EXPECT_EQ(1u, pathOnly.GetVersion());
    EXPECT_EQ("global", std::string(Context::BuildName(ContextIdentifier(0, 0, 0)).c_str()));
    EXPECT_EQ("shared", std::string(Context::BuildName(ContextIdentifier(255, 255, 255)).c_str()));
    // The zone is padded to two digits and the node to three, the world not at all. These are
    // least widths: 12, 10, 1000 gives w12_z10_n1000 with nothing cut off.
    EXPECT_EQ("w6_z01_n021", std::string(Context::BuildName(ContextIdentifier(6, 1, 21)).c_str()));
    EXPECT_EQ("w12_z10_n1000", std::string(Context::BuildName(ContextIdentifier(12, 10, 1000)).c_str()));
    // Contexts are made by the framework, never by the loader.
    EXPECT_EQ(nullptr, tavik::ResourceLoader::Instance().FindBinaryFactory(Context::ResourceID()));
}

TEST_F(ContextLoadingTest, QualityValuesComeFromTheGlobalDatabaseAtTheEnginesLevel)
{
    WriteContext("common/", "quality.dsc\nres.dsc\n",
                 {{"quality.dsc", "resource(quality_database, quality, \"levels.dsc\")\n"},
                  {"levels.dsc", "entry(\"global.lamp\", 0, 1, 2)\nentry(\"global.wild\", 7, -1, 1)\n"
                                 "entry(\"global.short\", 1)\n"},
                  {"res.dsc", "resource(fake, lamp)\nresource(fake, wild)\nresource(fake, plain)\n"}});
    tavik::Engine::GetSingletonInstance()->SetQualityValue(2);
    Manager()->LoadStartUpContexts();
    // At level 2 the third number counts: 2 for lamp and 1 for wild, whose 7 at level 0 is
    // reported but does not spoil the entry. plain has no entry and gets 0.
    EXPECT_EQ(2u, Resource::GetResource("global.lamp")->GetQualityValue());
    EXPECT_EQ(1u, Resource::GetResource("global.wild")->GetQualityValue());
    EXPECT_EQ(0u, Resource::GetResource("global.plain")->GetQualityValue());
    EXPECT_TRUE(m_Warnings.Contains("\"global.wild\" at level 0: 7 is not 0 to 2"));
    // Entries are counted from 0, so entry 2 is global.short, which has one value in place of
    // three.
    EXPECT_TRUE(m_Warnings.Contains("entry 2 is not (name, q0, q1, q2)"));
    // Taken once: a later level change does not reach a value already read.
    tavik::Engine::GetSingletonInstance()->SetQualityValue(0);
    // A fresh reading at level 0 would give lamp 0, the first number of its entry; the 2 shows
    // that the value was kept.
    EXPECT_EQ(2u, Resource::GetResource("global.lamp")->GetQualityValue());
    EXPECT_EQ(1u, Resource::GetResource("global.wild")->GetQualityValue());
    // Without a database every value is 0.
    Resource loose;
    loose.SetName("lamp");
    // loose has not been asked for its value before, so it has none kept that could answer once
    // the manager and its database are gone.
    tavik::ResourceManager::DestroySingletonInstance();
    EXPECT_EQ(0u, loose.GetQualityValue());
}

} // namespace
} // namespace tavik_test
