/*
 * Turns the calls of a particle system into lines of text while doing just enough real work for
 * the system to run. Initialize fixes the particle maximum, CreateParticleData sizes an array from
 * it for a channel named by Serve, locking hands out pointers into that array and
 * DestroyParticleData frees it. That order matters: a channel served after its creation was
 * declined stays declined until it is created again.
 */
#pragma once

// A sprite renderer for the tests: it records every call it receives in a
// log that outlives it, and serves the channels it was told to from arrays
// of its own (interleaved, with the stride given), declining the others.

#include <selk/Renderer.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace selk_test {

using CallLog = std::vector<std::string>;

class RecordingRenderer : public selk::RendererSprite {
public:
    explicit RecordingRenderer(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : m_Log(std::move(log)) {}

    // Serve the channel from an array of `stride` bytes per particle.
    void Serve(uint32_t interfaceId, uint32_t stride) { m_Strides[interfaceId] = stride; }
    // Particle 0's element of a served channel's array, or null.
    void* Storage(uint32_t interfaceId)
    {
        // The pointer lasts until the channel is destroyed or created again, as either can free
        // the array.
        const auto found = m_Storage.find(interfaceId);
        return found == m_Storage.end() ? nullptr : found->second.data();
    }

    const std::shared_ptr<CallLog>& Log() const { return m_Log; }
    uint32_t LastCount() const { return m_LastCount; }

    bool Initialize(uint32_t maxParticleCount) override
    {
        selk::Renderer::Initialize(maxParticleCount);
        // Has to be known before CreateParticleData, which multiplies it by the stride.
        m_Max = maxParticleCount;
        Record("Initialize", maxParticleCount);
        return true;
    }
    void Shutdown() override { Record("Shutdown"); }
    selk::Renderer* Clone() override
    {
        // The clone writes to the same log and knows the same strides, but gets no arrays; it
        // needs its own Initialize and CreateParticleData. The caller owns it.
        auto* clone = new RecordingRenderer(m_Log);
        clone->m_Strides = m_Strides;
        clone->selk::RendererSprite::OnClone(this);
        Record("Clone");
        return clone;
    }
    bool CreateParticleData(uint32_t interfaceId) override
    {
        // A served channel gets zeroed bytes for the full maximum: 16 particles at a stride of 16
        // make 256. Widening to size_t first keeps the product from wrapping at 32 bits.
        const auto stride = m_Strides.find(interfaceId);
        const bool served = stride != m_Strides.end();
        if (served)
            m_Storage[interfaceId].assign(size_t(m_Max) * stride->second, 0);
        Record(served ? "Create+" : "Create-", interfaceId);
        return served;
    }
    void DestroyParticleData(uint32_t interfaceId) override
    {
        // Erasing a channel that has no array does nothing. The stride is kept, so the channel can
        // be created again.
        m_Storage.erase(interfaceId);
        Record("Destroy", interfaceId);
    }
    void UnlockParticleData(uint32_t interfaceId) override { Record("Unlock", interfaceId); }
    void BeginUpdate(float) override { Record("BeginUpdate"); }
    void EndUpdate() override { Record("EndUpdate"); }
    void SetDefaultSpriteSize(float width, float height) override
    {
        char text[64];
        // %g drops trailing zeros, so 2.0 and 0.5 are logged as "SpriteSize 2 0.5".
        std::snprintf(text, sizeof(text), "SpriteSize %g %g", static_cast<double>(width), static_cast<double>(height));
        m_Log->push_back(text);
    }
    ~RecordingRenderer() override { m_Log->push_back("Deleted"); }

protected:
    void LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride, selk::DataAccessType access) override
    {
        // Logged before the lookup, so a lock on a channel without an array is recorded too; it
        // yields null and a stride of 0.
        Record("Lock", interfaceId, static_cast<uint32_t>(access));
        const auto found = m_Storage.find(interfaceId);
        if (found == m_Storage.end()) {
            data = nullptr;
            stride = 0;
            return;
        }
        data = found->second.data();
        // The lookup cannot add an entry: an array exists only for channels that have a stride,
        // and strides are not erased.
        stride = m_Strides[interfaceId];
    }
    void SetCurParticleCount_(uint32_t count) override
    {
        m_LastCount = count;
        Record("SetCount", count);
    }

private:
    void Record(const char* call) { m_Log->push_back(call); }
    void Record(const char* call, uint32_t value)
    {
        char text[64];
        // Tells identifiers from counts by size: 16 is written as "16", while a value above 65535
        // becomes eight hex digits, as in "Create+ 41A00B40".
        std::snprintf(text, sizeof(text), value > 0xFFFF ? "%s %08X" : "%s %u", call, value);
        m_Log->push_back(text);
    }
    void Record(const char* call, uint32_t interfaceId, uint32_t access)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%s %08X/%u", call, interfaceId, access);
        m_Log->push_back(text);
    }

    std::shared_ptr<CallLog> m_Log;
    std::map<uint32_t, uint32_t> m_Strides;
    std::map<uint32_t, std::vector<unsigned char>> m_Storage;
    uint32_t m_Max = 0;
    uint32_t m_LastCount = 0;
};

} // namespace selk_test
