/*
 * Holds the player's journal: pages of text and pictures, with the pictures kept as JPEG files in
 * a folder of their own. Each page reaches its file through m_pictureNumbers, so pages can move
 * without any file being renamed. SetText, SetPicture and ClearPage keep the next free page and
 * the camera button in step with the pages, and raise m_revision when content changes. Saving
 * packs the picture files into the save game, and loading writes them out again. A command exports
 * the whole journal as HTML.
 */
#include <ozm_ai_tavik/AiJournal.h>

#include "SaveFormat.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/FileSizeBound.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>

namespace ai {

namespace {

// The export's own folder on the save drive: the data drive is read-only.
constexpr char kExportRoot[] = "/save/journal_export/";
// Both the default folder and the fallback for a refused one. The closing slash is needed, as
// GetPictureFullPath appends the file name directly.
constexpr char kPictureDirectory[] = "/save/journal/";

// Writes the characters without the terminator. A short write throws, which lets Export handle
// every failure in one place.
void WriteText(oxa::OutputStream& stream, const char* text)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    if (stream.Write(text, length) != length)
        throw oxa::Exception("The journal's export could not be written.");
}

// A file of the export: its pieces, as they stand, no terminator.
class ExportFile {
public:
    explicit ExportFile(const oxa::BasicString& path)
        : m_Stream(path.c_str(), oxa::File::WriteAccess | oxa::File::CreateAlways)
    {
    }
    oxa::OutputStream& Stream() { return m_Stream; }
    void Write(const char* text) { WriteText(m_Stream, text); }
    // Has to be called once the file is complete: this is where a failed commit turns into an
    // exception that Export can see.
    void Close()
    {
        if (!m_Stream.Commit())
            throw oxa::Exception("The journal's export could not be written.");
    }

private:
    oxa::OutputFileStream m_Stream;
};

// The format must take a string and then an unsigned number, in that order, as nothing checks the
// arguments against it here. With "%s/page%03u.htm" and 7 the name ends in "page007.htm".
oxa::BasicString Format(const char* format, const oxa::BasicString& directory, uint32_t number)
{
    char text[512];
    std::snprintf(text, sizeof text, format, directory.c_str(), number);
    return text;
}

// The most a journal picture may hold: a screen of the largest size as a
// JPEG many times over. A save holds every picture, and the save must stay
// within what its reader takes.
constexpr oxa::FileSizeBound kPictureLimit{"journal picture", uint64_t(16) << 20};

// The whole of a picture file, or nothing when it cannot be read; `failure`
// says why, empty for a file that is not there.
bool ReadWholeFile(const oxa::BasicString& path, oxa::Vector<uint8_t>& bytes, std::string& failure)
{
    bytes.clear();
    try {
        oxa::InputFileStream stream(path.c_str());
        const uint64_t size = stream.GetSize();
        // The limit is applied before the buffer is sized from the file, so an oversized file
        // costs no memory. It also keeps the size well within the 32 bits that Read takes.
        oxa::CheckFileSize(path.c_str(), size, kPictureLimit);
        bytes.resize(static_cast<size_t>(size));
        // An empty file counts as read, with no bytes; the size test keeps Read from being called
        // for it.
        if (size == 0 || stream.Read(bytes.data(), static_cast<uint32_t>(size)) == size)
            return true;
        failure = "it is cut short while read";
    } catch (const oxa::FileNotFoundException&) {
    } catch (const oxa::Exception& error) {
        failure = error.GetReason();
    }
    // Bytes from a partial read are dropped, so a caller that gets false finds an empty vector.
    bytes.clear();
    return false;
}

// Replaces the file with the bytes; throws the file exception on failure.
void WriteWholeFile(const oxa::BasicString& path, const oxa::Vector<uint8_t>& bytes)
{
    oxa::ReplacingFile file(path.c_str());
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    if (size && file.Stream().Write(bytes.data(), size) != size)
        throw oxa::Exception("The picture could not be written.");
    // Commit comes last, so a short write throws before it is reached.
    file.Commit();
}

} // namespace

Ai* AiJournal::Create() { return CreateLogic<AiJournal>(); }

// At the start page i uses file number i. Later changes only swap entries, so no two pages share a
// file.
AiJournal::AiJournal() { std::iota(std::begin(m_pictureNumbers), std::end(m_pictureNumbers), 0u); }

// The pictures exist only while the program runs and inside save games.
AiJournal::~AiJournal()
{
    try {
        Clear();
    } catch (...) {
        // Nothing leaves a destructor; the files go at the next start.
    }
}

