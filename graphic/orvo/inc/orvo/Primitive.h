#pragma once

#include <orvo/Array.h>
#include <orvo/CompileInfo.h>
#include <orvo/EnumEvent.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/SkinningParameters.h>

#include <orvo_base/ResourceCompilable.h>

#include <base/BoundingVolume.h>
#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo {

class Camera;

// The base of everything drawable: compiles its geometry into a back-end draw
// object and tells its render tasks, on two signals, when its data changed
// and when a new draw object replaced the old one.
class Primitive : public ResourceCompilable {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum TransparentType : uint32_t {
        TRANSPARENT_NONE = 0,
        // Per-vertex colours carry partial alpha.
        TRANSPARENT_BLENDED = 1,
        // The effect that draws the primitive decides.
        TRANSPARENT_FROM_EFFECT = 2
    };
    enum PrimitiveType : uint32_t { PRIMITIVE_EDITABLE = 0, PRIMITIVE_INTERLEAVED = 1 };

    using ChangeDescriptor = oxa::DescArg3<void, EnumEvent, const void*, void*>;
    using ChangeSignal = oxa::Signal<ChangeDescriptor, 1>;
    using ImplementationSignal = oxa::Signal<oxa::DescArg1<void, PrimitiveInterface*>, 1>;

    Primitive(const Primitive&) = delete;
    Primitive& operator=(const Primitive&) = delete;

    // Whether the scene keeps a bounding volume for the primitive.
    virtual bool IsBoundingNeeded() const { return true; }
    // Whether picking may test the primitive's triangles.
    virtual bool IsIntersectable() const { return true; }
    // The sorting depth: the z of the bounding centre in the camera's space.
    virtual float CalculateBoundingDepthInScreenSpace(Camera* camera, const oxa::Matrix44* world);
    virtual oxa::BoundingVolume* GetBoundingVolume() = 0;
    virtual TransparentType IsTransparent() = 0;
    virtual PrimitiveType GetPrimitiveType() const = 0;
    // Brings the draw object up to date when the primitive is dirty.
    virtual void Compile(CompileInfo& info) = 0;
    virtual void SetBuffersAllocationType(ArrayBase::BufferAllocationType type) = 0;
    // The texture-coordinate set that carries `id`; false when none does.
    virtual bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) = 0;

    // Null until the first compile.
    PrimitiveInterface* GetImpPrimitive() const { return m_imp.Get(); }
    void GetBoundingCenter(oxa::Vector3& center) const { center = m_boundingCenter; }

    // Replaces the bone palette (null makes the primitive rigid); dirties the
    // primitive and sends EVENT_SKINNINGPARAMETERS_CHANGED from the new
    // parameters.
    void SetSkinningParameters(SkinningParameters* parameters);
    SkinningParameters* GetSkinningParameters() { return m_skinningParameters.Get(); }
    const SkinningParameters* GetSkinningParameters() const { return m_skinningParameters.Get(); }
    bool NeedsSkinning() const { return m_skinningParameters.Get() != nullptr; }

    // How every primitive fits its box to its positions (the fastest fit
    // until changed).
    static void SetComputationMethod(oxa::BoundingVolume::EnumComputationMethod method)
    {
        ms_boundingVolumeComputationMethod = method;
    }
    static oxa::BoundingVolume::EnumComputationMethod GetComputationMethod()
    {
        return ms_boundingVolumeComputationMethod;
    }

    ChangeSignal m_changeSignal;
    ImplementationSignal m_implementationSignal;

protected:
    Primitive() = default;
    // For clones: the source's centre and a copy of its skinning parameters.
    explicit Primitive(Primitive* source);
    ~Primitive() override;

    // Announces a change of the primitive itself (user data null).
    void SendEvent(EnumEvent event) { m_changeSignal.Emit(event, this, nullptr); }
    // Keeps the new draw object, cleans the primitive and announces it.
    void SetImplementation(PrimitiveInterface* imp);
    void ReleaseImplementation() { m_imp.Reset(); }

    oxa::RefPtr<PrimitiveInterface> m_imp;
    oxa::Vector3 m_boundingCenter{0.0f, 0.0f, 0.0f};
    oxa::RefPtr<SkinningParameters> m_skinningParameters;

private:
    static inline oxa::BoundingVolume::EnumComputationMethod ms_boundingVolumeComputationMethod =
        oxa::BoundingVolume::ComputeFastest;
};

} // namespace orvo
