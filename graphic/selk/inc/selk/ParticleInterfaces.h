#pragma once

// The data channels of the effects engine, each found by its interface
// identifier, and the force accumulator.

#include <selk/ParticleDataInterface.h>
#include <selk/ParticleElements.h>

#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {

// A renderer-visible channel: its identifier and the value ClearData writes.
template <class T, uint32_t Id, class ClearValue>
class RendererChannel : public RendererDataInterface<T> {
public:
    static constexpr uint32_t ClassInterfaceID = Id;

    uint32_t InterfaceID() const override { return Id; }
    void ClearData() override { this->InitData(ClearValue::Get()); }
};

namespace clear {
struct ZeroVector {
    static oxa::Vector3 Get() { return oxa::Vector3(0.0f, 0.0f, 0.0f); }
};
struct OneVector {
    static oxa::Vector3 Get() { return oxa::Vector3(1.0f, 1.0f, 1.0f); }
};
struct ZeroFloat {
    static float Get() { return 0.0f; }
};
struct OneFloat {
    static float Get() { return 1.0f; }
};
struct ZeroByte {
    static uint8_t Get() { return 0; }
};
struct BlackPacked {
    static ColorRGBA Get() { return ColorRGBA::Black; }
};
struct WhiteColor {
    static ColorRGBAF Get() { return ColorRGBAF::White; }
};
struct NoSize {
    static SpriteWidthHeight Get() { return SpriteWidthHeight(); }
};
struct DefaultOrbit {
    static OrbitalData Get() { return OrbitalData(); }
};
// (1, 0, 0, 0) in stored order x, y, z, w: the value the stored states hold,
// which is not the identity rotation.
struct StoredOrientation {
    static oxa::Quaternion Get() { return oxa::Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
};
struct DefaultPendulum {
    static SpritePendulumRotationData Get() { return SpritePendulumRotationData(); }
};
} // namespace clear

class IPositionV3 final : public RendererChannel<oxa::Vector3, 0x41A00B40, clear::ZeroVector> {};
class IAccelerationV3 final : public RendererChannel<oxa::Vector3, 0x41A00B41, clear::ZeroVector> {};
class IVelocityV3 final : public RendererChannel<oxa::Vector3, 0x41A00B43, clear::ZeroVector> {};
class IColorRGBA final : public RendererChannel<ColorRGBA, 0x45700645, clear::BlackPacked> {};
class IColorRGBAF final : public RendererChannel<ColorRGBAF, 0x45800645, clear::WhiteColor> {};
class ILifeTime final : public RendererChannel<float, 0x45700647, clear::ZeroFloat> {};
class ILifeStages final : public RendererChannel<uint8_t, 0x45700747, clear::ZeroByte> {};
class ISpriteWidthHeight final : public RendererChannel<SpriteWidthHeight, 0x45700656, clear::NoSize> {};
class ISpriteRotation final : public RendererChannel<float, 0x45700657, clear::ZeroFloat> {};
class ISpriteRotationSpeed final : public RendererChannel<float, 0x49C0017F, clear::ZeroFloat> {};
class ISpriteTextureTiling1 final : public RendererChannel<uint8_t, 0x49C00181, clear::ZeroByte> {};
class ISpriteTextureTiling2 final : public RendererChannel<uint8_t, 0x49C00182, clear::ZeroByte> {};
class ISpriteTextureTilingBlendFactor final : public RendererChannel<float, 0x49C00183, clear::OneFloat> {};
class IOrbitalData final : public RendererChannel<OrbitalData, 0x49C001C1, clear::DefaultOrbit> {};
class IScaleV3 final : public RendererChannel<oxa::Vector3, 0x49C001CE, clear::OneVector> {};
class IOrientationQuat final : public RendererChannel<oxa::Quaternion, 0x49C001CF, clear::StoredOrientation> {};
class IOldPositionV3 final : public RendererChannel<oxa::Vector3, 0x5970000E, clear::ZeroVector> {};
class ISpritePendulumRotation final
    : public RendererChannel<SpritePendulumRotationData, 0x59700085, clear::DefaultPendulum> {};

// The per-particle force sum. It is its own storage, never the renderer's,
// and its view always covers the whole capacity.
class IAccumulatorV3 final : public ParticleDataInterface<oxa::Vector3> {
public:
    static constexpr uint32_t ClassInterfaceID = 0x41A00B42;

    ~IAccumulatorV3() override;

    bool Initialize(uint32_t maxCount) override;
    void Shutdown() override;
    uint32_t InterfaceID() const override { return ClassInterfaceID; }
    void ClearData() override;
    ParticleData<oxa::Vector3>& GetData() override { return m_View; }
    // The zero vector clears the capacity in one pass; any other value is
    // written into every element of the capacity.
    void InitData(const oxa::Vector3& value) override;

private:
    ParticleData<oxa::Vector3> m_View;
};

} // namespace selk
