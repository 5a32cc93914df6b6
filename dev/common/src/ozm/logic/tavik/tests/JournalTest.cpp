/*
 * Drives the journal through its public calls and then checks the picture files, the camera button
 * and the serialized bytes that result. The tests share the save folder of the base fixture, so a
 * check can look at a file directly instead of trusting the journal's own answer. A saved block
 * goes through two steps: it is first read into a staged form, which may be refused, and then
 * applied to the live journal. Further tests cover init files that name a picture folder, and the
 * console command that exports the journal as HTML.
 */
#include "world/ServiceWorld.h"

#include "../service/SaveFormat.h"

#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_aisdk/InitStruct.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/Loader.h>
#include <base/StreamMemory.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ai_logic_test {
namespace {

using ai::AiJournal;

tavik::WideString Wide(const char16_t* text) { return tavik::WideString(text); }

class JournalTest : public ServiceWorld {
protected:
    // The journal's pictures as the save drive holds them.
    std::string PictureFile(uint32_t number) const
    {
        // The longest number has ten digits, so the name needs at most 12 + 10 + 4 characters and
        // the terminator, 27 of the 32 bytes.
        char name[32];
        std::snprintf(name, sizeof name, "journal/page%03u.jpg", number);
        return m_Save.ReadText(name);
    }
    // Existence is judged by content, so a file of zero length counts as missing here.
    bool PictureExists(uint32_t number) const { return !PictureFile(number).empty(); }
    static std::string Block(AiJournal& journal)
    {
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            journal.Serialize(writer);
        });
    }
    // Reads a block into the journal's staged form; false when it is refused.
    static bool Read(const std::string& bytes, AiJournal::SaveBlock& block, uint32_t pages)
    {
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        ai::save_format::BoundedReader<oxa::BinaryReader> reader(&stream, static_cast<uint32_t>(bytes.size()));
        // The block does not store its page count, so the reader has to be told it before reading
        // starts.
        block.pageCount = pages;
        try {
            AiJournal::ReadSaveBlock(reader, block);
        } catch (const oxa::Exception&) {
            // Only the base library's exception counts as a refusal; another type would escape and
            // fail the test.
            return false;
        }
        // A read that ends early is a refusal too: leftover bytes mean the block was written for
        // more pages than were asked for.
        return stream.GetPosition() == bytes.size();
    }
};

TEST_F(JournalTest, PicturesAndTextsFillPagesAndTheCameraButtonFollowsTheLastFreePage)
{
    MakeBar();
    AiJournal& journal = MakeJournal(3, 0);
    const oxa::RefPtr<orvo::Texture> sample = SamplePicture();
    ASSERT_TRUE(sample);

    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(0, sample.Get()));
    EXPECT_EQ(AiJournal::PAGE_TYPE_PICTURE, journal.GetPageType(0));
    EXPECT_EQ(1u, journal.GetNumberOfPictures());
    EXPECT_TRUE(PictureExists(0));
    journal.SetText(1, Wide(u"notes"));
    EXPECT_EQ(AiJournal::PAGE_TYPE_TEXT, journal.GetPageType(1));
    EXPECT_EQ(1u, journal.CountPageWithText());
    EXPECT_EQ(2, journal.GetNextFreePage());
    // The two filled pages and the free one after them make 3. Once page 2 is filled as well the
    // count stays at 3, because no further page exists.
    EXPECT_EQ(3u, journal.GetNumberOfActivePages());
    EXPECT_TRUE(CameraEnabled());

    // The picture comes back at the sample's size.
    const oxa::RefPtr<orvo::Texture> back = journal.GetPicture(0);
    // This has to stop the test on null, since the texture is dereferenced just below.
    ASSERT_TRUE(back);
    uint16_t width = 0, height = 0, depth = 0, sampleWidth = 0, sampleHeight = 0;
    back->GetRequestedTextureDimensions(width, height, depth);
    // The second call overwrites depth, which is not compared; width and height have their own
    // variables for each texture.
    sample->GetRequestedTextureDimensions(sampleWidth, sampleHeight, depth);
    EXPECT_EQ(sampleWidth, width);
    EXPECT_EQ(sampleHeight, height);
    EXPECT_FALSE(journal.GetPicture(1));

    // The last free page filled: the camera has no page left.
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(2, sample.Get()));
    EXPECT_FALSE(CameraEnabled());
    EXPECT_EQ(3u, journal.GetNumberOfActivePages());
    EXPECT_EQ(-1, journal.GetNextFreePage());
    // A text emptied on the last page frees it, a text written takes it.
    journal.SetText(1, Wide(u""));
    // Pages 0 and 2 hold pictures and page 1 held nothing but its text, so emptying that text
    // makes page 1 the one free page.
    EXPECT_TRUE(CameraEnabled());
    journal.SetText(1, Wide(u"again"));
    EXPECT_FALSE(CameraEnabled());
    // Clearing any page gives the camera a page again.
    journal.ClearPage(2);
    EXPECT_TRUE(CameraEnabled());
    EXPECT_EQ(1u, journal.GetNumberOfPictures());

    // A picture file gone behind the journal's back reads as none.
    std::filesystem::remove(m_Save.Native("journal/page000.jpg"));
    EXPECT_FALSE(journal.GetPicture(0));
    EXPECT_FALSE(journal.IsPictureStored(0));
}

