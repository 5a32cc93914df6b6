#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <base/RefPtr.h>

#include <nevra/Node.h>
#include <base/Signal.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <cstdint>


namespace tavik {

// Captures the picture into a texture handed out on its signal, once per
// request: the picture entering the grab in the chain, or the back buffer at
// the end of the full-viewport pass or of the frame.
class GrabEffect : public AfterEffect {
public:
    enum GrabType : uint32_t {
        // The back buffer after the widgets and the cross-fader, before the
        // cursor and the console.
        GRAB_FULL_VIEWPORT = 0,
        // The picture entering the grab, as a texture the processor can read.
        GRAB_CHAIN = 1,
        // The back buffer after the buffers are swapped.
        GRAB_END_OF_FRAME = 2,
    };
    // The signal of the grabs, which also tells whether a listener would
    // receive one now: a copy of the picture that nobody takes is not made.
    class GrabSignal : public oxa::Signal<oxa::DescArg1<void, orvo::Texture*>, 1> {
    public:
        bool HasEnabledListener() const { return GetEnabledLevels() != 0; }
    };

    GrabEffect();
    // A still enabled effect runs its DeInit first.
    ~GrabEffect() override;

    const char* Name() const override { return "GrabEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // One grab of `type`. A listener that keeps the texture takes a
    // reference: the effect drops its own after the emission. The texture
    // is null when the copy failed. When the grab falls due with no
    // listener enabled, the request is spent without a copy.
    void EnableGrab(GrabType type);
    GrabType GetGrabType() const { return m_GrabType; }
    GrabSignal& GetSignalGrab() { return m_SignalGrab; }

private:
    using FrameSlot = OrvoModuleBase::FrameSignal::Descriptor::FunctionMember<GrabEffect>;

    // Attaches the two end-of-pass slots, parked, to the module's signals.
    void AttachSlots();
    void OnRenderEnd();

    GrabSignal m_SignalGrab;
    GrabType m_GrabType = GRAB_CHAIN;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_CopyEffect;
    FrameSlot m_EndOfFrameSlot;
    FrameSlot m_EndOfFullViewportSlot;
};

} // namespace tavik