// The order matters: the page count is capped before m_pages is sized from it, and the folder is
// settled before its pictures are deleted.
void AiJournal::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_journalWorld", m_journalWorld, 6u);
    init.ReadMember("m_journalZone", m_journalZone, 6u);
    init.ReadMember("m_journalNode", m_journalNode, 111u);
    init.ReadMember("m_nbrPicturePages", m_nbrPicturePages, kMaxPages);
    // A count above the cap would also be refused by ReadSaveBlock, and the journal's own saves
    // could not be loaded.
    if (m_nbrPicturePages > kMaxPages) {
        AI_WARNING("The journal asks for %u pages; it has at most %u.", m_nbrPicturePages, kMaxPages);
        m_nbrPicturePages = kMaxPages;
    }
    init.ReadMember("m_compression", m_compression, 27u);
    // Out of range values move to the nearest end: 0 becomes 1 and 300 becomes 255.
    m_compression = std::clamp(m_compression, 1u, 255u);
    init.ReadMember("m_pictureDirectory", m_pictureDirectory, oxa::BasicString(kPictureDirectory));
    // The folder's pictures are deleted here and written later: a folder
    // that only the platform's mounts reach (the machine's own folders,
    // "/mnt/...", a path from the working folder) is none of the game's.
    if (oxa::FileManager::Instance().IsPlatformPath(m_pictureDirectory.c_str())) {
        AI_WARNING("The journal's picture folder \"%s\" is outside the game's folders; \"%s\" is used.",
                   m_pictureDirectory.c_str(), kPictureDirectory);
        m_pictureDirectory = kPictureDirectory;
    }
    m_pages.assign(m_nbrPicturePages, Page{});
    ClearPictureDirectory();
}

void AiJournal::OnActivate()
{
    m_nextFreePage = 0;
    m_numberOfPictures = 0;
    std::iota(std::begin(m_pictureNumbers), std::end(m_pictureNumbers), 0u);
}

void AiJournal::GetJournalNode(uint32_t& world, uint32_t& zone, uint32_t& node) const
{
    world = m_journalWorld;
    zone = m_journalZone;
    node = m_journalNode;
}

void AiJournal::EnterJournalNode()
{
    ContextPause();
    ContextChangeNoLastNodeUpdate(m_journalWorld, m_journalZone, m_journalNode);
}

AiJournal::PageType AiJournal::GetPageType(uint32_t page) const
{
    // A page number past the end counts as a text page.
    return page < m_pages.size() && m_pages[page].isPicturePage ? PAGE_TYPE_PICTURE : PAGE_TYPE_TEXT;
}

tavik::WideString AiJournal::GetText(uint32_t page) const
{
    return page < m_pages.size() ? m_pages[page].text : tavik::WideString();
}

// Gives the first free page at or after the given one, or -1 when there is none. Starting one past
// the last page is allowed and gives -1, which SetText and SetPicture rely on when they pass page
// + 1.
int32_t AiJournal::FirstFreePageFrom(uint32_t page) const
{
    for (uint32_t i = page; i < m_pages.size(); ++i)
        if (IsFree(i))
            return static_cast<int32_t>(i);
    return -1;
}

void AiJournal::EnableCameraButton(bool enable) const
{
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableButton(AiGameInterfaceBar::BUTTON_CAMERA, enable);
}

void AiJournal::GetPictureFullPath(oxa::BasicString& path, uint32_t pictureNumber) const
{
    char name[32];
    // The number is padded to three digits: 7 gives "page007.jpg".
    std::snprintf(name, sizeof name, "page%03u.jpg", pictureNumber);
    path = m_pictureDirectory + name;
}

// Takes a page, not a file number, and does not check its range; callers must make sure that the
// page exists.
oxa::BasicString AiJournal::PicturePath(uint32_t page) const
{
    oxa::BasicString path;
    GetPictureFullPath(path, m_pictureNumbers[page]);
    return path;
}

void AiJournal::SetText(uint32_t page, const tavik::WideString& text)
{
    if (page >= m_pages.size())
        return;
    Page& target = m_pages[page];
    // Setting the same text again leaves the revision alone.
    if (target.text != text)
        ++m_revision;
    target.text = text;
    // A page with a stored picture stays a picture page, and the text stands beside the picture.
    if (!target.pictureStored)
        target.isPicturePage = false;
    m_nextFreePage = FirstFreePageFrom(page + 1);
    if (m_nextFreePage == -1)
        EnableCameraButton(text.empty());
}