TEST_F(JournalTest, AClearedPageMovesTheLaterPagesUpWithTheirFiles)
{
    MakeBar();
    AiJournal& journal = MakeJournal(4);
    const oxa::RefPtr<orvo::Texture> sample = SamplePicture();
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(0, sample.Get()));
    journal.SetText(0, Wide(u"first"));
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(1, sample.Get()));
    journal.SetText(1, Wide(u"second"));
    // The bytes are taken before the clear, so the later comparison shows that file 1 was neither
    // rewritten nor renamed when its page moved.
    const std::string secondFile = PictureFile(1);

    // Pages move but file names do not: afterwards page 0 uses file 1, and page 3, now blank at
    // the end, uses file 0.
    journal.ClearPage(0);
    EXPECT_EQ(Wide(u"second"), journal.GetText(0));
    EXPECT_TRUE(journal.IsPictureStored(0));
    oxa::BasicString path;
    // The argument is a file number, not a page index. Page 0 now owns file 1, yet asking for 1
    // still gives page001.jpg.
    journal.GetPictureFullPath(path, 1);
    EXPECT_EQ("/save/journal/page001.jpg", std::string(path.c_str()));
    EXPECT_TRUE(journal.GetPicture(0)) << "page 0 keeps the former page 1's file";
    EXPECT_FALSE(PictureExists(0)) << "the cleared page's file is deleted";
    EXPECT_EQ(secondFile, PictureFile(1));
    EXPECT_EQ(Wide(u""), journal.GetText(3));
    EXPECT_FALSE(journal.IsPictureStored(3));
    EXPECT_EQ(1, journal.GetNextFreePage());
    EXPECT_EQ(1u, journal.GetNumberOfPictures());
    // The next picture of page 3, the cleared page's number, takes file 0.
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(3, sample.Get()));
    EXPECT_TRUE(PictureExists(0));

    journal.Clear();
    EXPECT_EQ(0u, journal.CountPageWithText());
    EXPECT_FALSE(journal.IsPictureStored(0));
    EXPECT_FALSE(PictureExists(0));
    // File 1 belonged to page 0 and file 0 to page 3 at this point, so clearing has to follow the
    // moved numbers to delete both.
    EXPECT_FALSE(PictureExists(1));
    EXPECT_EQ(0, journal.GetNextFreePage());
}

