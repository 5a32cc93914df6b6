#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <cstdint>

namespace ai {

// The player's journal of pictures, the service of "global.journal".
class AiJournal : public Ai, public LogicSingleton<AiJournal> {
public:
    static constexpr char kInstanceName[] = "AiJournal";
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;

    // The node that shows the journal's pages.
    void GetJournalNode(uint32_t& world, uint32_t& zone, uint32_t& node) const;
    // Pauses the game's node and shows the journal's, which does not become
    // the node to come back to.
    void EnterJournalNode();

private:
    uint32_t m_journalWorld = 0;
    uint32_t m_journalZone = 0;
    uint32_t m_journalNode = 0;
};

} // namespace ai