// The picture is encoded and written to its file before any member changes, so a failure at either
// step leaves the counters and the page's flags as they were.
IOError AiJournal::SetPicture(int32_t page, orvo::Texture* texture)
{
    // No page to take it, or nothing grabbed: nothing is written.
    if (page < 0 || static_cast<uint32_t>(page) >= m_pages.size())
        return IO_ERROR_OTHER;
    oxa::Vector<uint8_t> jpeg;
    if (!save_format::EncodeJpeg(texture, m_compression, jpeg))
        return IO_ERROR_OTHER;
    try {
        // This goes to the file number the page holds at this moment, which need not equal the
        // page number after a ClearPage.
        WriteWholeFile(PicturePath(static_cast<uint32_t>(page)), jpeg);
    } catch (const oxa::FileException& error) {
        return AiSaveGame::ErrorFromException(error);
    } catch (const oxa::Exception&) {
        return IO_ERROR_OTHER;
    }
    ++m_numberOfPictures;
    m_currentPage = static_cast<uint32_t>(page);
    m_nextFreePage = FirstFreePageFrom(static_cast<uint32_t>(page) + 1);
    if (m_nextFreePage == -1)
        EnableCameraButton(false);
    m_pages[page].pictureStored = true;
    m_pages[page].isPicturePage = true;
    ++m_revision;
    return IO_ERROR_NONE;
}

// The picture is loaded from its file on each call; the journal keeps no texture.
oxa::RefPtr<orvo::Texture> AiJournal::GetPicture(uint32_t page)
{
    if (page >= m_pages.size() || !m_pages[page].pictureStored)
        return {};
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::LoadTextureFromFile(
        PicturePath(page).c_str(), orvo::AccessPermissions(0), nullptr, gfx_tools::FormatHint{0}));
    // A failed load clears the flag, so later calls return nothing without trying the file again.
    m_pages[page].pictureStored = picture.Get() != nullptr;
    return picture;
}

// Searches from page 0 and stores the result, so calling it also corrects a stale m_nextFreePage.
int32_t AiJournal::GetNextFreePage() { return m_nextFreePage = FirstFreePageFrom(0); }

uint32_t AiJournal::GetNumberOfActivePages()
{
    const int32_t free = GetNextFreePage();
    // The first free page is counted along with those before it: if page 3 is the first free one,
    // the answer is 4. With no free page, it is all of them.
    return free < 0 ? m_nbrPicturePages : static_cast<uint32_t>(free) + 1;
}

uint32_t AiJournal::CountPageWithText() const
{
    return static_cast<uint32_t>(
        std::count_if(m_pages.begin(), m_pages.end(), [](const Page& page) { return !page.text.empty(); }));
}

void AiJournal::ClearPage(uint32_t page)
{
    if (page >= m_pages.size())
        return;
    if (m_nextFreePage == -1) {
        m_nextFreePage = static_cast<int32_t>(page);
    } else if (static_cast<int32_t>(page) < GetNextFreePage()) {
        m_nextFreePage = static_cast<int32_t>(page);
    }
    EnableCameraButton(true);
    ++m_revision;
    Page& cleared = m_pages[page];
    if (cleared.pictureStored) {
        try {
            // This must come before the swaps below, while m_pictureNumbers[page] still names this
            // page's file.
            oxa::FileManager::Instance().DeleteFile(PicturePath(page).c_str());
        } catch (const oxa::Exception&) {
            // Gone already, or kept: the page forgets it either way.
        }
    }
    // The test for zero keeps the unsigned count from wrapping round.
    if (m_numberOfPictures != 0 && cleared.isPicturePage)
        --m_numberOfPictures;
    cleared = Page{};
    // The later pages move up with their files; the cleared page's file
    // number goes to the last page.
    for (uint32_t i = page; i + 1 < m_pages.size(); ++i) {
        // Pages and file numbers are swapped together, so each page keeps its own file. With four
        // pages and file numbers 0, 1, 2, 3, clearing page 1 leaves the numbers 0, 2, 3, 1, and
        // the empty page ends up last.
        std::swap(m_pages[i], m_pages[i + 1]);
        std::swap(m_pictureNumbers[i], m_pictureNumbers[i + 1]);
    }
    // The shift has changed which pages are free, so the stored index is worked out afresh.
    GetNextFreePage();
}

// Empties the pages but keeps their number and their file numbers. The revision rises even if the
// journal was empty already.
void AiJournal::Clear()
{
    for (Page& page : m_pages) {
        page.pictureStored = false;
        page.text.clear();
    }
    ClearPictureDirectory();
    m_nextFreePage = 0;
    m_numberOfPictures = 0;
    m_currentPage = 0;
    ++m_revision;
}

