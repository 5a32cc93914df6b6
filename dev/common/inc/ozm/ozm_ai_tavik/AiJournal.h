#pragma once

#include <ozm_ai_tavik/IOError.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace oxa {
class Serializer;
}

namespace ai {

class InitStruct;

// The player's journal of pictures, the service of "global.journal".
class AiJournal : public Ai, public LogicSingleton<AiJournal> {
public:
    static constexpr char kInstanceName[] = "AiJournal";
    static Ai* Create();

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
    // The first page without a picture, or -1 when every page has one.
    int32_t GetNextFreePage();
    // Writes the picture as the page's JPEG file; the page is the player's
    // once the file is written.
    IOError SetPicture(int32_t page, orvo::Texture* texture);
    bool IsPictureStored(uint32_t page) const { return page < m_pages.size() && m_pages[page].pictureStored; }

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

private:
    struct Page {
        bool pictureStored = false;
        bool isPicturePage = false;
    };
    int32_t FirstFreePageFrom(uint32_t page) const;

    std::vector<Page> m_pages = std::vector<Page>(999);
    int32_t m_nextFreePage = 0;
    uint32_t m_numberOfPictures = 0;
    uint32_t m_currentPage = 0;
    uint32_t m_journalWorld = 6;
    uint32_t m_journalZone = 6;
    uint32_t m_journalNode = 111;
    uint32_t m_nbrPicturePages = 999;
    uint32_t m_compression = 27;
    oxa::BasicString m_pictureDirectory{"/save/journal/"};
};

} // namespace ai
