#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A live-action scene of world 4: on the node's first visit, a queue of
// videos plays one after the other on panels of the scene, the hand hidden
// and the node's hotspots off, the camera turned to the panel first when
// the mode asks for it. Derived nodes fill the queue and the hotspots and
// start the scene in their activation.
class w4_live_action : public Ai {
public:
    // How the scene runs (see StartSequence).
    enum Mode : uint32_t {
        // Look-at, then free look; free look again at the end.
        MODE_LOOK_AT = 0,
        // Look-at, then free look; the last video loops.
        MODE_LOOK_AT_LOOP = 1,
        // No look-at, the game mode left alone.
        MODE_PLAIN = 2,
        // No look-at; the last video loops.
        MODE_PLAIN_LOOP = 3,
        // Look-at; the camera then follows the panel until the end.
        MODE_FOLLOW = 4,
    };

    static constexpr const char* kLookAtName = "look_at_live_action";
    static constexpr float kLookAtSpeed = 0.7f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnVideoLastFrame(tavik::Resource* video);

    void AddScene(const ResPtr& panel, const ResPtr& video);
    void AddHotspot(const ResPtr& hotspot);
    void EnableHotspots(bool enable);
    void ReadySequence();
    void StartSequence(uint32_t mode);
    void PlayNext();

    uint32_t GetQueuedCount() const { return static_cast<uint32_t>(m_sequence.size()); }
    uint32_t GetHotspotCount() const { return static_cast<uint32_t>(m_hotspots.size()); }
    bool IsSequenceDone() const { return m_sequenceDone; }
    bool IsFirstTimeInNode() const { return m_firstTimeInNode; }
    uint32_t GetMode() const { return m_mode; }
    uint32_t GetLookAtModifier() const { return m_lookAtModifier; }

protected:
    void WriteVariables();
    void EndScene();
    void RemoveFollow();

    struct Scene {
        ResPtr panel;
        ResPtr video;
    };

    oxa::Vector<Scene> m_sequence;
    oxa::Vector<ResPtr> m_hotspots;
    ResPtr m_firstTimeInNodeVariable;
    ResPtr m_ilvanne_deadVariable;
    float m_lookAtSpeed = kLookAtSpeed;
    bool m_firstTimeInNode = false;
    bool m_sequenceDone = false;
    bool m_ilvanneDead = false;
    bool m_lookAtEnabled = true;
    uint32_t m_mode = MODE_LOOK_AT;
    uint32_t m_lookAtModifier = 0;
    NamedLookAt m_lookAts;
};

} // namespace ai
