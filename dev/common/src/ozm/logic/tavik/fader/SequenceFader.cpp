/*
 * Shows a row of geometries one after another, so that the first m_count of them are visible.
 * FadeTo sets the wanted count and PerformFading moves m_count one step towards it, fading a
 * single geometry with the interpolator; when that ends, OnInterpolatorFinished starts the next
 * step or emits the finished signal. SetTo jumps to a count without fading. The interpolator's
 * signals drive the sequence, so Connect must run once for each new interpolator.
 */
#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/GeometryResource.h>

#include <ozm_base/Any.h>

#include <algorithm>
#include <cstring>

namespace ai {

SequenceFader::SequenceFader(FadingMethod method)
    : m_interpolator(std::make_unique<tavik::InterpolatorLinear<float>>(0.0f, 1.0f, 1000)), m_fadingMethod(method)
{
    Connect();
}

// The copy gets an interpolator of its own and rests at the count reached: a fade under way in the
// other is not taken over.
SequenceFader::SequenceFader(const SequenceFader& other)
    : m_geometries(other.m_geometries),
      m_interpolator(std::make_unique<tavik::InterpolatorLinear<float>>(0.0f, 1.0f, other.m_fadingSpeed)),
      m_fadingMethod(other.m_fadingMethod), m_fadingSpeed(other.m_fadingSpeed), m_count(other.m_count),
      m_targetValue(other.m_count), m_fadeInSound(other.m_fadeInSound), m_fadeOutSound(other.m_fadeOutSound)
{
    Connect();
}

SequenceFader& SequenceFader::operator=(const SequenceFader& other)
{
    if (this == &other)
        return *this;
    // The interpolator object is kept, and its connections with it; only its duration is taken
    // from the other.
    m_interpolator->Stop();
    m_geometries = other.m_geometries;
    m_currentGeometry = nullptr;
    m_fadingMethod = other.m_fadingMethod;
    SetGeometryFadingSpeed(other.m_fadingSpeed);
    m_count = other.m_count;
    m_targetValue = other.m_count;
    m_fadeInSound = other.m_fadeInSound;
    m_fadeOutSound = other.m_fadeOutSound;
    return *this;
}

// The connections leave the interpolator's signals before it goes.
SequenceFader::~SequenceFader() { m_connections.DisconnectAll(); }

void SequenceFader::Connect()
{
    m_connections.Connect(m_interpolator->InterpolatorValueSignal, this, &SequenceFader::OnInterpolatorValueChanged,
                          0);
    m_connections.Connect(m_interpolator->InterpolatorFinishedSignal, this, &SequenceFader::OnInterpolatorFinished, 0);
}

void SequenceFader::AddGeometry(ResPtr& geometry)
{
    const char* name = geometry.GetName();
    // A null keeps its place in the row: it counts as a step and takes a fade's time but shows
    // nothing, which leaves a gap.
    if (name && std::strcmp(name, "NULL") == 0)
        m_geometries.push_back(nullptr);
    else
        m_geometries.push_back(geometry.Cast<tavik::GeometryResource>());
}

void SequenceFader::SetGeometryFadingSpeed(uint32_t milliseconds)
{
    // This is the time one geometry takes, so a larger value is slower: three steps at 1000 last
    // about three seconds.
    m_fadingSpeed = milliseconds;
    m_interpolator->Duration(static_cast<float>(milliseconds));
}

void SequenceFader::SetSound(ResPtr& fadeIn, ResPtr& fadeOut)
{
    m_fadeInSound = fadeIn;
    m_fadeOutSound = fadeOut;
}

void SequenceFader::SetTo(uint32_t count)
{
    // Beyond the row there is nothing to show.
    m_count = m_targetValue = std::min(count, GetGeometryCount());
    m_interpolator->Stop();
    m_currentGeometry = nullptr;
    SetAllVisibility();
    m_signalFadingFinished.Emit(this);
}

void SequenceFader::FadeTo(uint32_t count)
{
    if (m_fadingSpeed == 0) {
        SetTo(count);
        return;
    }
    m_targetValue = std::min(count, GetGeometryCount());
    // A fade under way is left to finish and then meets the new target. With 2 shown, FadeTo(4)
    // fades in index 2 and then 3; a FadeTo(2) during the first of these lets it finish, then
    // fades index 2 out again.
    if (!m_interpolator->Playing())
        PerformFading();
}

void SequenceFader::Pause() { m_interpolator->ResPause(); }
void SequenceFader::Resume() { m_interpolator->ResResume(); }

void SequenceFader::PerformFading()
{
    if (m_count == m_targetValue) {
        m_currentGeometry = nullptr;
        m_signalFadingFinished.Emit(this);
        return;
    }
    ResPtr* sound = nullptr;
    if (m_count < m_targetValue) {
        m_interpolator->Start(0.0f);
        m_interpolator->End(1.0f);
        m_currentGeometry = m_geometries[m_count];
        // Counted before the fade has run, so m_count already includes the geometry now fading in.
        ++m_count;
        sound = &m_fadeInSound;
    } else {
        m_interpolator->Start(1.0f);
        m_interpolator->End(0.0f);
        // m_count is above an unsigned target here, so it is at least 1 and the subtraction cannot
        // wrap.
        m_currentGeometry = m_geometries[m_count - 1];
        --m_count;
        sound = &m_fadeOutSound;
    }
    if (sound->Exist())
        SoundPlayOver(*sound);
    m_interpolator->Reset();
    m_interpolator->Play();
}

void SequenceFader::SetAllVisibility()
{
    // With a count of 2, indices 0 and 1 get alpha 1 and the rest get 0.
    for (uint32_t i = 0; i < GetGeometryCount(); ++i)
        SetOneAlpha(m_geometries[i], i < m_count ? 1.0f : 0.0f);
}

void SequenceFader::SetOneAlpha(tavik::GeometryResource* geometry, float alpha) const
{
    if (!geometry)
        return;
    switch (m_fadingMethod) {
    case FADING_METHOD_BLEND_ALPHA:
        geometry->SetBlendAlpha(alpha);
        break;
    case FADING_METHOD_VERTEX_DIFFUSE_ALPHA:
        geometry->SetVertexDiffuseAlpha(alpha);
        break;
    case FADING_METHOD_BOTH:
        geometry->SetBlendAlpha(alpha);
        geometry->SetVertexDiffuseAlpha(alpha);
        break;
    }
}

void SequenceFader::OnInterpolatorValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (const float* alpha = value.Get<float>())
        SetOneAlpha(m_currentGeometry, *alpha);
}

void SequenceFader::OnInterpolatorFinished(tavik::Resource*)
{
    if (m_count == m_targetValue) {
        m_currentGeometry = nullptr;
        m_signalFadingFinished.Emit(this);
        return;
    }
    PerformFading();
}

} // namespace ai
