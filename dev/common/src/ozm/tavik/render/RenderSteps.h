#pragma once

#include <nevra/Camera.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/Device.h>
#include <orvo/RenderState.h>

#include <base/Frustum.h>

namespace tavik {

// Puts the device's render targets back as they were when it was built,
// whichever way the drawing in between ends.
class SavedRenderTargets {
public:
    explicit SavedRenderTargets(orvo::Device& device) : m_Device(device) { device.GetRenderTarget(m_Color, m_Depth); }
    ~SavedRenderTargets() { m_Device.SetRenderTarget(m_Color, m_Depth); }
    SavedRenderTargets(const SavedRenderTargets&) = delete;
    SavedRenderTargets& operator=(const SavedRenderTargets&) = delete;

    orvo::Texture* GetDepth() const { return m_Depth; }

private:
    orvo::Device& m_Device;
    orvo::Texture* m_Color = nullptr;
    orvo::Texture* m_Depth = nullptr;
};

// Puts the device's clear colour back as it was when it was built.
class SavedClearColor {
public:
    explicit SavedClearColor(orvo::Device& device) : m_Device(device)
    {
        device.GetClearColor(m_Red, m_Green, m_Blue, m_Alpha);
    }
    ~SavedClearColor() { m_Device.SetClearColor(m_Red, m_Green, m_Blue, m_Alpha); }
    SavedClearColor(const SavedClearColor&) = delete;
    SavedClearColor& operator=(const SavedClearColor&) = delete;

private:
    orvo::Device& m_Device;
    float m_Red = 0.0f;
    float m_Green = 0.0f;
    float m_Blue = 0.0f;
    float m_Alpha = 0.0f;
};

// Draws whatever the visitor's camera collected.
inline void FlushCamera(const nevra::NodeVisitorRenderBase& visitor)
{
    if (nevra::Camera* camera = visitor.GetCamera())
        camera->Flush();
}

// A visitor whose frustum is taken away for one step and given back after,
// whatever the step does.
class UnculledStep {
public:
    explicit UnculledStep(nevra::NodeVisitorRenderBase& visitor) : m_Visitor(visitor), m_Frustum(visitor.GetFrustum())
    {
        m_Visitor.SetFrustum(nullptr);
    }
    UnculledStep(const UnculledStep&) = delete;
    UnculledStep& operator=(const UnculledStep&) = delete;
    ~UnculledStep() { m_Visitor.SetFrustum(m_Frustum); }

private:
    nevra::NodeVisitorRenderBase& m_Visitor;
    oxa::Frustum* m_Frustum;
};

// Depth test and depth writes off for one step.
class NoDepthStep {
public:
    NoDepthStep() : m_DepthTest(false), m_DepthWrites(false) {}
    NoDepthStep(const NoDepthStep&) = delete;
    NoDepthStep& operator=(const NoDepthStep&) = delete;

private:
    orvo::RenderState_ZEnable m_DepthTest;
    orvo::RenderState_ZWriteEnable m_DepthWrites;
};

} // namespace tavik
