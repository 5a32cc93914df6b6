#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// Zip travel between the nodes visited, the service of "global.zip".
class AiZip : public Ai, public LogicSingleton<AiZip> {
public:
    static constexpr char kInstanceName[] = "AiZip";
    static Ai* Create();
};

} // namespace ai
