#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>

namespace ozm_base {
class Any;
}
namespace tavik {
class Resource;
}

namespace ai {

// Fades one panel geometry in or out with an interpolator whose value is the
// panel's opacity, and emits itself when the fade ends. The context's flares
// may fade against it, so that they do not shine through the panel.
class PanelCrossFader : public oxa::Signal<oxa::DescArg1<void, PanelCrossFader*>, 1> {
public:
    PanelCrossFader(ResPtr panel, ResPtr interpolator);
    // A fader's connections call back into itself: a copy would call the
    // original's.
    PanelCrossFader(const PanelCrossFader&) = delete;
    PanelCrossFader& operator=(const PanelCrossFader&) = delete;
    // Stops the fade it left running (see the definition).
    ~PanelCrossFader();

    // Shows the video on the panel, in front of the scene.
    void SetState(ResPtr state);
    void PlayState(ResPtr video);
    void Opacity(float opacity);
    void Visible(bool visible);
    void Play();
    void Stop();
    // Stops a fade still running and rewinds its interpolator, which other
    // faders share; nothing is emitted. Does nothing between fades.
    void Cancel();
    void SetAlphaBlendGeometry(float opacity) { m_currentOpacity = opacity; }
    void EnableFlaresOpacityChange(bool enable) { m_flaresFollow = enable; }

    bool FlaresFollow() const { return m_flaresFollow; }
    float CurrentOpacity() const { return m_currentOpacity; }
    const ResPtr& Panel() const { return m_panel; }
    const ResPtr& Interpolator() const { return m_interpolator; }

private:
    void BlendGeometry(ResPtr& geometry);
    void BlendFlares(tavik::Resource& resource);
    void OnOpacityChanged(tavik::Resource* interpolator, ozm_base::Any& value);
    void OnInterpolationEnd(tavik::Resource* interpolator);

    ResPtr m_panel;
    ResPtr m_interpolator;
    oxa::SlotHolder m_connections;
    float m_currentOpacity = 1.0f;
    bool m_flaresFollow = true;
    // Between Play and the fade's end or Stop.
    bool m_fading = false;
};

} // namespace ai
