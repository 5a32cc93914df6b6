// Reads a clip file made of arbitrary bytes through the file archive: the
// first byte picks the byte order and one of the file versions at which the
// clip record changes form, the rest is the body, embedded animations
// included. A corrupt or truncated file must end in the library's
// exceptions, never in a read out of bounds, an allocation sized by a
// corrupt count or an object of the wrong class taken for an animation.
// What is read is then played through a mixer, as an actor would.

#include "ArchiveInput.h"

#include <volm/AnimationMixer.h>
#include <volm/Clip.h>
#include <volm/TransformElement.h>
#include <volm/TransformInterface.h>

#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint32_t kClipVersions[] = {0, 10, 11, 13, 14, 18, 18, 18};

class Actor : public VOLM::TransformInterface {
public:
    Actor() : TransformInterface(4), m_Value(4, 0.0f, oxa::BasicString("fuzz value")), m_Mixer(2, 4)
    {
        AddElement(&m_Value);
        m_Mixer.Init(this);
    }
    void CurrentAnimationIsFinished(uint16_t slot) override { m_Mixer.CurrentAnimationIsFinished(this, slot); }
    const oxa::BasicString& GetName() const override { return m_Name; }

    void Play(VOLM::Clip& clip)
    {
        clip.ComputeTime01(0.7f);
        clip.ComputeTime(0.3f);
        for (uint32_t i = 0; i < clip.GetNbSubLayers() + 1; ++i) {
            clip.GetBlending(i);
            clip.GetAdjustDuration(i);
            clip.GetAnimation(i);
        }
        m_Mixer.Apply(this, clip, 0.1f, 0.1f, nullptr, 0.0f);
        m_Mixer.Animate(this, 0.05f);
        m_Mixer.ApplySync(this, clip, 0.2f, 0.0f, nullptr, 0.1f);
        for (int i = 0; i < 4; ++i)
            m_Mixer.Animate(this, 0.3f);
        m_Mixer.ResetAll(this);
    }

private:
    oxa::BasicString m_Name{"fuzz actor"};
    VOLM::TENormal_Real m_Value;
    VOLM::AnimationMixer m_Mixer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    volmfuzz::LoadResource(data, size, kClipVersions, "VOLM::Clip", [](void* object) {
        oxa::RefPtr<VOLM::Clip> clip(static_cast<VOLM::Clip*>(object));
        if (clip) {
            Actor actor;
            actor.Play(*clip);
        }
    });
    return 0;
}
