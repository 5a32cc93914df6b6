#pragma once

#include <selk/ParticleDataInterface.h>

#include <cstdint>

namespace selk {
class ParticleSystem;
} // namespace selk

namespace tavik {

// The layer of the context's scene root that each particle of a geometry
// system is drawn in, for systems whose particle nodes are not children of
// the renderer's node: one unsigned 32-bit layer number per particle slot,
// kept by the system like its other channels (and so saved in its state
// files).
class IDynamicLayer final : public selk::RendererDataInterface<uint32_t> {
public:
    static constexpr uint32_t ClassInterfaceID = 0x51D00126;
    // Where a particle goes until the logic says otherwise.
    static constexpr uint32_t kDefaultLayer = 4;

    uint32_t InterfaceID() const override { return ClassInterfaceID; }
    // Every slot, not only the live particles, starts on the default layer,
    // so that particles born later are on it too.
    bool Initialize(uint32_t maxCount) override;
    void ClearData() override { InitData(kDefaultLayer); }

    // The channel of `system`, registered on it when it has none; null only
    // when the system refuses it.
    static IDynamicLayer* Ensure(selk::ParticleSystem& system);
};

} // namespace tavik
