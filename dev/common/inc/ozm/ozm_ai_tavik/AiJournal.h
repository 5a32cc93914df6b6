#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The player's journal of pictures, the service of "global.journal".
class AiJournal : public Ai, public LogicSingleton<AiJournal> {
public:
    static constexpr char kInstanceName[] = "AiJournal";
    static Ai* Create();
};

} // namespace ai
