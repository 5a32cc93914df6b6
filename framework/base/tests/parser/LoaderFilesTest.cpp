#include "ParsedTreeDump.h"
#include "RecordingHandler.h"
#include "TraceCapture.h"

#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/ParserPool.h>

#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using oxa::Loader;
using oxa::ParserPool;
using oxa::test::Dump;
using oxa::test::Parse;
using oxa::test::RecordingHandler;
using oxa::test::TempFolder;

// Each test starts and ends with an empty cache that keeps nothing.
class LoaderFiles : public ::testing::Test {
protected:
    void SetUp() override { Loader::ReleaseCachedFiles(); }
    void TearDown() override
    {
        ParserPool::KeepFilesUnder(nullptr);
        Loader::ReleaseCachedFiles();
    }

    TempFolder m_Folder;
};

TEST_F(LoaderFiles, ParsesFilesByVirtualPath)
{
    const std::string text = "; settings\n{video width(640) mode(\"full screen\")}\r\n{audio:main volume(0.5)}\n";
    m_Folder.WriteText("game.dsc", text);
    const std::string path = m_Folder.Virtual("game.dsc");
    oxa::test::FilePtr file(oxa::Parser::ParseFile(path.c_str()));
    ASSERT_TRUE(file);
    EXPECT_STREQ(file->GetIdentifier(), path.c_str());
    EXPECT_EQ(Dump(*file), Dump(*Parse(text)));

    m_Folder.WriteText("empty.dsc", "");
    oxa::test::FilePtr empty(oxa::Parser::ParseFile(m_Folder.Virtual("empty.dsc").c_str()));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetChildCount(), 0u);

    EXPECT_EQ(oxa::Parser::ParseFile(m_Folder.Virtual("missing.dsc").c_str()), nullptr);
    EXPECT_EQ(oxa::Parser::ParseFile("/no-such-mount/x.dsc"), nullptr);
    EXPECT_EQ(oxa::Parser::ParseFile(nullptr), nullptr);
}

TEST_F(LoaderFiles, CachesUntilReleased)
{
    m_Folder.WriteText("a.dsc", "{s k(1)}");
    m_Folder.WriteText("A.dsc", "{s k(2)}");
    const std::string lower = m_Folder.Virtual("a.dsc");
    const std::string upper = m_Folder.Virtual("A.dsc");

    oxa::ParsedFile* first = Loader::GetFile(lower.c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(Loader::GetFile(lower.c_str()), first);
    m_Folder.WriteText("a.dsc", "{s k(3)}");
    EXPECT_EQ(Dump(*Loader::GetFile(lower.c_str())), "{s[k(1)]}"); // still the cached tree

    // Paths match exactly: two cache entries, in StringCompare order.
    oxa::ParsedFile* other = Loader::GetFile(upper.c_str());
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 2u);
    EXPECT_EQ(ParserPool::GetCachedFile(0), other); // "A" sorts before "a"
    EXPECT_EQ(ParserPool::GetCachedFile(1), first);
    EXPECT_EQ(ParserPool::GetCachedFile(2), nullptr);
    int visited = 0;
    for (auto entry = ParserPool::GetBegin(); entry != ParserPool::GetEnd(); ++entry, ++visited)
        EXPECT_STREQ(entry->first.Get(), entry->second->GetIdentifier());
    EXPECT_EQ(visited, 2);

    // Released, the file is parsed again on the next request.
    Loader::ReleaseCachedFiles(first);
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 1u);
    oxa::ParsedFile* again = Loader::GetFile(lower.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(Dump(*again), "{s[k(3)]}");

    // A tree the cache did not hand out is left alone.
    auto stranger = Parse("{s}", lower.c_str());
    Loader::ReleaseCachedFiles(stranger.get());
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 2u);
    EXPECT_EQ(Loader::GetFile(lower.c_str()), again);

    // A file that cannot be opened is not cached, so a later call tries again.
    const std::string late = m_Folder.Virtual("late.dsc");
    EXPECT_EQ(Loader::GetFile(late.c_str()), nullptr);
    m_Folder.WriteText("late.dsc", "k");
    EXPECT_NE(Loader::GetFile(late.c_str()), nullptr);
}

