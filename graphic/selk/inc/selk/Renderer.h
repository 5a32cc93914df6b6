#pragma once

#include <selk/ParticleData.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace oxa {
class Serializer;
}

namespace selk {

class ParticleSystem;

// What kind of renderer a particle system needs; the factory is keyed by it.
enum RendererTypeID : uint32_t {
    RendererTypeBase = 0x4570063E,
    RendererTypePoint = 0x45700623,
    RendererTypeSprite = 0x45700624,
    RendererTypeGeometry = 0x45700627,
};

// Which implementation family a renderer belongs to.
enum RendererPlatformID : uint32_t {
    RendererPlatformGeneric = 0x45700652,
    RendererPlatformOrvo = 0x45700642,
};

// The display side of a particle system. It may hold the storage of the
// renderer-visible channels (CreateParticleData answers true), serving it by
// LockParticleData_ until UnlockParticleData, and turns the data into
// something drawable in EndUpdate. The particle system owns its renderer.
class Renderer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr RendererTypeID ClassRendererType = RendererTypeBase;
    static constexpr RendererPlatformID ClassRendererPlatform = RendererPlatformGeneric;

    virtual RendererTypeID RendererType() const { return ClassRendererType; }
    virtual RendererPlatformID RendererPlatform() const { return ClassRendererPlatform; }
    // Implementations call this body first: it marks the renderer initialised
    // and empties it.
    virtual bool Initialize(uint32_t maxParticleCount) = 0;
    virtual void Shutdown() {}
    // A new renderer of the same class with the cloned attributes.
    virtual Renderer* Clone() = 0;
    virtual void OnClone(const Renderer* source);
    virtual void SerializeAttributes(oxa::Serializer& serializer, ParticleSystem* system);
    // True when the renderer now holds the storage of the channel.
    virtual bool CreateParticleData(uint32_t interfaceId) = 0;
    virtual void DestroyParticleData(uint32_t interfaceId) = 0;
    virtual void UnlockParticleData(uint32_t interfaceId) = 0;

protected:
    // Particle 0's element and the bytes between particles; null and 0 for
    // a channel the renderer does not serve.
    virtual void LockParticleData_(uint32_t interfaceId, void*& data, uint32_t& stride, DataAccessType access) = 0;
    virtual void SetCurParticleCount_(uint32_t count) = 0;

public:
    virtual void BeginUpdate(float timeStep);
    virtual void EndUpdate() {}
    virtual ~Renderer() = default;
    virtual void* QueryRendererInterface(uint32_t interfaceId);

    void SetCurParticleCount(uint32_t count)
    {
        m_CurParticleCount = count;
        SetCurParticleCount_(count);
    }
    uint32_t GetCurParticleCount() const { return m_CurParticleCount; }
    bool IsInitialized() const { return m_Initialized; }

    // The renderer's storage of a channel as a view over the live particles.
    template <class T>
    void LockParticleData(uint32_t interfaceId, ParticleData<T>& out, DataAccessType access)
    {
        void* data = nullptr;
        uint32_t stride = 0;
        LockParticleData_(interfaceId, data, stride, access);
        out.m_Data = static_cast<T*>(data);
        out.m_Stride = stride;
        out.m_Count = m_CurParticleCount;
    }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = default;

private:
    uint32_t m_CurParticleCount = 0;
    bool m_Initialized = false;
};

inline bool Renderer::Initialize(uint32_t)
{
    m_Initialized = true;
    m_CurParticleCount = 0;
    return true;
}

// Points: the kind exists, no library implements it.
class RendererPoint : public Renderer {
public:
    static constexpr RendererTypeID ClassRendererType = RendererTypePoint;
    RendererTypeID RendererType() const override { return ClassRendererType; }

protected:
    RendererPoint() = default;
};

// Camera-facing sprites, with texture tiling and optional cylindrical
// billboarding (turning about the vertical axis only).
class RendererSprite : public Renderer {
public:
    static constexpr RendererTypeID ClassRendererType = RendererTypeSprite;
    RendererTypeID RendererType() const override { return ClassRendererType; }

    virtual void SetDefaultSpriteSize(float width, float height) = 0;
    virtual void SetTextureTiling(uint32_t tilingU, uint32_t tilingV)
    {
        m_TilingU = tilingU;
        m_TilingV = tilingV;
    }
    virtual void SetCylindricalBillboarding(bool cylindrical) { m_CylindricalBillboarding = cylindrical; }

    void GetTextureTiling(uint32_t& tilingU, uint32_t& tilingV) const
    {
        tilingU = m_TilingU;
        tilingV = m_TilingV;
    }
    bool IsCylindricalBillboarding() const { return m_CylindricalBillboarding; }
    using Renderer::OnClone;
    void OnClone(const RendererSprite* source);

protected:
    RendererSprite() = default;

private:
    uint32_t m_TilingU = 1;
    uint32_t m_TilingV = 1;
    bool m_CylindricalBillboarding = false;
};

} // namespace selk
