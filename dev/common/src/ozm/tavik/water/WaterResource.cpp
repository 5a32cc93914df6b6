/*
 * Animates the water of a texture box by keeping one water state current for the box's own state.
 * Activate finds the box, takes up the state named like the box's current one and listens for its
 * state changes: before a change the old state is cleared, after it SetState looks up the new one.
 * While a state is current and started, the engine's frame signal calls OnDoFrame, which begins a
 * water frame at the state's refresh rate and spreads its drawing over several engine frames. The
 * slots are connected and dropped as the resource is activated, paused or loses its box.
 */
#include <ozm_tavik/WaterResource.h>

#include "../core/Warning.h"
#include "../panel/RecordCounts.h"
#include "../resource/SerializedFields.h"
#include "../resource/SerializedResource.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OffsetProvider.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/WaterFastSin.h>
#include <ozm_tavik/WaterStateData.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <vector>

namespace tavik {

const ozm_base::Class WaterResource::ms_class("WaterResource", &Resource::ms_class, 0, nullptr);

// While this is false SetState does nothing, so no new state becomes current.
bool WaterResource::ms_waterIsEnabled = true;

namespace {

// The least a state takes in a water record: its class identifier.
constexpr uint32_t kStateRecordSize = 4;

} // namespace

WaterResource::WaterResource()
{
    m_FrameSlot.Set(this, &WaterResource::OnDoFrame);
    m_BeforeChangeSlot.Set(this, &WaterResource::OnBeforeStateChange);
    m_StateChangedSlot.Set(this, &WaterResource::OnStateChanged);
    m_CubeDeletedSlot.Set(this, &WaterResource::OnCubeDeleted);
}

WaterResource::~WaterResource()
{
    ClearCurrentState();
}

Resource* WaterResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<WaterResource>(serializer);
}

void WaterResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // The name passes through a local string of the serializer's kind and is copied back, so one
    // path serves reading and writing.
    oxa::BasicString cubeName(m_CubeName.c_str());
    SerializeScrambledBlock(serializer, cubeName);
    m_CubeName = cubeName.c_str();
    serializer.Serialize(m_AssignReflectionAlpha);
    serializer.Serialize(m_AlphaAtEdge);
    serializer.Serialize(m_AlphaAtHorizon);

    if (!serializer.IsReading()) {
        // Each state once, under its own name.
        std::vector<StateData*> states;
        // Walks the child resources and not m_States, where a state appears again for each of its
        // aliases.
        for (auto it = Begin(); it != End(); ++it) {
            Resource* child = it->second;
            if (child->IsInstanceOf(StateData::GetStaticType()))
                states.push_back(static_cast<StateData*>(child));
        }
        uint32_t count = static_cast<uint32_t>(states.size());
        serializer.Serialize(count);
        for (StateData* state : states) {
            uint32_t classId = state->ID();
            serializer.Serialize(classId);
            serializer.Begin();
            state->Serialize(serializer);
            serializer.End();
        }
        return;
    }

    uint32_t count = 0;
    serializer.Serialize(count);
    CheckRecordCount(serializer, count, kStateRecordSize, "Water record: state count beyond the data");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t classId = 0;
        serializer.Serialize(classId);
        // Only water states are read here: any other class would leave the
        // rest of the record unreadable, or nest records without end.
        if (classId != StateData::ResourceID())
            throw oxa::Exception("Water record: a state of another class than the water state");
        Resource* resource = ResourceLoader::Create(classId, serializer);
        if (!resource)
            throw oxa::Exception("Water record: the water state class is not registered");
        if (!resource->IsInstanceOf(StateData::GetStaticType()) || !AddState(static_cast<StateData*>(resource))) {
            TAVIK_WARNING("Water \"%s\": the state \"%s\" has a name that is taken; ignored.", GetName(),
                          resource->GetName());
            // A state that did get a parent is left to it; deleting it here would leave the parent
            // with a dangling pointer.
            if (!resource->GetParent())
                delete resource;
        }
    }
}

