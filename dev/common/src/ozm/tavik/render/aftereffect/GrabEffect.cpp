#include <ozm_tavik/GrabEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffectManager.h>

#include <orvo/Device.h>

namespace tavik {

GrabEffect::GrabEffect()
    : m_EndOfFrameSlot(this, &GrabEffect::OnRenderEnd), m_EndOfFullViewportSlot(this, &GrabEffect::OnRenderEnd)
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
    AttachSlots();
}

GrabEffect::~GrabEffect()
{
    Enable(false);
    m_EndOfFrameSlot.Disconnect();
    m_EndOfFullViewportSlot.Disconnect();
}

void GrabEffect::AttachSlots()
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    if (!module)
        return;
    if (!m_EndOfFrameSlot.IsConnected())
        module->m_SignalRenderEnd.Connect(m_EndOfFrameSlot, 0, false);
    if (!m_EndOfFullViewportSlot.IsConnected())
        module->m_SignalBeforeCursor.Connect(m_EndOfFullViewportSlot, 0, false);
}

void GrabEffect::Init()
{
    // The copy lays the picture onto a back buffer of its size.
    m_CopyEffect = fullscreen::MakeCopyEffect(1.0f, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO,
                                              fullscreen::CopySampling::TexelForTexel);
    m_CopyQuad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_CopyQuad.Get(), m_CopyEffect.Get());
}

void GrabEffect::DeInit()
{
    m_CopyQuad.Reset();
    m_CopyEffect.Reset();
}

void GrabEffect::EnableGrab(GrabType type)
{
    m_GrabType = type;
    AttachSlots();
    switch (type) {
    case GRAB_CHAIN:
        Enable(true);
        break;
    case GRAB_END_OF_FRAME:
        Enable(false);
        m_EndOfFrameSlot.Enable();
        break;
    case GRAB_FULL_VIEWPORT:
        Enable(false);
        if (!m_EndOfFullViewportSlot.IsEnabled())
            m_EndOfFullViewportSlot.Enable();
        break;
    }
}

void GrabEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    if (!out && m_CopyEffect) {
        // The last pass of the chain: the picture goes on to the back buffer.
        const fullscreen::PassStates states;
        fullscreen::TargetAndClear(nullptr);
        m_CopyEffect->m_texture.Set(in);
        fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
    }
    if (m_GrabType == GRAB_CHAIN && m_SignalGrab.HasEnabledListener()) {
        const oxa::RefPtr<orvo::Texture> copy = in ? in->CreateModifiableTexture(nullptr) : nullptr;
        m_SignalGrab.Emit(copy.Get());
    }
    // One grab per enabling.
    Enable(false);
}

void GrabEffect::OnRenderEnd()
{
    m_EndOfFrameSlot.Disable();
    m_EndOfFullViewportSlot.Disable();
    if (m_GrabType != GRAB_FULL_VIEWPORT && m_GrabType != GRAB_END_OF_FRAME)
        return;
    m_GrabType = GRAB_CHAIN;
    // A listener that gave up waiting (a fade whose node came before any
    // picture of the old one) leaves nobody to take the copy, and reading
    // the frame back makes the driver finish it at once.
    if (!m_SignalGrab.HasEnabledListener())
        return;
    orvo::Device* device = fullscreen::CurrentDevice();
    const oxa::RefPtr<orvo::Texture> copy =
        device ? device->CopyBackBufferToTexture(false, nullptr, true, 0, 0) : nullptr;
    m_SignalGrab.Emit(copy.Get());
}

} // namespace tavik
