#pragma once

#include <ozm_ai_w3/RockshipConsole.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
struct KeyEvent;
}

namespace ai {

// The top power console of the rock-ship puzzle: three lever positions,
// power 0 to 4 after rounds of three moves, four elmos. Its power raises the
// ship. Digit keys step the ship for the developers.
class w3_z02_n070 : public w3::RockshipConsole {
public:
    static const w3::ConsoleTraits kTraits;

    w3_z02_n070() : RockshipConsole(kTraits) {}
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnKey(const tavik::KeyEvent& event);
    void OnEndOfLookAt(const oxa::BasicString& name);

protected:
    void UpdateElmoSounds(uint32_t count) override;
    int8_t ShipLevelForPower() const override;
};

} // namespace ai