TEST_F(JournalTest, TheSaveBlockCarriesTextsAndPicturesAndARefusedOneChangesNothing)
{
    MakeBar();
    AiJournal& journal = MakeJournal(3);
    const oxa::RefPtr<orvo::Texture> sample = SamplePicture();
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(0, sample.Get()));
    journal.SetText(0, Wide(u"caption"));
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(1, sample.Get()));
    journal.SetText(2, Wide(u"x"));
    // Kept in memory because Clear deletes the file before the block is applied.
    const std::string picture = PictureFile(0);
    // Page 1's file deleted behind its back: saved, and kept, as none.
    std::filesystem::remove(m_Save.Native("journal/page001.jpg"));
    const std::string block = Block(journal);
    EXPECT_FALSE(journal.IsPictureStored(1));
    // Layout: text length and units, the picture flag, size and bytes, the
    // picture-page flag; no page count.
    const size_t first = 4 + 2 * 7 + 1 + 4 + picture.size() + 1;
    // With P picture bytes, page 0 takes 24 + P. Page 1 takes 6: a zero text length, a picture
    // flag with no size after it, and the page flag. Page 2 takes 8, as its single character adds
    // two bytes. The sum is 38 + P.
    ASSERT_EQ(first + (4 + 1 + 1) + (4 + 2 + 1 + 1), block.size());
    EXPECT_EQ(picture, block.substr(4 + 14 + 1 + 4, picture.size()));
    EXPECT_EQ(std::string("\x01", 1), block.substr(first - 1, 1));

    journal.Clear();
    // Page 1 is empty in the block, so this text must disappear on applying; a merge instead of a
    // replacement would leave it behind.
    journal.SetText(1, Wide(u"other"));
    EXPECT_FALSE(PictureExists(0));
    AiJournal::SaveBlock staged;
    ASSERT_TRUE(Read(block, staged, 3));
    journal.ApplySaveBlock(staged);
    EXPECT_EQ(Wide(u"caption"), journal.GetText(0));
    EXPECT_EQ(Wide(u""), journal.GetText(1));
    EXPECT_EQ(Wide(u"x"), journal.GetText(2));
    EXPECT_EQ(picture, PictureFile(0));
    EXPECT_EQ(1u, journal.GetNumberOfPictures());
    EXPECT_EQ(AiJournal::PAGE_TYPE_PICTURE, journal.GetPageType(1)) << "a picture page whose file went";
    // Page 1 is still marked as a picture page but has neither text nor a stored picture, so it
    // counts as free and keeps the camera enabled.
    EXPECT_TRUE(CameraEnabled());
    EXPECT_EQ(block, Block(journal));

    // Every cut, and lengths beyond the data, are refused before anything
    // is sized or applied; another page count does not read to the end.
    for (size_t length = 0; length < block.size(); ++length) {
        AiJournal::SaveBlock cut;
        EXPECT_FALSE(Read(block.substr(0, length), cut, 3)) << length;
    }
    std::string huge = block;
    // The first four bytes are page 0's text length. Read as little-endian they give 0x7FFFFFFF
    // units, or 4294967294 bytes at two per unit, which still fits in 32 bits but lies far beyond
    // the data.
    huge.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));
    AiJournal::SaveBlock refused;
    EXPECT_FALSE(Read(huge, refused, 3));
    // Starts again from the good block, so that the picture size at offset 19 is the one damaged
    // field.
    huge = block;
    huge.replace(4 + 14 + 1, 4, std::string("\xff\xff\xff\xff", 4));
    EXPECT_FALSE(Read(huge, refused, 3));
    // Two pages read without error but leave page 2's 8 bytes over. Four pages instead run out of
    // data at the fourth text length.
    EXPECT_FALSE(Read(block, refused, 2));
    EXPECT_FALSE(Read(block, refused, 4));
    EXPECT_EQ(Wide(u"caption"), journal.GetText(0));
}

