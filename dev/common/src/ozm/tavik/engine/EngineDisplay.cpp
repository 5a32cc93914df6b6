// The display mode and resolution the logic asks for while the game runs,
// apart from start-up: a program that only changes them (the logic's
// commands) links no more than the application's interface.

#include <ozm_tavik/Application.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include "WindowLimits.h"
#include "core/Warning.h"

namespace tavik {

namespace {

uint32_t ClampSize(uint32_t value, const char* what)
{
    if (value >= kMinimumSize && value <= kMaximumSize)
        return value;
    const uint32_t clamped = value < kMinimumSize ? kMinimumSize : kMaximumSize;
    TAVIK_WARNING("The window %s %u is outside %u to %u; %u is used", what, value, kMinimumSize, kMaximumSize,
                  clamped);
    return clamped;
}

} // namespace

void Engine::SetResolution(uint32_t width, uint32_t height)
{
    m_Width = ClampSize(width, "width");
    m_Height = ClampSize(height, "height");
    if (m_Application) {
        m_Application->SetResolution(static_cast<uint16_t>(m_Width), static_cast<uint16_t>(m_Height),
                                     static_cast<uint16_t>(m_BitsPerPixel));
        m_Application->NativeOnResolutionChanged();
    }
    // The back buffer now has the new size: whoever keeps screen-sized
    // targets (the after effects) makes them again.
    if (OrvoModuleBase* rendering = OrvoModuleBase::GetSingletonInstanceFast())
        rendering->OnResolutionChanged(m_Width, m_Height);
}

void Engine::SetFullScreen(bool fullScreen, bool)
{
    m_FullScreen = fullScreen;
    if (m_Application) {
        m_Application->SetFullScreenState(m_FullScreen, m_Stretch);
        m_Application->NativeOnFullScreenStateChanged();
    }
    // The mouse is captured by what the game does with it (free look), in
    // a window and in full screen alike: the input manager has the wish.
}

} // namespace tavik