TEST_F(LoaderFiles, KeptFilesOutliveTheReleaseOfAll)
{
    for (const char* name : {"kept/a.dsc", "kept/B.dsc", "keptout.dsc", "other.dsc"})
        m_Folder.WriteText(name, std::string("{s k(") + name + ")}");
    const std::string kept = m_Folder.Virtual("kept/");
    auto cached = [](const std::string& path) {
        for (auto entry = ParserPool::GetBegin(); entry != ParserPool::GetEnd(); ++entry)
            if (path == entry->first.Get())
                return true;
        return false;
    };
    auto parseAll = [&] {
        for (const char* name : {"kept/a.dsc", "kept/B.dsc", "keptout.dsc", "other.dsc"})
            ASSERT_TRUE(Loader::GetFile(m_Folder.Virtual(name).c_str()));
    };

    ParserPool::KeepFilesUnder(kept.c_str());
    parseAll();
    oxa::ParsedFile* first = Loader::GetFile(m_Folder.Virtual("kept/a.dsc").c_str());
    Loader::ReleaseCachedFiles();
    // Only the paths under the prefix stay, the same trees, whichever way
    // they are released ("keptout.dsc" starts with the prefix's text but for
    // its slash).
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 2u);
    EXPECT_EQ(Loader::GetFile(m_Folder.Virtual("kept/a.dsc").c_str()), first);
    EXPECT_FALSE(cached(m_Folder.Virtual("keptout.dsc")));
    Loader::ReleaseCachedFiles(first);
    EXPECT_EQ(Loader::GetFile(m_Folder.Virtual("kept/a.dsc").c_str()), first);
    EXPECT_TRUE(ParserPool::IsKept(m_Folder.Virtual("kept/a.dsc").c_str()));
    EXPECT_FALSE(ParserPool::IsKept(m_Folder.Virtual("other.dsc").c_str()));

    // A path goes whatever the case of its letters; others stay.
    const std::string upper = m_Folder.Virtual("kept/A.DSC");
    ParserPool::ReleaseCachedPath(upper.c_str());
    EXPECT_FALSE(cached(m_Folder.Virtual("kept/a.dsc")));
    EXPECT_TRUE(cached(m_Folder.Virtual("kept/B.dsc")));
    ParserPool::ReleaseCachedPath(m_Folder.Virtual("kept/missing.dsc").c_str());
    ParserPool::ReleaseCachedPath(nullptr);
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 1u);

    // With the prefix dropped, the next release takes everything.
    ParserPool::KeepFilesUnder(nullptr);
    parseAll();
    Loader::ReleaseCachedFiles();
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 0u);
    ParserPool::KeepFilesUnder(kept.c_str());
    ParserPool::KeepFilesUnder("");
    parseAll();
    Loader::ReleaseCachedFiles();
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 0u);
}

TEST_F(LoaderFiles, RequestsNameFileAndSection)
{
    static RecordingHandler network("net");
    m_Folder.WriteText("cfg/game.dsc", "{graphic:low {net:lan} } {graphic:high {net:wan port(1)} }");
    const std::string request = m_Folder.Virtual("cfg/game.dsc") + "^graphic:hi^net";
    int data = 0;
    EXPECT_EQ(Loader::Load(request.c_str(), &data, false), &network);
    ASSERT_TRUE(network.m_Section);
    EXPECT_EQ(Dump(*network.m_Section), "{net:wan[port(1)]}");
    EXPECT_EQ(network.m_Data, &data);

    // A relative request starts at the current directory.
    oxa::FileManager& files = oxa::FileManager::Instance();
    char previous[256];
    files.GetCurrentDirectory(previous, sizeof previous);
    ASSERT_EQ(files.SetCurrentDirectory(m_Folder.Virtual("cfg/").c_str()), 0);
    network.m_Section = nullptr;
    EXPECT_EQ(Loader::Load("game.dsc^graphic:low^net", nullptr, false), &network);
    EXPECT_EQ(Dump(*network.m_Section), "{net:lan[]}");
    files.SetCurrentDirectory(previous);

    // A missing section: the parsed file stays cached.
    const std::string missing = m_Folder.Virtual("cfg/game.dsc") + "^sound";
    EXPECT_THROW(Loader::Load(missing.c_str(), nullptr, false), Loader::SectionNotFound);
    EXPECT_EQ(Loader::Load(missing.c_str(), nullptr, true), nullptr);
    EXPECT_EQ(ParserPool::GetCachedFileCount(), 1u);
}

