/*
 * Loads small scenes from archives and bigfiles through four loaders that a probe makes callable.
 * Each test builds its own input: SceneFile saves a node tree and returns its bytes, which go to a
 * plain file or, through WriteBigFile, into a bigfile under a chosen entry name. The x position of
 * the root is a mark, so ExpectScene can tell which entry was really loaded. After the bigfile
 * loads the tests also ask whether the export mount point is free again, because the file manager
 * is one shared instance and a leftover mount would make the next load fail.
 */
#include "../../TavikTestUtil.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <bigfile/BigFileWriter.h>
#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra_loader/Module.h>
#include <orvo/Module.h>
#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_recording/Recorder.h>

#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/QueryDevice.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tavik_scene_test {
namespace {

using tavik::NevraNodeResource;

// The loaders are for subclasses: a probe opens them to the tests.
class Probe : public NevraNodeResource {
public:
    using NevraNodeResource::CreateFromBigFile;
    using NevraNodeResource::LoadFromArchive;
    using NevraNodeResource::LoadFromBigFile;
    using NevraNodeResource::LoadFromBigFileMultiExport;
};

// Brings up the modules a load needs and a context whose folder is ctx/ inside a temporary folder.
// The module counts and the loading context are global state, so each test has to put them back.
class HierarchyLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oxa::QueryDevice::SetSilent(true);
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
        // Each count is read before its own Init, so that TearDown returns to the value found here
        // however far the test raised it.
        m_NevraCount = nevra::GetInitCount();
        nevra::Init();
        m_SceneLoaderCount = nevra_loader::GetInitCount();
        nevra_loader::Init();
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual("ctx/").c_str(), tavik::ContextIdentifier(1, 2, 3));
        // The loaders take the context folder from this setting; without it they find no folder,
        // as the second test shows.
        tavik::ResourceLoader::SetLoadingContext(m_Context.get());
    }
    void TearDown() override
    {
        // The loader was given a bare pointer, so it is cleared before the context behind it is
        // destroyed.
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        m_Context.reset();
        nevra_loader::SetInitCount(m_SceneLoaderCount);
        nevra::SetInitCount(m_NevraCount);
        // One Shutdown would undo only one Init; the loop runs the count down to zero whatever it
        // has reached.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        // Last, after the shutdowns, so that nothing recorded up to then reaches the next test.
        orvo_recording::Recorder::Get().Reset();
    }

    // A scene file as the exporter writes it: a root at x = `mark` with two
    // children.
    std::string SceneFile(float mark)
    {
        oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        // Element 3 is the x of the translation, the one ExpectScene reads back.
        matrix.m[3] = mark;
        root->SetLocalMatrix(matrix);
        root->AddChild(nevra::Node::Create());
        root->AddChild(nevra::Node::Create());
        oxa::FileArchive archive(NevraNodeResource::ARCHIVE_DEFAULT_VERSION, m_Folder.Virtual("export/").c_str(),
                                 nullptr);
        // The resource name becomes the file name: "scene" in export/ is read back as
        // export/scene.bin. Each call writes that same file again, so callers get the bytes and
        // not a path.
        archive.SetResourceName(orvo_loader::ToObject(root.Get()), "scene");
        archive.BeginSave();
        archive.Save(*oxa::ClassDescriptor::Find("nevra::Node"), orvo_loader::ToObject(root.Get()));
        archive.EndSave();
        return m_Folder.ReadText("export/scene.bin");
    }

    // The entries come as a map, so equal names collapse into one entry before the writer sees
    // them; the test of long names depends on that.
    void WriteBigFile(const std::string& relative, const std::map<std::string, std::string>& entries,
                      oxa::BigFileWriter::Layout layout = oxa::BigFileWriter::TwoFiles)
    {
        oxa::BigFileWriter writer;
        for (const auto& [name, bytes] : entries)
            writer.Add(name, bytes);
        writer.Write(m_Folder.Virtual(relative).c_str(), layout);
    }

    static void ExpectScene(const oxa::RefPtr<nevra::Node>& node, float mark)
    {
        // ASSERT leaves only this helper, not the calling test. It keeps the lines below from
        // following a null node, and the test goes on with its next check.
        ASSERT_TRUE(node);
        EXPECT_EQ(mark, node->GetLocalMatrix()->m[3]);
        EXPECT_EQ(2u, node->GetChildrenCount());
    }

    // Whether the export mount point is still served; asking removes it.
    static bool ExportMountLeft()
    {
        // MountOk from Unmount means that something was still mounted. As the question itself
        // frees the mount point, asking twice in a row can give two different answers.
        return oxa::FileManager::Instance().Unmount(NevraNodeResource::kExportMountPoint) ==
               oxa::FileManager::MountOk;
    }

    // Declared first and so destroyed last, after the members that use paths inside it.
    oxa::test::TempFolder m_Folder{"tavik-hierarchy"};
    std::unique_ptr<tavik::Context> m_Context;
    Probe m_Probe;
    int32_t m_NevraCount = 0;
    int32_t m_SceneLoaderCount = 0;
};