TEST_F(JournalTest, AnUnwritablePictureLeavesItsPagePicturelessWithAWarning)
{
    MakeBar();
    AiJournal& journal = MakeJournal(2);
    AiJournal::SaveBlock block;
    block.pages.resize(2);
    block.pages[0].text = Wide(u"kept");
    block.pages[0].pictureStored = true;
    block.pages[0].picture.assign(3, 0xff);
    block.pages[0].isPicturePage = true;
    // A folder where the picture file would go.
    std::filesystem::create_directories(m_Save.Native("journal/page000.jpg/inside"));
    // The capture has to exist before the block is applied, because the warning is raised during
    // that call.
    oxa::test::DebuggerCapture capture;
    journal.ApplySaveBlock(block);
    EXPECT_TRUE(capture.Contains("page 0")) << capture.Text();
    EXPECT_EQ(Wide(u"kept"), journal.GetText(0));
    EXPECT_FALSE(journal.IsPictureStored(0));
    // Page 0 lost its picture but still holds text, so it is not free and the search moves on to
    // page 1.
    EXPECT_EQ(1, journal.GetNextFreePage());
}

TEST_F(JournalTest, APageCountAboveTheNumberingIsClampedWithAWarning)
{
    oxa::test::DebuggerCapture capture;
    AiJournal& journal = MakeJournal(1500);
    // Page numbers start at 0, so 999 pages run from 0 to 998, and 998 is the last index that can
    // be used.
    EXPECT_EQ(999u, journal.GetNumberOfPages());
    EXPECT_TRUE(capture.Contains("1500")) << capture.Text();
    journal.SetText(998, Wide(u"last"));
    EXPECT_EQ(Wide(u"last"), journal.GetText(998));
}

// An init file's picture folder is cleared and written: one that only the
// platform's mounts reach is refused with a warning, and the journal keeps
// its pictures in "/save/journal/". The game's own mounts are kept.
TEST_F(JournalTest, APictureFolderOutsideTheGamesMountsIsRefused)
{
    oxa::test::TempFolder outside("ai-outside");
    // The journal clears its picture folder, so this file would vanish if a refused folder were
    // used after all.
    outside.WriteText("pics/keep.jpg", "not the journal's");
    const std::string native = outside.Native("pics/");
    auto pictureOfPageZero = [&](const std::string& folder, bool refused) {
        m_Data.WriteText("init/pictures.ai", ai_logic_test::JournalInit(2, 50, folder));
        // Each call rewrites the same init path, so the cached copy is dropped first; otherwise an
        // earlier folder could be read again.
        oxa::Loader::ReleaseCachedFiles();
        oxa::test::DebuggerCapture capture;
        AiJournal journal;
        ai::InitStruct file("/gamedata/init/pictures.ai");
        journal.OnLoadInitStruct(file);
        EXPECT_EQ(refused, capture.Contains("is outside the game's folders")) << folder << capture.Text();
        oxa::BasicString path;
        journal.GetPictureFullPath(path, 0);
        return std::string(path.c_str());
    };
    // The forms tried are the bare host path, that path under a mount prefix with one slash and
    // with two, an unknown prefix, and a relative folder.
    for (const std::string& folder : {native, "/mnt" + native, "/mnt/" + native, "/other" + native,
                                      std::string("pictures/")}) {
        EXPECT_EQ("/save/journal/page000.jpg", pictureOfPageZero(folder, true)) << folder;
        EXPECT_EQ("not the journal's", outside.ReadText("pics/keep.jpg")) << folder;
        // The relative form would show up in the working directory of the test process.
        EXPECT_FALSE(std::filesystem::exists("pictures")) << folder;
    }
    // The file name is appended directly to the folder, so these need their trailing slash.
    for (const std::string folder : {"/save/album/", "/gamedata/pictures/"})
        EXPECT_EQ(folder + "page000.jpg", pictureOfPageZero(folder, false));
}

