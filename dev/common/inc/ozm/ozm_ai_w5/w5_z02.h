#pragma once

#include <ozm_ai_w5/w5_elevator_lever.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <span>

namespace tavik {
class Resource;
}

namespace ai {

// The zone-2 landing: a full pull turns the camera to the door, whose one
// video opens it up to its key frame and closes it from there to the end.
class w5_z02_n130 : public w5_elevator_door {
public:
    static Ai* Create();
    ~w5_z02_n130() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    std::span<const char* const> KeptFromNodes() const override;
    ResPtr& DoorTarget() override { return m_elevator_panel; }
    float LookAtSpeed() const override;
    ResPtr& OpeningVideo() override { return m_elevator_panel_state; }
    ResPtr& ClosingVideo() override { return m_elevator_panel_state; }
    void ShowDoorOpen() override;
    void ShowDoorClosed() override;
    void PlayDoorOpening() override;
    void PlayDoorClosing() override;
    // The lever counts as pulled, which a grab clears again.
    void HoldLeverOpenOnArrival() override;

private:
    ResPtr m_elevator_panel;
    ResPtr m_elevator_panel_state;
    ResPtr m_elevator_panel_state_kf;
};

// The planetarium: a crank dragged to the end of its rail engages and lets
// go; releasing an engaged crank brings it back and turns the planetarium
// once. While it turns the crank moves only a tenth and cannot engage.
class w5_z02_n020 : public Ai {
public:
    static Ai* Create();
    ~w5_z02_n020() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsLeverEngaged() const { return m_leverEngaged; }
    bool IsPlanetariumTurning() const { return m_planetariumTurning; }

private:
    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMove(tavik::Resource* rail, float position);
    void OnLeverVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverRelease(tavik::Resource* rail, float position);
    void OnLeverBack(tavik::Resource* video);
    void OnTurnEnd(tavik::Resource* video);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_planetarium_panel;
    ResPtr m_planetarium_panel_state;
    ResPtr m_leverRail;
    ResPtr m_leverHotspot;
    bool m_leverEngaged = false;
    bool m_planetariumTurning = false;
};

// A lever that moves only through the first tenth of its rail and springs
// back when let go.
class w5_z02_n060 : public Ai {
public:
    static Ai* Create();
    ~w5_z02_n060() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMove(tavik::Resource* rail, float position);
    void OnLeverRelease(tavik::Resource* rail, float position);
    void OnLeverBack(tavik::Resource* video);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_leverRail;
    ResPtr m_leverHotspot;
};

// A map unrolled by a handle on a rail, its four panels in step; let go
// short of the end it rolls back.
class w5_z02_n070 : public Ai {
public:
    static Ai* Create();
    ~w5_z02_n070() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnMapClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnMapMove(tavik::Resource* rail, float position);
    void OnMapRelease(tavik::Resource* rail, float position);

    ResPtr m_map_panel[4];
    ResPtr m_map_panel_video[4];
    ResPtr m_mapRail;
    ResPtr m_mapRailHotspot;
};

// Three drawers whose open state is recorded in bool variables, flipped
// whenever a drawer's video ends (other logic plays them).
class w5_z02_n140 : public Ai {
public:
    static Ai* Create();
    ~w5_z02_n140() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

private:
    void OnDrawerLastFrame(tavik::Resource* video);

    ResPtr m_video141;
    ResPtr m_video142;
    ResPtr m_video143;
    ResPtr m_tiroir141_open;
    ResPtr m_tiroir142_open;
    ResPtr m_tiroir143_open;
    bool m_tiroir141Open = false;
    bool m_tiroir142Open = false;
    bool m_tiroir143Open = false;
};

} // namespace ai
