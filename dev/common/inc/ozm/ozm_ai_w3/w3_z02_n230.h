#pragma once

#include <ozm_ai_w3/RockshipConsole.h>

#include <cstdint>

namespace ai {

// The bottom power console of the rock-ship puzzle: three lever positions,
// power 0 to 7 after rounds of five moves, seven elmos, three exits. Its
// power lowers the ship; at 7 the ship can carry the player. Three bridge
// panels deploy while the ship is docked at level 2.
class w3_z02_n230 : public w3::RockshipConsole {
public:
    static const w3::ConsoleTraits kTraits;
    static constexpr uint32_t kBridges = 3;

    w3_z02_n230() : RockshipConsole(kTraits) {}
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnRockshipHover() override { UpdateBridge(false); }
    void OnRockshipHoverEnd() override { UpdateBridge(false); }

    bool IsBridgeDeployed() const { return m_bridgeDeployed; }

protected:
    void UpdateElmoSounds(uint32_t count) override;
    int8_t ShipLevelForPower() const override;

private:
    // `init`: shown at once as the stored level has it; otherwise played
    // when the ship has left or reached the dock.
    void UpdateBridge(bool init);

    ResPtr m_bridge_panel[kBridges];
    ResPtr m_bridge_panel_video_deploy[kBridges];
    ResPtr m_bridge_panel_video_retract[kBridges];
    bool m_bridgeDeployed = false;
};

} // namespace ai
