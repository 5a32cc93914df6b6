#pragma once

#include <orvo_api/Commands.h>

#include <base/Matrix44.h>

#include <cstdint>

namespace orvo_gl {

// A light on OpenGL: the core's light command plus the OpenGL light slot it
// holds from its first execution until a draw goes by without it.
class LightCommand final : public orvo_api::CommandLight {
public:
    explicit LightCommand(uint32_t lightType) : CommandLight(lightType) {}
    LightCommand(const LightCommand& other);
    // Leaves the draw lists and gives its slot back: the lists hold plain
    // pointers.
    ~LightCommand() override;

    void Execute(orvo_api::Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    // The spot exponent and cutoff of the cone setters' values.
    void ComputeSpotParameters();
    float GetSpotExponent() const { return m_spotExponent; }
    float GetSpotCutoff() const { return m_spotCutoff; }
    // -1 while the light holds no OpenGL light.
    int32_t GetSlot() const { return m_slot; }

private:
    friend void FlushLights();
    friend void RefreshLightPositions(const oxa::Matrix44& view);
    friend void ReleaseSlot(LightCommand& light);

    void Send() const;

    int32_t m_slot = -1;
    float m_spotExponent = 0.0f;
    float m_spotCutoff = 180.0f;
};

// Empties the bookkeeping of OpenGL light slots (a new context has every
// light off).
void ResetLights();
// Switches off the lights of the previous draw that this draw did not
// execute; the first step of every draw.
void FlushLights();
// Sends the positions of the lights in use again under a new view.
void RefreshLightPositions(const oxa::Matrix44& view);
// Loads a row-major matrix into the current OpenGL matrix.
void LoadMatrix(const oxa::Matrix44& matrix);

} // namespace orvo_gl
