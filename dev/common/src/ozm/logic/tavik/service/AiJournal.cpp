#include <ozm_ai_tavik/AiJournal.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>

#include <orvo_tools/TextureLoading.h>

#include <algorithm>
#include <cstdio>

namespace ai {

namespace {
// The page numbers of the picture files have three digits.
constexpr uint32_t kMaxPages = 999;
} // namespace

Ai* AiJournal::Create() { return CreateLogic<AiJournal>(); }

void AiJournal::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_journalWorld", m_journalWorld, 6u);
    init.ReadMember("m_journalZone", m_journalZone, 6u);
    init.ReadMember("m_journalNode", m_journalNode, 111u);
    init.ReadMember("m_nbrPicturePages", m_nbrPicturePages, kMaxPages);
    m_nbrPicturePages = std::min(m_nbrPicturePages, kMaxPages);
    init.ReadMember("m_compression", m_compression, 27u);
    m_compression = std::clamp(m_compression, 1u, 255u);
    init.ReadMember("m_pictureDirectory", m_pictureDirectory, oxa::BasicString("/save/journal/"));
    m_pages.assign(m_nbrPicturePages, Page{});
}

void AiJournal::OnActivate()
{
    m_nextFreePage = 0;
    m_numberOfPictures = 0;
}

int32_t AiJournal::FirstFreePageFrom(uint32_t page) const
{
    for (uint32_t i = page; i < m_pages.size(); ++i)
        if (!m_pages[i].pictureStored)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t AiJournal::GetNextFreePage() { return m_nextFreePage = FirstFreePageFrom(0); }

IOError AiJournal::SetPicture(int32_t page, orvo::Texture* texture)
{
    // No page to take it, or nothing grabbed: nothing is written.
    if (page < 0 || static_cast<uint32_t>(page) >= m_pages.size() || !texture)
        return IO_ERROR_OTHER;
    char name[32];
    std::snprintf(name, sizeof name, "page%03d.jpg", page);
    const oxa::BasicString path = m_pictureDirectory + name;
    if (!orvo_tools::SaveTextureToFile(path.c_str(), texture, static_cast<uint8_t>(m_compression), nullptr, nullptr))
        return IO_ERROR_OTHER;
    ++m_numberOfPictures;
    m_currentPage = static_cast<uint32_t>(page);
    m_nextFreePage = FirstFreePageFrom(static_cast<uint32_t>(page) + 1);
    m_pages[page].pictureStored = true;
    m_pages[page].isPicturePage = true;
    return IO_ERROR_NONE;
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

} // namespace ai

namespace ai {

// Least bodies until the block's layout is built.
void AiJournal::Serialize(oxa::Serializer&) {}
void AiJournal::ReadSaveBlock(oxa::Serializer&, SaveBlock&) {}
void AiJournal::ApplySaveBlock(const SaveBlock&) {}

} // namespace ai
