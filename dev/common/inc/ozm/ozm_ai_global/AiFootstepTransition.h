/*
 * Declares a logic object that keeps its settings (a transition handle, a step frequency and a
 * list of sounds) apart from its running state, which starts with no transition, at frame 0 and
 * position 0.
 */
#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

class AiTransition;

// Paces footsteps on the frames of a transition video: a list of step
// sounds, each heard a given number of times, one step every period.
class AiFootstepTransition : public Ai {
public:
    struct soundTexture {
        uint32_t m_nbFootstep = 1;
        ResPtr m_sound;
        uint32_t m_played = 0;
        void Serialize(InitStruct& init);
    };
    using List = std::vector<soundTexture>;

    static Ai* Create();
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    AiFootstepTransition();
    ~AiFootstepTransition() override;
    void OnActivate() override;
    // Resets nothing, so the played counts and the running state keep their values until other
    // code sets them anew.
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    ResPtr& GetAiTransition() { return m_aiTransitionResPtr; }
    uint32_t& GetFrequency() { return m_footStepFrequency; }
    // Gives write access to the stored entries; growing the vector can invalidate the iterators.
    List::iterator Begin() { return m_footstep.begin(); }
    List::iterator End() { return m_footstep.end(); }

    void OnVideoTransitionFrame(tavik::Resource* resource, uint32_t frame);

    static const ozm_base::Class ms_class;

private:
    ResPtr m_aiTransitionResPtr;
    uint32_t m_footStepFrequency = 30;
    List m_footstep;

    AiTransition* m_transition = nullptr;
    float m_period = 0.0f;
    uint32_t m_nextFrame = 0;
    // With an empty list even 0 is out of range.
    std::size_t m_current = 0;
};

} // namespace ai
