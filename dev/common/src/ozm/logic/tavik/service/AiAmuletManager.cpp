#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <base/Exception.h>

#include <cstdio>

namespace ai {

AiAmuletManager* AiAmuletManager::ms_instance = nullptr;

Ai* AiAmuletManager::Create() { return CreateLogic<AiAmuletManager>(); }

AiAmuletManager::~AiAmuletManager()
{
    if (ms_instance == this)
        ms_instance = nullptr;
}

void AiAmuletManager::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_resIsFound", m_resIsFound, ResPtr("global.state.amulet.is_found"));
}

bool AiAmuletManager::HasBeenFound() { return VariableBoolGet(m_resIsFound); }

AiAmuletManager& AiAmuletManager::GetInstance()
{
    if (!ms_instance) {
        ResPtr handle(kResourceName);
        // The class records do not tell this class from the logic base's.
        auto* const found = dynamic_cast<AiAmuletManager*>(Ai::GetAiInstance(handle));
        if (!found) {
            char reason[256];
            std::snprintf(reason, sizeof reason, "%s: the logic object of %s is not an %s", kInstanceName,
                          kResourceName, kInstanceName);
            throw oxa::Exception(reason);
        }
        ms_instance = found;
    }
    return *ms_instance;
}

} // namespace ai

namespace ai {

// Least bodies until the block's layout is built.
void AiAmuletManager::Serialize(oxa::Serializer&) {}
void AiAmuletManager::ReadSaveBlock(oxa::Serializer&, SaveBlock&) {}
void AiAmuletManager::ApplySaveBlock(const SaveBlock&) {}

} // namespace ai