// The marks 1 to 6 all differ, so a loader that picked the wrong file or entry would return a
// valid scene and still fail on its x.
TEST_F(HierarchyLoadingTest, EachLoaderFindsItsBundleAndEntry)
{
    // From the context's own folder, no bigfile.
    m_Folder.WriteText("ctx/graphic/plain.bin", SceneFile(1));
    m_Folder.WriteText("ctx/top.bin", SceneFile(2));
    ExpectScene(m_Probe.LoadFromArchive(nullptr, "plain", "graphic/"), 1);
    // A null subfolder means the context folder itself, here ctx/top.bin.
    ExpectScene(m_Probe.LoadFromArchive(nullptr, "top", nullptr), 2);

    // Context folder + subfolder + name, entry notshared/<name>/root.
    WriteBigFile("ctx/export/tree", {{"notshared/tree/root.bin", SceneFile(3)}});
    ExpectScene(m_Probe.LoadFromBigFile(nullptr, "tree", "export/"), 3);
    EXPECT_FALSE(ExportMountLeft());

    // Context folder + "graphic/" + name, entry notshared/<name>/hierarchy/<file>.
    WriteBigFile("ctx/graphic/multi",
                 {{"notshared/multi/hierarchy/part1.bin", SceneFile(4)}, {"notshared/multi/hierarchy/part2.bin", SceneFile(5)}},
                 oxa::BigFileWriter::OneFile);
    // The second part is asked for first, so the result has to follow the name and not the order
    // of the entries.
    ExpectScene(m_Probe.LoadFromBigFileMultiExport(nullptr, "multi", "part2"), 5);
    ExpectScene(m_Probe.LoadFromBigFileMultiExport(nullptr, "multi", "part1"), 4);
    EXPECT_FALSE(ExportMountLeft());

    // A bundle path taken as it stands, entry notshared/<name>/hierarchy/<name>.
    WriteBigFile("bundles/lamp", {{"notshared/lamp/hierarchy/lamp.bin", SceneFile(6)}});
    // This bigfile lies outside ctx/, which shows that the context folder is not put in front of
    // the path.
    ExpectScene(m_Probe.CreateFromBigFile(m_Folder.Virtual("bundles/lamp").c_str(), "lamp"), 6);
    EXPECT_FALSE(ExportMountLeft());
}