TEST_F(JournalTest, TheExportWritesTheFramesetTheListAndEveryPage)
{
    AiJournal& journal = MakeJournal(2);
    // The export is reached through the console, so its command must be registered before
    // CommandError can run it.
    ai::RegisterCommandsJournal();
    const oxa::RefPtr<orvo::Texture> sample = SamplePicture();
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(0, sample.Get()));
    journal.SetText(0, Wide(u"abc"));
    // A file of an earlier export goes.
    m_Save.WriteText("journal_export/trip/old.htm", "old");

    // An empty error string means the command succeeded.
    EXPECT_EQ("", CommandError("exportjournal(trip)"));
    EXPECT_FALSE(std::filesystem::exists(m_Save.Native("journal_export/trip/old.htm")));
    EXPECT_EQ("<html>\n\n<head>\n&#x0054;&#x0049;&#x0054;&#x004c;&#x0045;</title>\n</head>\n\n"
              "<frameset rows=\"75,*\">\n<frame noresize name=\"page_title\" src=\"pagetitle.htm\">\n"
              "<frameset cols=\"100,*\">\n<frame noresize name=\"page_list\" src=\"pagelist.htm\">\n"
              "<frame noresize name=\"page_content\" src=\"page001.htm\">\n</frameset>\n</frameset>\n\n</html>",
              m_Save.ReadText("journal_export/trip/journal.htm"));
    EXPECT_EQ("<html>\n<body>\n<h1>&#x0054;&#x0049;&#x0054;&#x004c;&#x0045;</h1>\n</body>\n</html>",
              m_Save.ReadText("journal_export/trip/pagetitle.htm"));
    // Pages are listed from 0, while the frameset opens page001.htm.
    EXPECT_EQ("<html>\n<body>\n<a href=\"page000.htm\" target=\"page_content\">0</a><br>\n"
              "<a href=\"page001.htm\" target=\"page_content\">1</a><br>\n</body>\n</html>",
              m_Save.ReadText("journal_export/trip/pagelist.htm"));
    // Text is written as four-digit hexadecimal character references, so "a", U+0061, becomes
    // &#x0061; and no character of a note can act as markup.
    EXPECT_EQ("<html>\n<body>\n<p><IMG src=\"page000.jpg\"><br><br>&#x0061;&#x0062;&#x0063;</p>\n</body>\n</html>",
              m_Save.ReadText("journal_export/trip/page000.htm"));
    EXPECT_EQ("<html>\n<body>\n<p></p>\n</body>\n</html>", m_Save.ReadText("journal_export/trip/page001.htm"));
    EXPECT_EQ(PictureFile(0), m_Save.ReadText("journal_export/trip/page000.jpg"));

    // The HTML parser's complaints: none, but in the frameset the closing
    // title tag that has no opening one, and the head its text ended.
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        for (const char* page : {"journal.htm", "pagetitle.htm", "pagelist.htm", "page000.htm", "page001.htm"}) {
            const std::string command =
                "xmllint --html --noout '" + m_Save.Native("journal_export/trip/") + page + "' 2>&1";
            std::string output;
            if (FILE* pipe = ::popen(command.c_str(), "r")) {
                char chunk[256];
                // The output is read to its end before pclose, which then yields the exit status
                // of the command.
                while (size_t read = std::fread(chunk, 1, sizeof chunk, pipe))
                    output.append(chunk, read);
                EXPECT_EQ(0, ::pclose(pipe)) << page;
            }
            // xmllint marks the position of a complaint with a caret on its own line, so counting
            // carets counts complaints.
            const size_t errors = std::count(output.begin(), output.end(), '^');
            EXPECT_EQ(std::string(page) == "journal.htm" ? 2u : 0u, errors) << page << ": " << output;
            if (std::string(page) == "journal.htm") {
                EXPECT_NE(std::string::npos, output.find("Unexpected end tag : title")) << output;
            }
        }
    }

    // Names that would leave the export folder write nothing.
    for (const char* name : {"", "a/b", ".", "..", "..\\up"}) {
        EXPECT_NE("", CommandError(std::string("exportjournal(") + name + ")")) << name;
    }
    // This folder would come from "a/b". The next two checks cover "..", which would land in the
    // save root, and "" or ".", which would land in the export folder itself.
    EXPECT_FALSE(std::filesystem::exists(m_Save.Native("journal_export/a")));
    EXPECT_FALSE(std::filesystem::exists(m_Save.Native("journal.htm")));
    EXPECT_FALSE(std::filesystem::exists(m_Save.Native("journal_export/journal.htm")));
}

} // namespace
} // namespace ai_logic_test
