// The elevator landing of world 5, zone 2.
#include <ozm_ai_w5/w5_z02.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// Gives the shared elevator lever logic of w5_elevator_lever what is particular to this landing:
// its door panel, its look-at speed and its list of nodes. One video holds both door movements,
// split at a key frame: opening plays from frame 1 up to it, closing from it to the last frame.
Ai* w5_z02_n130::Create() { return CreateLogic<w5_z02_n130>(); }

w5_z02_n130::~w5_z02_n130() = default;

void w5_z02_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_elevator_panel", m_elevator_panel, ResPtr(""));
    init.ReadMember("m_elevator_panel_state", m_elevator_panel_state, ResPtr(""));
    init.ReadMember("m_elevator_panel_state_kf", m_elevator_panel_state_kf, ResPtr(""));
    ReadDoorMembers(init);
    w5_elevator_lever::OnLoadInitStruct(init);
}

void w5_z02_n130::OnActivate()
{
    w5_elevator_lever::OnActivate();
    ActivateDoor(true);
}

std::span<const char* const> w5_z02_n130::KeptFromNodes() const
{
    // Static storage is required, since the returned span only points at the array and would
    // dangle if it were a plain local.
    static constexpr const char* kKept[] = {"w5_z02_n131", "w1_z02_n131"};
    return kKept;
}

float w5_z02_n130::LookAtSpeed() const { return 0.4f; }

void w5_z02_n130::ShowDoorOpen()
{
    PanelSetStateWithKeyFrame(m_elevator_panel, m_elevator_panel_state, m_elevator_panel_state_kf);
}

void w5_z02_n130::ShowDoorClosed() { PanelSetState(m_elevator_panel, m_elevator_panel_state); }

void w5_z02_n130::PlayDoorOpening() { VideoPlay(m_elevator_panel_state, 1, m_elevator_panel_state_kf); }

void w5_z02_n130::PlayDoorClosing()
{
    VideoPlay(m_elevator_panel_state, m_elevator_panel_state_kf, VideoGetLastFrame(m_elevator_panel_state));
}

void w5_z02_n130::HoldLeverOpenOnArrival()
{
    m_lockLever = false;
    m_leverAtEnd = true;
}

} // namespace ai