// The map holds the same pointer under the state's name and under each alias. A later state with
// an equal alias takes the entry over.
bool WaterResource::AddState(StateData* state)
{
    if (!state || !AddResource(state))
        return false;
    m_States[state->GetName()] = state;
    for (uint32_t i = 0; i < state->GetNbrAliases(); ++i)
        m_States[state->GetAlias(i)] = state;
    return true;
}

void WaterResource::Activate()
{
    Resource::Activate();
    Resource* cube = GetResource(m_CubeName.c_str());
    m_Cube = cube && cube->IsInstanceOf(TextureBox::GetStaticType()) ? static_cast<TextureBox*>(cube) : nullptr;
    if (!m_Cube) {
        TAVIK_WARNING("Water \"%s\": no texture box \"%s\"; the water stays still.", GetName(), m_CubeName.c_str());
        return;
    }
    // Deactivate leaves this slot connected, so that m_Cube is still reset if the box goes while
    // the water is inactive. A second Activate may therefore find it connected.
    if (!m_CubeDeletedSlot.IsConnected())
        m_Cube->GetDeleteSignal().Connect(m_CubeDeletedSlot);
    // The box may have entered its state before the slots were connected, and no signal would tell
    // of it, so it is taken up by hand.
    SetState(m_Cube->GetCurrentStateName());
    ConnectCubeSlots();
    WaterFastSin::GetSingletonInstance();
}

void WaterResource::Deactivate()
{
    Resource::Deactivate();
    // Frames stop before the state is cleared, so that none is drawn from a cleared state.
    Stop();
    DisconnectCubeSlots();
    ClearCurrentState();
}

void WaterResource::ResPause()
{
    // Has to be saved before Stop, which sets m_Started to false.
    m_StartedBeforePause = m_Started;
    Stop();
    DisconnectCubeSlots();
    Resource::ResPause();
}

void WaterResource::ResResume()
{
    ConnectCubeSlots();
    if (m_StartedBeforePause)
        Start();
    Resource::ResResume();
}

void WaterResource::ConnectCubeSlots()
{
    // Without a box there is nothing to listen to. The checks below keep a slot from being
    // connected twice, as this runs on activation and on resuming.
    if (!m_Cube)
        return;
    if (!m_BeforeChangeSlot.IsConnected())
        m_Cube->m_SignalBeforeStateChange.Connect(m_BeforeChangeSlot);
    if (!m_StateChangedSlot.IsConnected())
        m_Cube->m_SignalStateChanged.Connect(m_StateChangedSlot);
}

void WaterResource::DisconnectCubeSlots()
{
    m_BeforeChangeSlot.Disconnect();
    m_StateChangedSlot.Disconnect();
}

void WaterResource::OnCubeDeleted(Resource*)
{
    // The deletion is told from the box's last destructor: what the box was
    // beyond a resource is already gone, so no state may call into it. The
    // slices' dynamic pictures belong to the box and go with it.
    Stop();
    DisconnectCubeSlots();
    for (const auto& state : m_States)
        state.second->ForgetCube();
    // Reset directly, because ClearCurrentState would call Clear on the state, and the states have
    // just been told to forget the box.
    m_CurrentState = nullptr;
    m_CubeDeletedSlot.Disconnect();
    m_Cube = nullptr;
}

// Without a current state this just notes the wish to run; SetState calls it again once there is a
// state to draw.
void WaterResource::Start()
{
    m_Started = true;
    if (m_CurrentState && !m_FrameSlot.IsConnected())
        Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot);
}

void WaterResource::Stop()
{
    m_Started = false;
    m_FrameSlot.Disconnect();
}

