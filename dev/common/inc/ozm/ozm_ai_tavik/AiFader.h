#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace ai {

// Fades the alpha of a set of resources, or of the 3D hand cursor, linearly
// from a start to an end value over a duration, one step per frame. Not made
// from a context: logic classes hold it as a member and connect to its
// fade-ended signal, which tells each faded resource once its fade is over.
class AiFader : public Ai {
public:
    using FadeEndSignal = oxa::Signal<oxa::DescArg1<void, ResPtr&>, 1>;

    AiFader();
    // A copy takes the fade's state (and runs on if the source was fading)
    // with connections of its own; its signal starts without listeners.
    AiFader(const AiFader& other);
    AiFader& operator=(const AiFader& other);
    ~AiFader() override;

    // Seconds, and the two alphas.
    void SetFading(float duration, float startAlpha, float endAlpha);
    void AddResource(ResPtr& resource);
    // True fades the hand cursor (once per listed resource) instead of the
    // resources.
    void SetIsFadingCursor(bool fadingCursor) { m_fadingCursor = fadingCursor; }
    bool IsFading() const { return m_fading; }

    void Start();
    // Leaves the alpha where it is and tells no one.
    void Stop();
    // Only while fading: holds the fade, or lets it run on from where it was.
    void Pause(bool pause);
    // Stops, makes the resource the only one, and starts over.
    void Fade(ResPtr& resource, float duration, float startAlpha, float endAlpha);

    const ResPtrList& GetResources() const { return m_resources; }

    FadeEndSignal m_signalFadeEnd;

private:
    void ConnectFrame();
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void Apply(ResPtr& resource, float alpha);

    ResPtrList m_resources;
    bool m_fading = false;
    bool m_fadingCursor = false;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_startAlpha = 0.0f;
    float m_endAlpha = 0.0f;
};

} // namespace ai
