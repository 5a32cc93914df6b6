/*
 * Fades the alpha of a list of resources, or of the 3D cursor, in a straight line from a start to
 * an end value. Start enables a frame connection that was made at construction; OnDoFrame then
 * adds up the time and applies the new alpha until the duration is over, when it disables the
 * connection and emits the end signal. Fade does the whole set-up for a single resource.
 */
#include <ozm_ai_tavik/AiFader.h>

#include "../core/CursorAlpha.h"

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>

namespace ai {

AiFader::AiFader() { ConnectFrame(); }

AiFader::AiFader(const AiFader& other)
    : Ai(other), m_resources(other.m_resources), m_fading(other.m_fading), m_fadingCursor(other.m_fadingCursor),
      m_elapsed(other.m_elapsed), m_duration(other.m_duration), m_startAlpha(other.m_startAlpha),
      m_endAlpha(other.m_endAlpha)
{
    ConnectFrame();
    // ConnectFrame leaves the copy's own connection disabled, so the copy of a running fade must
    // enable it to go on from the same elapsed time.
    if (m_fading)
        EnableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
}

AiFader& AiFader::operator=(const AiFader& other)
{
    if (this == &other)
        return *this;
    Ai::operator=(other);
    m_resources = other.m_resources;
    m_fading = other.m_fading;
    m_fadingCursor = other.m_fadingCursor;
    m_elapsed = other.m_elapsed;
    m_duration = other.m_duration;
    m_startAlpha = other.m_startAlpha;
    m_endAlpha = other.m_endAlpha;
    if (m_fading)
        EnableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
    else
        DisableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
    return *this;
}

AiFader::~AiFader() = default;

void AiFader::ConnectFrame()
{
    // Connected once, idle: Start and the fade's end switch it.
    Connect(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
}

void AiFader::SetFading(float duration, float startAlpha, float endAlpha)
{
    m_duration = duration;
    m_startAlpha = startAlpha;
    m_endAlpha = endAlpha;
}

void AiFader::AddResource(ResPtr& resource) { m_resources.push_back(resource); }

void AiFader::Start()
{
    m_fading = true;
    m_elapsed = 0.0f;
    EnableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
}

void AiFader::Stop()
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
    m_fading = false;
}

void AiFader::Pause(bool pause)
{
    // Pausing leaves m_fading and m_elapsed alone, so a resume goes on where the fade stood. An
    // idle fader must not be woken by a resume.
    if (!m_fading)
        return;
    if (pause)
        DisableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
    else
        EnableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
}

void AiFader::Fade(ResPtr& resource, float duration, float startAlpha, float endAlpha)
{
    Stop();
    m_resources.clear();
    AddResource(resource);
    SetFading(duration, startAlpha, endAlpha);
    Start();
}

void AiFader::Apply(ResPtr& resource, float alpha)
{
    // The cursor has its own alpha; the resource is then only what the end signal carries.
    if (m_fadingCursor)
        SetCursorAlpha(alpha);
    else
        BlendSetAlpha(resource, alpha);
}

void AiFader::OnDoFrame(uint32_t timeStep, uint32_t)
{
    m_elapsed += static_cast<float>(timeStep) * 0.001f;
    // By index, each handle copied: a listener of the end may restart the
    // fader with other resources while the list is being walked.
    for (size_t i = 0; i < m_resources.size(); ++i) {
        ResPtr resource = m_resources[i];
        if (m_elapsed >= m_duration) {
            // The fade is switched off before the signal goes out, so a listener that calls Start
            // is not undone on return.
            DisableConnection(EngineGetSignalDoFrame(), this, &AiFader::OnDoFrame);
            Apply(resource, m_endAlpha);
            m_fading = false;
            m_signalFadeEnd.Emit(resource);
        } else {
            // From 1 to 0 over 2 seconds, 0.5 seconds in, this gives 1 + (0 - 1) * 0.5 / 2 = 0.75.
            // A duration of zero takes the branch above on the first frame and never divides here.
            Apply(resource, m_startAlpha + (m_endAlpha - m_startAlpha) * m_elapsed / m_duration);
        }
    }
}

} // namespace ai
