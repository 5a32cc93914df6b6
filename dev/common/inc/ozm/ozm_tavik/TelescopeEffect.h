#pragma once

#include <ozm_tavik/AfterEffect.h>

#include <base/Signal.h>

namespace tavik {

// Shows the picture through a telescope model; it can fade out.
class TelescopeEffect : public AfterEffect {
public:
    TelescopeEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~TelescopeEffect() override;

    const char* Name() const override { return "TelescopeEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    using EndOfFadeSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // Emitted once when a fade ends.
    EndOfFadeSignal& GetSignalEndOfFade() { return m_SignalEndOfFade; }

private:
    EndOfFadeSignal m_SignalEndOfFade;
};

} // namespace tavik
