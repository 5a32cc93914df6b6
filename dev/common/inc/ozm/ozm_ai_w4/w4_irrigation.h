#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The shared model of world 4's irrigation puzzle: five device states and
// nine streams. The node that is active copies them from their state
// variables when it activates, changes them through the setters below,
// which recompute the streams, and writes them back when it deactivates or
// the game pauses (the pause also takes the save point). Every node of the
// puzzle derives from it.
//
// Device 3 is a switch between streams 1 and 3; device 2's block splits
// stream 3 between streams 4 and 6; streams 7 to 9 take water from stream 1
// or 4, and device 1 sends it on to stream 9 or not. Device 2's own state
// and device 4's are stored only: no stream depends on them.
class w4_irrigation : public Ai {
public:
    static constexpr uint32_t kStreams = 9;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    uint8_t GetDevice1State() const { return static_cast<uint8_t>(m_IrrigationDevice1State); }
    uint8_t GetDevice2State() const { return static_cast<uint8_t>(m_IrrigationDevice2State); }
    uint8_t GetDevice2BlockState() const { return static_cast<uint8_t>(m_IrrigationDevice2BlockState); }
    uint8_t GetDevice3State() const { return static_cast<uint8_t>(m_IrrigationDevice3State); }
    uint8_t GetDevice4State() const { return static_cast<uint8_t>(m_IrrigationDevice4State); }
    bool GetRuisseau1State() const { return Stream(1); }
    bool GetRuisseau3State() const { return Stream(3); }
    bool GetRuisseau4State() const { return Stream(4); }
    // Stream 1 to 9; any other number carries no water.
    bool GetRuisseauState(uint32_t stream) const { return stream >= 1 && stream <= kStreams && Stream(stream); }

    void SetDevice1State(uint32_t state);
    void SetDevice2State(uint32_t state) { m_IrrigationDevice2State = state; }
    void SetDevice2BlockState(uint32_t state);
    void SetDevice3State(uint32_t state);
    void SetDevice4State(uint32_t state) { m_IrrigationDevice4State = state; }
    void UpdateRuisseaux();

private:
    void WriteBack();


    bool Stream(uint32_t stream) const { return m_RuisseauState[stream - 1]; }
    bool& Stream(uint32_t stream) { return m_RuisseauState[stream - 1]; }

    uint32_t m_IrrigationDevice1State = 0;
    uint32_t m_IrrigationDevice2State = 0;
    uint32_t m_IrrigationDevice2BlockState = 0;
    uint32_t m_IrrigationDevice3State = 0;
    uint32_t m_IrrigationDevice4State = 0;
    ResPtr m_IrrigationDevice1State_variable;
    ResPtr m_IrrigationDevice2State_variable;
    ResPtr m_IrrigationDevice2BlockState_variable;
    ResPtr m_IrrigationDevice3State_variable;
    ResPtr m_IrrigationDevice4State_variable;
    ResPtr m_RuisseauState_variable[kStreams];
    bool m_RuisseauState[kStreams] = {};
};

// The model under a wheel node: its activation, deactivation and init file
// are the node's, which runs the model's itself where it needs them.
class w4_irrigation_roue : public w4_irrigation {
public:
    static Ai* Create();

    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}
};

// The model under a chariot node: a chariot video that the player drags
// between three stops (frame 1, the middle and the end of the range that
// stops three frames short of the last). When the rail is let go the video
// runs on to the closest stop, and the node's SetChariotState shows it
// there.
class w4_irrigation_chariot : public w4_irrigation {
public:
    static constexpr uint32_t kStops = 3;

    static Ai* Create();

    void OnActivate() override {}
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct&) override {}

    // Puts the device into the state and shows it; nothing here.
    virtual void SetChariotState(uint8_t state);

    // The rail was let go at `position` (0 to 1): the video plays from its
    // current frame to the closest stop, or the state is set at once when it
    // stands there already. The rail is not used.
    void SnapChariotOnRelease(ResPtr& video, ResPtr& rail, float position);
    void OnChariotVideoEnd(tavik::Resource* video);

    uint32_t GetChariotState() const { return m_chariotState; }
    uint32_t GetChariotTarget() const { return m_chariotTarget; }

protected:
    uint32_t m_chariotState = 0;
    uint32_t m_chariotTarget = 0;
};

} // namespace ai
