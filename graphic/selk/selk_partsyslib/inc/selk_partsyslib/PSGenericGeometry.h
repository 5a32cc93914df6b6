#pragma once

#include <selk_partsyslib/PSGenericBase.h>

#include <selk/Renderer.h>
#include <selk/ResourceClass.h>

namespace selk_partsyslib {

// The generic system drawn as one model per particle: a 3-D scale over life
// and, for orbiting particles that turn with their orbit, an orientation. It
// is configured through its setters only.
class PSGenericGeometry final : public selk::ResourceClass<PSGenericGeometry, PSGenericBase, 0x49C001C7,
                                                           selk::ResourceTypeParticleSystem> {
public:
    static const char* GetEditionClassName() { return "Generic Geometry"; }

    selk::RendererTypeID GetNeededRendererType() override { return selk::RendererTypeGeometry; }

    void SetScale3DParams(const LifeStageParameters<selk::StageScale3D>& params) { m_Scale3DParams = params; }
    // Gives the particles an orientation channel.
    void AllocQuaternion(bool allocate) { m_AllocQuaternion = allocate; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void CreateOptionalElements() override;

private:
    LifeStageParameters<selk::StageScale3D> m_Scale3DParams;
    bool m_AllocQuaternion = false;
};

} // namespace selk_partsyslib