TEST_F(HierarchyLoadingTest, WhatCannotBeLoadedGivesNullAndLeavesNoMount)
{
    tavik_test::WarningRecorder warnings;
    WriteBigFile("ctx/export/tree", {{"notshared/tree/root.bin", SceneFile(3)}});

    // A missing bigfile mounts nothing.
    EXPECT_FALSE(m_Probe.LoadFromBigFile(nullptr, "absent", "export/"));
    EXPECT_TRUE(warnings.Contains("cannot be opened"));
    EXPECT_FALSE(ExportMountLeft());
    // A missing entry: the bigfile was mounted, and is not any more.
    WriteBigFile("ctx/graphic/multi", {{"notshared/multi/hierarchy/part1.bin", SceneFile(4)}});
    // The bigfile opens and only the entry is absent, so the loader has to undo a mount it has
    // already made.
    EXPECT_FALSE(m_Probe.LoadFromBigFileMultiExport(nullptr, "multi", "nothing"));
    EXPECT_FALSE(ExportMountLeft());
    EXPECT_FALSE(m_Probe.LoadFromArchive(nullptr, "absent", nullptr));
    EXPECT_TRUE(warnings.Contains("does not exist"));

    // A corrupt entry raises, and the mount goes all the same.
    WriteBigFile("ctx/export/broken", {{"notshared/broken/root.bin", std::string("oxa/b0-l\x01\0\0\0\xFF\xFF", 14)}});
    // The length 14 is given above because the bytes contain zeros; without it the string would
    // end after nine characters. The unmount has to happen while the exception leaves the loader.
    EXPECT_THROW(m_Probe.LoadFromBigFile(nullptr, "broken", "export/"), oxa::Exception);
    EXPECT_FALSE(ExportMountLeft());
    // So does a cut scene file.
    const std::string scene = SceneFile(7);
    WriteBigFile("ctx/export/cut", {{"notshared/cut/root.bin", scene.substr(0, scene.size() - 5)}});
    EXPECT_THROW(m_Probe.LoadFromBigFile(nullptr, "cut", "export/"), oxa::Exception);
    EXPECT_FALSE(ExportMountLeft());

    // Outside a context's loading there is no context folder.
    tavik::ResourceLoader::SetLoadingContext(nullptr);
    EXPECT_FALSE(m_Probe.LoadFromBigFile(nullptr, "tree", "export/"));
    EXPECT_TRUE(warnings.Contains("outside a context's loading"));
    // Set again, so that the next load is refused for the mount point and not for a missing
    // context.
    tavik::ResourceLoader::SetLoadingContext(m_Context.get());

    // A mount point served by someone else is left to them.
    {
        oxa::test::TempFolder other{"tavik-other-export"};
        ASSERT_EQ(oxa::FileManager::MountOk,
                  oxa::FileManager::Instance().Mount(NevraNodeResource::kExportMountPoint, other.Native().c_str()));
        EXPECT_FALSE(m_Probe.LoadFromBigFile(nullptr, "tree", "export/"));
        EXPECT_TRUE(warnings.Contains("cannot be mounted"));
        // True means that the refused load did not unmount what it had not mounted. The question
        // also removes this mount before the folder behind it goes away.
        EXPECT_TRUE(ExportMountLeft());
    }
}

TEST_F(HierarchyLoadingTest, ANameThatDoesNotFitIsRefusedNeverCut)
{
    tavik_test::WarningRecorder warnings;
    // "notshared/" + name + "/hierarchy/" + name is 21 + 2n characters, at
    // most 255; its path, "/orvo_export/" + entry + ".bin", at most 255 as
    // well. Each bigfile also holds the entry its name would be cut to.
    const auto entryOf = [](size_t n) {
        const std::string name(n, 'a');
        return "notshared/" + name + "/hierarchy/" + name;
    };
    // At 108 the entry has 237 characters and the path 254, so both fit. At 109 the path has 256,
    // one too many. At 117 the entry has exactly 255 but the path 272. At 118 the entry, with 257,
    // is too long as well.
    for (auto [n, loads] : {std::pair<size_t, bool>{108, true}, {109, false}, {117, false}, {118, false}}) {
        SCOPED_TRACE(n);
        const std::string entry = entryOf(n);
        const std::string bundle = "bundles/long" + std::to_string(n);
        // Marks 9 and 10 stand under the names left by cutting the entry at 255, or the path at
        // 255 less its 13 characters of mount point, so a cut name could find a real scene. At 108
        // nothing is cut, the three keys are equal, and the map is expected to keep the first,
        // mark 8.
        WriteBigFile(bundle, {{entry + ".bin", SceneFile(8)},
                              {entry.substr(0, 255) + ".bin", SceneFile(9)},
                              {(std::string("/orvo_export/") + entry + ".bin").substr(13, 255 - 13), SceneFile(10)}});
        oxa::RefPtr<nevra::Node> node =
            m_Probe.CreateFromBigFile(m_Folder.Virtual(bundle).c_str(), std::string(n, 'a').c_str());
        if (loads)
            ExpectScene(node, 8);
        else
            EXPECT_FALSE(node);
        EXPECT_FALSE(ExportMountLeft());
    }
    EXPECT_TRUE(warnings.Contains("is too long for an export entry"));
    EXPECT_TRUE(warnings.Contains("is too long; it is not loaded"));
}

} // namespace
} // namespace tavik_scene_test
