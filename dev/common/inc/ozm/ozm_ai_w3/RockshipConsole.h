#pragma once

#include <ozm_ai_w3/PowerConsole.h>
#include <ozm_ai_w3/w3_LC_base.h>

#include <cstdint>

namespace ai::w3 {

// A zone-2 console, whose power level moves the rock ship: a committed round
// writes the ship's new level, the settled elmos set the ship moving (with a
// look at it the first time it moves), and leaving or pausing writes the
// level the two powers give.
class RockshipConsole : public PowerConsole<w3_LC_RC_base> {
public:
    using PowerConsole::PowerConsole;

protected:
    // The ship's level for this console's power and the other console's
    // cached one.
    virtual int8_t ShipLevelForPower() const = 0;
    // The look at the ship, if one runs, ends; `freeLook` gives the user
    // controls free look back first.
    void EndLookAt(bool freeLook);

    void OnPowerCommitted() override;
    void OnElmosSettled() override;
    void WriteExtraState() override;
};

} // namespace ai::w3
