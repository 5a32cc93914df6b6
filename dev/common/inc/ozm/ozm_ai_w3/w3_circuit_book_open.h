#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A book opened by dragging its cover along a cursor rail, its opening video
// following the rail. Dragged to the end it opens fully, the view turns to it
// and the player goes to the book's sub-node; coming back from there, the
// book closes by itself and is ready again.
class w3_circuit_book_open : public Ai {
public:
    enum State : uint8_t { kNew = 0, kReady = 1, kOpening = 2, kClosing = 3 };
    // The opening video's frames the rail's travel shows.
    static constexpr uint32_t kFirstFrame = 1;
    static constexpr uint32_t kLastBoundFrame = 70;
    static constexpr float kReturnTime = 1.5f;

    static Ai* Create();

    void OnActivate() override { SetUp(); }
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    uint8_t GetState() const { return m_state; }
    const AiRailBindVideo& RailBinding() const { return m_railBindVideo; }

    void OnBookHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnBookRailReleased(tavik::Resource* rail, float position);
    void OnBookRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnBookVideoEnd(tavik::Resource* video);

private:
    void SetUp();

    ResPtr m_bookRail;
    ResPtr m_bookRailHotspot;
    ResPtr m_bookPanel;
    ResPtr m_bookPanelStateOpen;
    ResPtr m_bookPanelStateClose;
    AiRailBindVideo m_railBindVideo;
    uint32_t m_bookSubNodeW = 3;
    uint32_t m_bookSubNodeZ = 2;
    uint32_t m_bookSubNodeN = 202;
    float m_bookLookAtYaw = 130.0f;
    float m_bookLookAtPitch = -15.0f;
    float m_bookLookAtSpeed = 0.3f;
    uint8_t m_state = kNew;
};

} // namespace ai
