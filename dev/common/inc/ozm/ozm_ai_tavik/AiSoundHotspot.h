#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tavik {
class Resource;
class VolmActor;
class VolmClip;
} // namespace tavik

namespace ai {

class InitStruct;

// Geometries of a node that play a sound when clicked: the hand plays its
// action animation, the element's sound follows a moment later, and a
// burst of particles flies out in front of the camera from a pool of
// clones of the element's particle system. Everyone listening to the
// class-wide click signal learns which sound was clicked.
class AiSoundHotspot : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // The delay between a click and its sound, in milliseconds.
    static constexpr uint32_t kSoundDelay = 320;

    using ClickSignal = oxa::Signal<oxa::DescArg1<void, ResPtr>, 1>;
    // Emitted with the clicked element's sound.
    static ClickSignal s_signalSoundHotspotClick;

    class HotspotElement {
    public:
        HotspotElement() = default;
        // The copy has the element's data; its connections are its own, and
        // none yet.
        HotspotElement(const HotspotElement& other);
        HotspotElement& operator=(const HotspotElement& other);
        ~HotspotElement() = default;

        void Serialize(InitStruct& init);

        ResPtr m_sound;
        ResPtr m_geometry;
        ResPtr m_animMouseClick;
        ResPtr m_particleSystem;
        uint32_t m_nbrOfClones = 5;
        // Each clone with its "emitter" child.
        std::vector<std::pair<ResPtr, ResPtr>> m_clones;
        uint32_t m_nextClone = 0;
        uint32_t m_burstSize = 0;
        bool m_hasSound = false;
        bool m_hasParticleSystem = false;
        bool m_hasGeometry = false;
        AiSoundHotspot* m_owner = nullptr;

    private:
        friend class AiSoundHotspot;
        void Activate(AiSoundHotspot& owner);
        void OnClick(tavik::Resource* geometry, bool& handled, bool& stop);
        void OnHandAnimFinished(tavik::VolmActor* actor, tavik::VolmClip* clip);
        void Burst();

        oxa::SlotHolder m_connections;
    };
    using ElementList = std::vector<HotspotElement>;

    AiSoundHotspot() = default;
    AiSoundHotspot(const AiSoundHotspot&) = delete;
    AiSoundHotspot& operator=(const AiSoundHotspot&) = delete;
    ~AiSoundHotspot() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The sound plays when the timer ticks.
    void PlaySound(ResPtr& sound);
    void Clear() { m_elements.clear(); }
    ElementList::iterator Begin() { return m_elements.begin(); }
    ElementList::iterator End() { return m_elements.end(); }

    bool IsBusy() const { return m_busy; }
    const Timer& GetTimer() const { return m_timer; }

private:
    void OnTimer(Timer& timer);
    // The logic resource takes the elements' clones, which it holds from
    // then on.
    void AdoptClones();

    ElementList m_elements;
    bool m_busy = false;
    Timer m_timer{1000};
    ResPtr m_pendingSound;
};

} // namespace ai
