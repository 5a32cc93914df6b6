#pragma once

#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <ozm_tavik/Text.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace oxa {
class OutputStream;
class Serializer;
} // namespace oxa

namespace ai {

class InitStruct;

// The player's journal, the service of "global.journal": a fixed number of
// pages, each with a text and perhaps a picture taken with the in-game
// camera. The pictures are JPEG files of the picture directory, one per
// page, which pages keep when they move; they travel inside save games and
// the journal exports itself as a small HTML site.
class AiJournal : public Ai, public LogicSingleton<AiJournal> {
public:
    static constexpr char kInstanceName[] = "AiJournal";
    // The picture files are numbered on three digits.
    static constexpr uint32_t kMaxPages = 999;
    static Ai* Create();

    enum PageType : uint32_t { PAGE_TYPE_PICTURE = 0, PAGE_TYPE_TEXT = 1 };

    AiJournal();
    AiJournal(const AiJournal&) = delete;
    AiJournal& operator=(const AiJournal&) = delete;
    ~AiJournal() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The node that shows the journal's pages.
    void GetJournalNode(uint32_t& world, uint32_t& zone, uint32_t& node) const;
    // Pauses the game's node and shows the journal's, which does not become
    // the node to come back to.
    void EnterJournalNode();

    uint32_t GetNumberOfPages() const { return m_nbrPicturePages; }
    uint32_t GetNumberOfPictures() const { return m_numberOfPictures; }
    uint32_t GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(uint32_t page) { m_currentPage = page; }

    // Pages out of range are text pages without text or picture.
    PageType GetPageType(uint32_t page) const;
    tavik::WideString GetText(uint32_t page) const;
    void SetText(uint32_t page, const tavik::WideString& text);
    // Writes the picture as the page's JPEG file; the page is the player's
    // once the file is written.
    IOError SetPicture(int32_t page, orvo::Texture* texture);
    // A new texture from the page's picture file, null when it has none.
    oxa::RefPtr<orvo::Texture> GetPicture(uint32_t page);
    bool IsPictureStored(uint32_t page) const { return page < m_pages.size() && m_pages[page].pictureStored; }

    // The first page with neither picture nor text, or -1 when every page
    // is used.
    int32_t GetNextFreePage();
    uint32_t GetNumberOfActivePages();
    uint32_t CountPageWithText() const;
    // Counts the changes of the pages' texts and pictures (a load or a clear
    // among them): a save that kept the count knows whether the journal has
    // moved on since.
    uint32_t GetRevision() const { return m_revision; }
    // Removes a page: the later pages move up by one with their pictures and
    // an empty page comes last.
    void ClearPage(uint32_t page);
    // Empties every page and deletes the picture files.
    void Clear();
    // Deletes the files of the directory matching the pattern, making the
    // directory when it is missing; false when a file could not go.
    static bool ClearDirectory(const oxa::BasicString& directory, const char* pattern);
    bool ClearPictureDirectory();
    void GetPictureFullPath(oxa::BasicString& path, uint32_t pictureNumber) const;

    // Writes the journal as HTML pages and the pictures into the directory;
    // false when anything could not be written.
    bool Export(const oxa::BasicString& directory);
    // The text as HTML character references, one per 16-bit unit.
    static void ExportText(oxa::OutputStream& stream, const tavik::WideString& text);

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
        struct Page {
            tavik::WideString text;
            bool pictureStored = false;
            oxa::Vector<uint8_t> picture; // the JPEG file's bytes
            bool isPicturePage = false;
        };
        // The block does not store its page count: set it to the journal's
        // before reading.
        uint32_t pageCount = 0;
        std::vector<Page> pages;
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

private:
    struct Page {
        bool pictureStored = false;
        tavik::WideString text;
        bool isPicturePage = false;
    };
    bool IsFree(uint32_t page) const { return !m_pages[page].pictureStored && m_pages[page].text.empty(); }
    int32_t FirstFreePageFrom(uint32_t page) const;
    void EnableCameraButton(bool enable) const;
    oxa::BasicString PicturePath(uint32_t page) const;

    std::vector<Page> m_pages = std::vector<Page>(kMaxPages);
    int32_t m_nextFreePage = 0;
    uint32_t m_numberOfPictures = 0;
    uint32_t m_currentPage = 0;
    uint32_t m_revision = 0;
    uint32_t m_journalWorld = 6;
    uint32_t m_journalZone = 6;
    uint32_t m_journalNode = 111;
    uint32_t m_nbrPicturePages = kMaxPages;
    uint32_t m_compression = 27;
    oxa::BasicString m_pictureDirectory{"/save/journal/"};
    uint32_t m_pictureNumbers[kMaxPages];
};

// The script command "exportjournal".
void RegisterCommandsJournal();

} // namespace ai
