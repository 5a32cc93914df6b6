#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

namespace w3 {

// A lever dragged along its rail while its panel video follows, driving a
// dial: pulled to the rail's end it finishes its travel on its own and sets
// the dial turning, after which it moves only a tenth of its rail for the
// rest of the visit. Let go anywhere else it plays back to rest. The two
// dial nodes differ only in their entry, their leaving and one key.
class DialLever : public Ai {
public:
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMoved(tavik::Resource* rail, float position);
    void OnLeverAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverVideoEnd(tavik::Resource* video);

    // Probe.
    bool IsLeverAtEnd() const { return m_lever_at_end; }

protected:
    // The keys in their order; the dial's sound, when the node has one,
    // last.
    void ReadLeverKeys(InitStruct& init);
    // Connections, panels, the rail's sensitivity and its control point
    // at rest.
    void ActivateLever();

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    ResPtr m_cadran_panel;
    ResPtr m_cadran_panel_state;
    uint32_t m_last_frame_before_auto = 42;
    float m_railSensitivity = 0.5f;
    bool m_lever_at_end = false;
};

} // namespace w3

// Zone 6's dial lever: every entry starts with the pull undone, and leaving
// after a completed pull lets the dial's spring go with a sound.
class w3_z06_n071 : public w3::DialLever {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

private:
    ResPtr m_cadran_decrinque_snd;
};

// Zone 1's dial lever: a completed pull is kept over a later entry of the
// same object, and leaving plays nothing.
class w3_z01_n251 : public w3::DialLever {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
};

// Zone 1's lever that moves only a tenth of its travel and always falls
// back.
class w3_z01_n252 : public Ai {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;

    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMoved(tavik::Resource* rail, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverVideoEnd(tavik::Resource* video);

private:
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_rail;
    ResPtr m_railHotspot;
};

} // namespace ai
