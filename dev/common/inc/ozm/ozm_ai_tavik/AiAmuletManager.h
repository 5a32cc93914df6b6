#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

namespace oxa {
class Serializer;
}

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

    using Signal0 = oxa::Signal<oxa::DescArg0<void>, 1>;
    // Whether this is the node's first amulet visit.
    using VisitSignal = oxa::Signal<oxa::DescArg1<void, bool>, 1>;

    void OnLoadInitStruct(InitStruct& init) override;

    // Whether the amulet's vision is shown.
    bool IsInAmulet() const { return m_inAmulet; }
    // Kept by the callers that run the vision.
    void SetIsInAmulet(bool inAmulet) { m_inAmulet = inAmulet; }
    // The value of the "found" state variable.
    bool HasBeenFound();
    // Starts the current node's flashback.
    void ExecuteFlashback() { m_signalFlashback.Emit(); }

    // The service's block of a save-game file. A reading `Serialize` is
    // `ReadSaveBlock` then `ApplySaveBlock`: the save-game reader stages the
    // blocks of a whole file before it applies any, so a damaged file
    // changes nothing. `ReadSaveBlock` raises an oxa::Exception on bad data.
    struct SaveBlock {
    };
    void Serialize(oxa::Serializer& serializer);
    static void ReadSaveBlock(oxa::Serializer& serializer, SaveBlock& block);
    void ApplySaveBlock(const SaveBlock& block);

    Signal0 m_signalFound;
    VisitSignal m_signalVisitNode;
    Signal0 m_signalFlashback;
    Signal0 m_signalEndFlashback;
    Signal0 m_signalExitNode;

private:
    static AiAmuletManager* ms_instance;

    ResPtr m_resIsFound{"global.state.amulet.is_found"};
    bool m_inAmulet = false;
};

} // namespace ai
