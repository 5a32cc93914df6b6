#pragma once

// A renderer that declines every channel, so that channels keep their own
// storage, and only keeps the count the benchmarks set.

#include <selk/Renderer.h>

namespace selk_bench {

class BenchRenderer final : public selk::Renderer {
public:
    bool Initialize(uint32_t maxParticleCount) override { return selk::Renderer::Initialize(maxParticleCount); }
    selk::Renderer* Clone() override { return nullptr; }
    bool CreateParticleData(uint32_t) override { return false; }
    void DestroyParticleData(uint32_t) override {}
    void UnlockParticleData(uint32_t) override {}

protected:
    void LockParticleData_(uint32_t, void*& data, uint32_t& stride, selk::DataAccessType) override
    {
        data = nullptr;
        stride = 0;
    }
    void SetCurParticleCount_(uint32_t) override {}
};

// A channel over its own storage with `count` live particles.
template <class Channel>
void Bind(Channel& channel, BenchRenderer& renderer, uint32_t count)
{
    renderer.Initialize(count);
    renderer.SetCurParticleCount(count);
    channel.SetRenderer(&renderer);
    channel.SetInRenderer(true);
    channel.Initialize(count);
}

} // namespace selk_bench
