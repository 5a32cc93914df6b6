#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/Signal.h>
#include <base/String.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// Footsteps for transitions without a walking video: a start sound chosen
// by the node the player leaves for, an end sound chosen by the node the
// player arrives from, and defaults for every other node.
class AiFootstepTransitionFade : public Ai {
public:
    // One node's sounds. It keeps its own connections (hence Ai) and tells
    // its owner through its own signal when its start sound has stopped.
    class soundTexture : public Ai {
    public:
        using FinishedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

        void Serialize(InitStruct& init);
        FinishedSignal& GetSignal() { return m_signal; }
        void OnFirstFrame(uint32_t elapsed, uint32_t frame);
        void OnSoundStartFinish(tavik::Resource* resource);

        oxa::BasicString m_nodeToGo;
        bool m_activateStart = true;
        ResPtr m_soundStart;
        bool m_activateEnd = true;
        ResPtr m_soundEnd;

    private:
        FinishedSignal m_signal;
    };
    using List = std::vector<soundTexture>;

    static Ai* Create();
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    AiFootstepTransitionFade();
    ~AiFootstepTransitionFade() override;
    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    ResPtr& GetDefaultSoundStart() { return m_defaultSoundStart; }
    ResPtr& GetDefaultSoundEnd() { return m_defaultSoundEnd; }
    List::iterator Begin() { return m_footstep.begin(); }
    List::iterator End() { return m_footstep.end(); }
    bool IsChangeNow() const { return m_changeNow; }

    void OnChangeContextNow();
    void OnDefaultSoundFinish(tavik::Resource* resource);
    void OnDefaultFirstFrame(uint32_t elapsed, uint32_t frame);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& allow, bool flag);

    static const ozm_base::Class ms_class;

private:
    ResPtr m_defaultSoundStart;
    ResPtr m_defaultSoundEnd;
    List m_footstep;
    bool m_changeNow = false;
};

} // namespace ai