// Deletes the files that match the pattern. A missing folder is created and counts as cleared, so
// on true the folder is there to write into.
bool AiJournal::ClearDirectory(const oxa::BasicString& directory, const char* pattern)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    try {
        if (!files.DirectoryExists(directory.c_str())) {
            files.CreateDirectory(directory.c_str(), true);
            return true;
        }
        oxa::List<oxa::PathObject> found;
        files.GetFileList((directory + "/" + pattern).c_str(), found);
        bool cleared = true;
        for (const oxa::PathObject& entry : found) {
            try {
                files.DeleteFile((directory + "/" + entry.GetLocalPath()).c_str());
            } catch (const oxa::Exception&) {
                // One file that cannot be deleted does not stop the rest; it only makes the result
                // false.
                cleared = false;
            }
        }
        return cleared;
    } catch (const oxa::Exception&) {
        return false;
    }
}

bool AiJournal::ClearPictureDirectory() { return ClearDirectory(m_pictureDirectory, "*.jpg"); }

void AiJournal::ExportText(oxa::OutputStream& stream, const tavik::WideString& text)
{
    for (const char16_t unit : text) {
        char reference[10];
        // Each 16-bit unit becomes a numeric reference, 'A' giving "&#x0041;". That is eight
        // characters and a terminator, which fits the buffer, and characters such as '<' cannot be
        // taken for markup.
        std::snprintf(reference, sizeof reference, "&#x%04x;", static_cast<unsigned>(unit));
        WriteText(stream, reference);
    }
}

// Writes a frame page, a title page, a page list, and one HTML file per journal page with its
// picture beside it. Old pages and pictures are deleted first. A failure part way returns false
// and leaves the files already written.
bool AiJournal::Export(const oxa::BasicString& directory)
{
    const bool pages = ClearDirectory(directory, "*.htm");
    const bool pictures = ClearDirectory(directory, "*.jpg");
    if (!pages || !pictures)
        return false;
    const tavik::WideString title(u"TITLE");
    try {
        ExportFile frames(directory + "/journal.htm");
        frames.Write("<html>\n\n<head>\n");
        ExportText(frames.Stream(), title);
        frames.Write("</title>\n</head>\n\n<frameset rows=\"75,*\">\n"
                     "<frame noresize name=\"page_title\" src=\"pagetitle.htm\">\n"
                     "<frameset cols=\"100,*\">\n"
                     "<frame noresize name=\"page_list\" src=\"pagelist.htm\">\n"
                     "<frame noresize name=\"page_content\" src=\"page001.htm\">\n"
                     "</frameset>\n</frameset>\n\n</html>");
        frames.Close();

        ExportFile heading(directory + "/pagetitle.htm");
        heading.Write("<html>\n<body>\n<h1>");
        ExportText(heading.Stream(), title);
        heading.Write("</h1>\n</body>\n</html>");
        heading.Close();

        // The list stays open through the loop, which adds one link per page while it writes that
        // page's own file.
        ExportFile list(directory + "/pagelist.htm");
        list.Write("<html>\n<body>\n");
        for (uint32_t i = 0; i < m_nbrPicturePages; ++i) {
            char entry[96];
            std::snprintf(entry, sizeof entry, "<a href=\"page%03u.htm\" target=\"page_content\">%u</a><br>\n", i, i);
            list.Write(entry);

            ExportFile content(Format("%s/page%03u.htm", directory, i));
            content.Write("<html>\n<body>\n<p>");
            if (m_pages[i].pictureStored) {
                char image[48];
                std::snprintf(image, sizeof image, "<IMG src=\"page%03u.jpg\"><br><br>", i);
                content.Write(image);
                oxa::Vector<uint8_t> jpeg;
                std::string failure;
                // The source is found through the page's file number, but the copy is named after
                // the page itself to match the link above. After page 1 of a fresh journal is
                // cleared, the new page 1 is read from "page002.jpg" and exported as
                // "page001.jpg".
                if (!ReadWholeFile(PicturePath(i), jpeg, failure))
                    throw oxa::Exception("A journal picture could not be read.");
                ExportFile copy(Format("%s/page%03u.jpg", directory, i));
                if (!jpeg.empty() && copy.Stream().Write(jpeg.data(), static_cast<uint32_t>(jpeg.size())) != jpeg.size())
                    throw oxa::Exception("A journal picture could not be written.");
                copy.Close();
            }
            ExportText(content.Stream(), m_pages[i].text);
            content.Write("</p>\n</body>\n</html>");
            content.Close();
        }
        list.Write("</body>\n</html>");
        list.Close();
    } catch (const oxa::Exception&) {
        return false;
    }
    return true;
}