// A name without a water state changes nothing here. On a change of the box's state
// OnBeforeStateChange has already dropped the old one, so the water then rests.
void WaterResource::SetState(const char* name)
{
    if (!ms_waterIsEnabled || !name)
        return;
    StateData* state = GetState(name);
    if (!state)
        return;
    m_CurrentState = state;
    state->Activate();
    state->Init(m_Cube);
    if (m_AssignReflectionAlpha)
        state->AssignReflectionAlpha(m_AlphaAtEdge, m_AlphaAtHorizon);
    Start();
}

StateData* WaterResource::GetState(const char* name) const
{
    if (!name)
        return nullptr;
    const auto found = m_States.find(name);
    return found == m_States.end() ? nullptr : found->second;
}

// Lists aliases as well as names, so one state may appear several times.
void WaterResource::EnumStates(std::list<std::string>& names) const
{
    for (const auto& state : m_States)
        names.push_back(state.first);
}

float WaterResource::RefreshRate() const
{
    return m_CurrentState ? m_CurrentState->RefreshRate() : 0.0f;
}

void WaterResource::RefreshRate(float rate)
{
    if (m_CurrentState)
        m_CurrentState->RefreshRate(rate);
}

void WaterResource::ReflectionAlphaAtEdge(float alpha)
{
    // Compared before the new value is stored. The value is kept even with no current state, and
    // SetState hands it to the next one.
    const bool changed = alpha != m_AlphaAtEdge;
    m_AlphaAtEdge = alpha;
    if (changed && m_AssignReflectionAlpha && m_CurrentState)
        m_CurrentState->AssignReflectionAlpha(m_AlphaAtEdge, m_AlphaAtHorizon);
}

void WaterResource::ReflectionAlphaAtHorizon(float alpha)
{
    const bool changed = alpha != m_AlphaAtHorizon;
    m_AlphaAtHorizon = alpha;
    if (changed && m_AssignReflectionAlpha && m_CurrentState)
        m_CurrentState->AssignReflectionAlpha(m_AlphaAtEdge, m_AlphaAtHorizon);
}

void WaterResource::OnBeforeStateChange(TextureBox*, const char*)
{
    // The frame signal goes first, so no frame can reach the state while it is being cleared;
    // SetState connects it again through Start.
    m_FrameSlot.Disconnect();
    if (!m_CurrentState)
        return;
    ClearCurrentState();
    m_Visibility.Clear();
    m_Elapsed = 0;
    // A water frame may have been cut off halfway. Marking it finished makes the next state begin
    // a frame of its own before any bucket is drawn.
    m_FrameFinished = true;
}

void WaterResource::OnStateChanged(TextureBox*, const char* name)
{
    SetState(name);
}

void WaterResource::ClearCurrentState()
{
    if (m_CurrentState)
        m_CurrentState->Clear();
    m_CurrentState = nullptr;
}

void WaterResource::OnDoFrame(uint32_t timeStep, uint32_t)
{
    if (!m_CurrentState)
        return;
    // Time also adds up while a water frame is still being drawn, so slow drawing does not
    // lengthen the interval. At a rate of 20 the interval is 50 ms: steps of 16 ms reach 64 on the
    // fourth call, and that one begins the frame.
    m_Elapsed += timeStep;
    const float rate = m_CurrentState->RefreshRate();
    // A rate of 0 or less never begins a water frame.
    if (m_FrameFinished && rate > 0.0f && static_cast<float>(m_Elapsed) > 1000.0f / rate) {
        m_Visibility.Clear();
        // The state receives the time since its last water frame began, so the counter is reset
        // after this call.
        m_CurrentState->BeginWaterFrame(m_Elapsed, &m_Visibility);
        m_Elapsed = 0;
        m_FrameFinished = false;
    }
    if (m_FrameFinished)
        return;
    // Draws one bucket per engine frame, the first in the same call that begins the water frame.
    m_FrameFinished = m_CurrentState->DrawCurrentBucket(&m_Visibility, m_ShowMasks);
    if (m_FrameFinished)
        m_CurrentState->EndWaterFrame();
}

} // namespace tavik