TEST_F(LoaderFiles, PrintOutWritesTheFormat)
{
    const oxa::test::CommentScope comments(true);
    auto file = Parse("; head\n{sec:net(1) k(a,,\"x y\")}\n");
    const std::string path = m_Folder.Virtual("out/printed.dsc");
    EXPECT_TRUE(file->PrintOut(path.c_str()));
    EXPECT_EQ(m_Folder.ReadText("out/printed.dsc"), "; head\r\n{sec:net(\"1\")\r\n\tk(\"a\", , \"x y\")\r\n}\r\n");
    oxa::test::FilePtr back(oxa::Parser::ParseFile(path.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(Dump(*back), Dump(*file));

    // Paths that cannot be written get nothing, and the caller is told.
    m_Folder.WriteText("plain", "x");
    EXPECT_FALSE(file->PrintOut(m_Folder.Virtual("plain/inside.dsc").c_str()));
    EXPECT_FALSE(file->PrintOut("/no-such-mount/x.dsc"));
    EXPECT_FALSE(file->PrintOut(nullptr));
    EXPECT_EQ(m_Folder.ReadText("plain"), "x");
}

// A write that fails half way (a full disk) is a failed save: the caller
// hears of it and the previous file stays whole.
TEST_F(LoaderFiles, PrintOutSaysWhenTheWriteFails)
{
    auto big = Parse("{options name(\"" + std::string(8000, 'n') + "\")}");
    m_Folder.WriteText("options.dsc", "{options name(old)}");
    const std::string path = m_Folder.Virtual("options.dsc");
    oxa::test::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsActive());
    EXPECT_FALSE(big->PrintOut(path.c_str()));
    limit.Lift();
    EXPECT_EQ(m_Folder.ReadText("options.dsc"), "{options name(old)}");
    EXPECT_TRUE(big->PrintOut(path.c_str()));
    EXPECT_NE(m_Folder.ReadText("options.dsc").find(std::string(8000, 'n')), std::string::npos);
}

// A file read through an alias (as a node's files are, under "/node/") is
// named in the parser's traces with the folder the alias stands for, so
// that the trace says which node's file is broken.
TEST(ParserTraces, AFileUnderAnAliasIsNamedByTheFolderItStandsFor)
{
    TempFolder folder;
    folder.WriteText("w1_z02_n040/rails/lever.spl", "{spline\n point ( 1, 2\n");
    oxa::FileManager& files = oxa::FileManager::Instance();
    ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/trace_node/", folder.Virtual("w1_z02_n040/").c_str()));
    oxa::test::TraceCapture traces;
    std::unique_ptr<oxa::ParsedFile> parsed(oxa::Parser::ParseFile("/trace_node/rails/lever.spl"));
    files.Unmount("/trace_node/");
    std::string all;
    for (const std::string& text : traces.Texts())
        all += text;
    ASSERT_FALSE(all.empty()) << "the broken file made no trace";
    // The folder by the mount of the disk it lies on.
    const std::string below = folder.Native("w1_z02_n040/rails/lever.spl");
    EXPECT_NE(all.find("/trace_node/rails/lever.spl ("), std::string::npos) << all;
    EXPECT_NE(all.find(below.substr(below.find("oxa-test")) + ")"), std::string::npos) << all;
}

} // namespace