// A load is read completely into a block before anything is applied, so a read that throws leaves
// the current journal as it was. The page count is not part of the data, which is why the block is
// given it beforehand.
void AiJournal::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading()) {
        SaveBlock block;
        block.pageCount = m_nbrPicturePages;
        ReadSaveBlock(serializer, block);
        ApplySaveBlock(block);
        return;
    }
    for (uint32_t i = 0; i < m_pages.size(); ++i) {
        Page& page = m_pages[i];
        save_format::WriteText16(serializer, page.text);
        // A picture file deleted behind the journal's back is no picture;
        // one that cannot be read, or is larger than a picture may be, is
        // named and left out: the save goes on without it, and loads.
        oxa::Vector<uint8_t> jpeg;
        std::string failure;
        bool stored = page.pictureStored;
        if (stored && !ReadWholeFile(PicturePath(i), jpeg, failure)) {
            stored = false;
            if (failure.empty())
                page.pictureStored = false;
            else
                AI_WARNING("The journal's picture of page %u is left out of the save: %s", i, failure.c_str());
        }
        // The flag is written only after the file has been read, so it says whether picture bytes
        // really follow. ReadSaveBlock depends on that to stay in step with the data.
        serializer.Serialize(stored);
        if (stored)
            save_format::WriteBytes(serializer, jpeg);
        bool picturePage = page.isPicturePage;
        serializer.Serialize(picturePage);
    }
}

// The caller sets block.pageCount first. The fields must be read in the order in which Serialize
// writes them: text, stored flag, picture bytes if any, picture page flag.
void AiJournal::ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block)
{
    if (block.pageCount > kMaxPages)
        throw oxa::Exception("Save game: the journal has more pages than it can number.");
    // Each page takes at least its text length and two flags.
    save_format::CheckCount(serializer, block.pageCount, 6, "the journal's page count");
    // The pages are built in a local list and moved over at the end, so a throw half way leaves
    // block.pages unchanged.
    std::vector<SaveBlock::Page> pages(block.pageCount);
    for (SaveBlock::Page& page : pages) {
        save_format::ReadText16(serializer, page.text);
        serializer.Serialize(page.pictureStored);
        if (page.pictureStored)
            save_format::ReadBytes(serializer, page.picture, "a journal picture's size");
        serializer.Serialize(page.isPicturePage);
    }
    block.pages = std::move(pages);
}

void AiJournal::ApplySaveBlock(const SaveBlock& block)
{
    // The old pictures have to go before the new ones are written, since both use the same folder
    // and file names.
    Clear();
    m_nextFreePage = -1;
    m_numberOfPictures = 0;
    // Saved pages beyond the journal's own page count are dropped; if there are fewer, the
    // remaining pages stay cleared.
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(block.pages.size()), m_nbrPicturePages);
    for (uint32_t i = 0; i < count; ++i) {
        const SaveBlock::Page& saved = block.pages[i];
        Page& page = m_pages[i];
        page.text = saved.text;
        page.isPicturePage = saved.isPicturePage;
        page.pictureStored = false;
        if (saved.pictureStored) {
            try {
                // The save holds the bytes but no file numbers, so the picture goes to whatever
                // file the page has now.
                WriteWholeFile(PicturePath(i), saved.picture);
                page.pictureStored = true;
            } catch (const oxa::Exception& error) {
                AI_WARNING("The journal's picture of page %u could not be written; the page keeps no picture: %s", i,
                           error.GetReason());
            }
        }
        if (page.pictureStored)
            ++m_numberOfPictures;
        else if (m_nextFreePage == -1)
            m_nextFreePage = static_cast<int32_t>(i);
    }
    EnableCameraButton(m_nextFreePage != -1);
}

namespace {

// "exportjournal <name>": the HTML export into the export folder's <name>.
void ExportJournal(const char* name)
{
    // Export deletes the pages and pictures in its target folder, so the name must not lead out of
    // the export root.
    if (!save_format::IsBareFileName(name))
        throw CommandException("The export's name must be a plain folder name.");
    // The interface bar's journal is preferred when there is a bar; otherwise the journal's own
    // instance is exported.
    AiJournal& journal =
        AiGameInterfaceBar::HasInstance() ? AiGameInterfaceBar::GetInstance().GetJournal() : AiJournal::GetInstance();
    if (!journal.Export(oxa::BasicString(kExportRoot) + name + "/"))
        throw CommandException("The journal could not be exported.");
}

} // namespace

void RegisterCommandsJournal() { CommandManager::AddCommand(MakeCommand("exportjournal", &ExportJournal)); }

} // namespace ai
