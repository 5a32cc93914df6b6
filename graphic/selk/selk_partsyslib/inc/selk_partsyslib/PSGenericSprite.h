#pragma once

#include <selk_partsyslib/PSGenericBase.h>

#include <selk/Renderer.h>
#include <selk/ResourceClass.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk_partsyslib {

// The generic system drawn as sprites: sprite size over life, spin or
// pendulum rotation and texture tiles on top of the generic elements. It is
// configured through its setters only.
class PSGenericSprite final : public selk::ResourceClass<PSGenericSprite, PSGenericBase, 0x45700835,
                                                         selk::ResourceTypeParticleSystem> {
public:
    static const char* GetEditionClassName() { return "Generic Sprite"; }

    selk::RendererTypeID GetNeededRendererType() override { return selk::RendererTypeSprite; }

    void SetScaleParams(const LifeStageParameters<selk::StageSpriteSize>& params) { m_ScaleParams = params; }
    void IsRotating(bool rotating) { m_IsRotating = rotating; }
    void SetRotationParams(const selk::VariableData<float>& speed) { m_RotationSpeed = speed; }
    // Only together with the rotating flag.
    void IsPendulumRotating(bool pendulum) { m_IsPendulum = pendulum; }
    void SetPendulumRotationRange(const selk::VariableData<float>& range) { m_PendulumRange = range; }
    void SetPendulumRotationCycleTime(const selk::VariableData<float>& cycle) { m_PendulumCycleTime = cycle; }
    void IsTextureTiled(bool tiled) { m_IsTextureTiled = tiled; }
    void SetUsedTextureTiles(const oxa::Vector<uint8_t>& tiles) { m_UsedTextureTiles = tiles; }
    // Reaches the renderer and the size interpolator at the next initialisation.
    void SetDefaultSpriteSize(float width, float height)
    {
        m_DefaultWidth = width;
        m_DefaultHeight = height;
    }

    void OnClone(const PSGenericSprite* source);

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void CreateOptionalElements() override;

private:
    LifeStageParameters<selk::StageSpriteSize> m_ScaleParams;
    bool m_IsRotating = false;
    selk::VariableData<float> m_RotationSpeed{};
    bool m_IsPendulum = false;
    selk::VariableData<float> m_PendulumRange{};
    selk::VariableData<float> m_PendulumCycleTime{};
    bool m_IsTextureTiled = false;
    oxa::Vector<uint8_t> m_UsedTextureTiles;
    float m_DefaultWidth = 1.0f;
    float m_DefaultHeight = 1.0f;
};

} // namespace selk_partsyslib
