#pragma once

#include <ozm_aisdk/Ai.h>

namespace ai {

// The amulet's visions of the nodes visited, the service of
// "global.amulet_manager". Unlike the other services it does not publish
// itself: its instance is the logic object of that resource, found on first
// use.
class AiAmuletManager : public Ai {
public:
    static constexpr char kInstanceName[] = "AiAmuletManager";
    static constexpr char kResourceName[] = "global.amulet_manager";
    static Ai* Create();

    AiAmuletManager() = default;
    AiAmuletManager(const AiAmuletManager&) = delete;
    AiAmuletManager& operator=(const AiAmuletManager&) = delete;
    // Forgets itself when it is the instance found.
    ~AiAmuletManager() override;

    // Whether the instance is known already (no look-up is made).
    static bool HasInstance() { return ms_instance != nullptr; }
    // Looks "global.amulet_manager" up while no instance is known; raises
    // the handle's errors when it names nothing or no logic resource, and an
    // oxa::Exception when its object is not an amulet manager.
    static AiAmuletManager& GetInstance();

    // Whether the amulet's vision is shown.
    bool IsInAmulet() const { return m_inAmulet; }

private:
    static AiAmuletManager* ms_instance;

    bool m_inAmulet = false;
};

} // namespace ai
