#pragma once

#include "D3D9.h"

#include <orvo_api/Commands.h>

#include <cstdint>

namespace orvo_api {

class Device;

// Forgets which lights were enabled and which slots are free: a new device
// has every light off. Each living light command gets a fresh slot and sends
// its description again at its next replay.
void ResetLightSlots();
// A free slot: the one released last, else a new one.
uint32_t AllocateLightSlot();
// The first step of every draw: switches off the lights the previous draw
// enabled and this one did not replay, and makes this draw's lights the
// previous draw's.
void EndLightPass(Device* device);
// After a device reset: every light is described again, and those of the
// last completed draw are enabled again.
void RestoreLights(Device* device);

} // namespace orvo_api

namespace orvo_dx {

// A light on Direct3D: the core's light command holding one hardware light
// slot from construction to destruction.
class LightCommand final : public orvo_api::CommandLight {
public:
    explicit LightCommand(uint32_t lightType);
    LightCommand(const LightCommand& other);
    LightCommand& operator=(const LightCommand&) = delete;
    // Disables and frees the slot: the slot table holds plain pointers.
    ~LightCommand() override;

    void Execute(orvo_api::Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    uint32_t GetSlot() const { return m_slot; }
    // The description as SetLight receives it.
    D3DLIGHT9 Describe() const;

private:
    friend void orvo_api::ResetLightSlots();
    friend void orvo_api::RestoreLights(orvo_api::Device* device);

    void Register();

    uint32_t m_slot = 0;
};

// The number of slots ever handed out since the last reset of the table.
uint32_t GetLightSlotCount();

} // namespace orvo_dx
