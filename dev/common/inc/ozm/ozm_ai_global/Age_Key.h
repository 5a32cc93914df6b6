#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A key puzzle in a close-up: the key is warmed by dragging it along a
// cursor rail to its end (vertex 3) and releasing it there, a number of
// times in a row; then a panel lights up, and a click on the face while the
// wait video runs solves the puzzle, records it in a global variable and
// goes back to a configured node. World node classes derive from it.
class Age_Key : public Ai {
public:
    // The rail's warming end.
    static constexpr uint32_t kEndVertex = 3;

    Age_Key() = default;
    Age_Key(const Age_Key&) = default;
    Age_Key& operator=(const Age_Key&) = default;
    ~Age_Key() override = default;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The win variable's value; false while it is unset.
    virtual bool IsPuzzleFinished();
    virtual void Reset();
    virtual void WinFirst();
    virtual void OnRailClick(tavik::Resource* clicked, bool& handled, bool& stop);
    virtual void OnFakeClick(tavik::Resource* clicked, bool& handled, bool& stop);
    virtual void OnFaceClick(tavik::Resource* clicked, bool& handled, bool& stop);
    virtual void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    virtual void OnRailBustedMaxAngle(tavik::Resource* rail);
    virtual void OnRailRelease(tavik::Resource* rail, float position);
    virtual void OnWin1VideoLastFrame(tavik::Resource* video);
    virtual void OnWaitVideoLastFrame(tavik::Resource* video);
    virtual void OnResetVideoLastFrame(tavik::Resource* video);
    virtual void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);

    uint32_t GetWarmingsDone() const { return m_warmingsDone; }

private:
    void EnableWarming(bool enable);
    void EnableFaceClick(bool enable);
    void ShowAndPlay(ResPtr& panel, ResPtr& video);

    bool m_warmed = false;
    bool m_endReached = false;
    bool m_won = false;
    uint32_t m_warmingsDone = 0;
    uint32_t m_maxToleranceAngle = 30;
    uint32_t m_nbrWarming = 4;
    int32_t m_currentVertex = 0;
    uint32_t m_prevNode[3] = {};
    float m_railSensibility = 0.7f;
    ResPtr m_AgeKeyWinState;
    ResPtr m_WarmingRail;
    ResPtr m_WarmingHotspot;
    ResPtr m_FaceHotspot;
    ResPtr m_luminouReset_panel;
    ResPtr m_luminouReset_panel_video;
    ResPtr m_luminouWin1_panel;
    ResPtr m_luminouWin1_panel_video;
    ResPtr m_luminouWait_panel;
    ResPtr m_luminouWait_panel_video;
    ResPtr m_FakeRailHotspot;
    Ai* m_userControls = nullptr;
};

} // namespace ai
