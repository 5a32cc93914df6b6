/*
 * Wraps one animation or a synchronised set of them behind a single clip object that owns its
 * implementation. Time conversion works on the duration after scaling, and Serialize stores a type
 * number ahead of the implementation's own fields, so that reading can build the right
 * implementation before handing the record to it. Each clip is entered in the resource manager on
 * construction and taken out on destruction.
 */
#include <volm/Clip.h>
#include <volm/Globals.h>
#include <volm/GlobalsEditor.h>
#include <volm/SimpleAnimClipImpl.h>
#include <volm/SyncAnimsClipImpl.h>
#include <volm/TrackValue.h>

#include <base/Exception.h>
#include <base/ResourceManager.h>
#include <base/Serializer.h>

#include <cmath>

namespace VOLM {

Clip* Clip::Create(uint16_t layer, Animation* animation, bool looping)
{
    std::unique_ptr<ClipImpl> impl(new SimpleAnimClipImpl(layer, animation, looping));
    return impl ? new Clip(std::move(impl)) : nullptr;
}

Clip* Clip::Create(uint16_t layer, const oxa::Vector<Animation*>& animations, bool looping)
{
    std::unique_ptr<ClipImpl> impl(new SyncAnimsClipImpl(layer, animations, looping));
    return impl ? new Clip(std::move(impl)) : nullptr;
}

Clip::Clip() : Clip(nullptr) {}

Clip::Clip(std::unique_ptr<ClipImpl> impl) : m_Impl(std::move(impl)), m_Version(Globals::ANIMATION_FILE_VERSION)
{
    oxa::ResourceManager::Insert(this);
}

Clip::~Clip()
{
    oxa::ResourceManager::Remove(this);
}

// The absolute value keeps the duration positive for a clip that plays backwards with a negative
// scale.
float Clip::ScaledDuration() const
{
    return std::fabs(GetDuration() / GetTimeScale());
}

float Clip::ComputeTime01(float t) const
{
    // The negated comparison also catches a NaN duration, which 0 / 0 would give.
    const float duration = ScaledDuration();
    // A scale of 0 makes the clip endless: it stays at its start.
    if (!(duration > GlobalsEditor::EPSILON_TIME) || std::isinf(duration))
        return 0.0f;
    if (GetLooping()) {
        // The whole cycles, as an unsigned count: none before the start, and
        // at most what the count holds (a NaN counts none).
        const float cycles = t / duration;
        // Casting a float beyond the range of uint32_t is undefined, hence the explicit bounds.
        // With duration 2 and t 5, cycles is 2.5, n is 2, rest is 1 and the result is 0.5.
        uint32_t n = 0;
        if (cycles >= 4294967296.0f)
            n = 0xFFFFFFFFu;
        else if (cycles >= 0.0f)
            n = static_cast<uint32_t>(cycles);
        const float rest = t - static_cast<float>(n) * duration;
        // A negative t counts no cycles and leaves rest negative, so it is held at 0.
        return std::max(rest, 0.0f) / duration;
    }
    return t <= duration ? t / duration : 0.0f;
}

float Clip::ComputeTime(float t01) const
{
    const float duration = ScaledDuration();
    return duration > GlobalsEditor::EPSILON_TIME && !std::isinf(duration) ? duration * t01 : 0.0f;
}

void Clip::Serialize(oxa::Serializer& s)
{
    // The version comes from the serializer on writing as well as reading, and decides which
    // fields the implementation handles.
    m_Version = s.GetVersion();
    uint32_t type = m_Impl ? static_cast<uint32_t>(m_Impl->GetType()) : 0u;
    TrackValue::SerializeField(s, "ClipType", type);
    if (s.IsReading()) {
        if (type == ClipImpl::SIMPLE)
            m_Impl.reset(new SimpleAnimClipImpl);
        else if (type == ClipImpl::SYNC)
            m_Impl.reset(new SyncAnimsClipImpl);
        else {
            m_Impl.reset();
            throw oxa::Exception("The clip record holds an unknown clip type!");
        }
        if (!m_Impl)
            throw oxa::MemoryException();
        // A half-read implementation is dropped before the error goes on, so the clip ends up with
        // none rather than with partial data.
        try {
            m_Impl->Serialize(s, m_Version);
        } catch (const oxa::Exception&) {
            m_Impl.reset();
            throw;
        }
        return;
    }
    if (!m_Impl)
        throw oxa::Exception("A clip without implementation cannot be written!");
    m_Impl->Serialize(s, m_Version);
}

} // namespace VOLM
