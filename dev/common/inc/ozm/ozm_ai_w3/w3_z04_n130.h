#pragma once

#include <ozm_ai_w3/PowerConsole.h>
#include <ozm_ai_w3/w3_LC_base.h>

#include <cstdint>

namespace ai {

// The island power console of zone 4: four lever positions, power 0 to 34
// after rounds of five moves, 34 lights in each row, and a double cover. Its
// power counts towards the world's total but does not move the ship.
class w3_z04_n130 : public w3::PowerConsole<w3_LC_base> {
public:
    static const w3::ConsoleTraits kTraits;

    w3_z04_n130() : PowerConsole(kTraits) {}
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    void UpdateElmoSounds(uint32_t count) override;
};

} // namespace ai
