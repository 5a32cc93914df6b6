#pragma once

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/WaterSliceVisibility.h>

#include <base/DescArg.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace oxa {
class ParsedEntry;
}

namespace tavik {

class StateData;
class TextureBox;

// Animates the water painted into the pictures of a texture box. It follows
// the box's state: each state of the box may have a water state (under its
// name or an alias); at the current state's refresh rate a water frame finds
// the visible water slices and redraws them, half in each of two engine
// frames.
//
// Binary form, after the base fields: cube name (scrambled string), assign
// reflection alpha (bool), the alpha at the edge and at the horizon
// (floats), the state count (u32) and per state its class identifier (u32)
// and its record.
class WaterResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 42;
    static const uint32_t ms_version = 1;

    WaterResource();
    ~WaterResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the cube, enters its current state and follows its state changes.
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    // A description entry adds nothing: the text form is an empty water.
    bool Load(oxa::ParsedEntry*, Context*) override { return true; }
    void ResPause() override;
    void ResResume() override;

    void Start();
    void Stop();
    bool IsStarted() const { return m_Started; }

    // The state under a name or an alias, or null.
    StateData* GetState(const char* name) const;
    StateData* GetCurrentState() const { return m_CurrentState; }
    // Every name the states are found under (names and aliases).
    void EnumStates(std::list<std::string>& names) const;
    // Adds a state as a child, under its name and each of its aliases.
    bool AddState(StateData* state);

    // The current state's refresh rate (water frames per second); 0 without
    // a current state.
    float RefreshRate() const;
    void RefreshRate(float rate);
    float ReflectionAlphaAtEdge() const { return m_AlphaAtEdge; }
    void ReflectionAlphaAtEdge(float alpha);
    float ReflectionAlphaAtHorizon() const { return m_AlphaAtHorizon; }
    void ReflectionAlphaAtHorizon(float alpha);
    bool AssignReflectionAlpha() const { return m_AssignReflectionAlpha; }
    void AssignReflectionAlpha(bool assign) { m_AssignReflectionAlpha = assign; }
    void ShowMasks(bool show) { m_ShowMasks = show; }
    bool ShowMasks() const { return m_ShowMasks; }
    TextureBox* Cube() const { return m_Cube; }
    const std::string& CubeName() const { return m_CubeName; }
    void CubeName(const char* name) { m_CubeName = name ? name : ""; }

    // The box's state signals: the running state is left before the change
    // and the new one entered after it.
    void OnBeforeStateChange(TextureBox* cube, const char* name);
    void OnStateChanged(TextureBox* cube, const char* name);
    // The engine's frame: begins a water frame once per refresh period and
    // draws its two buckets over the next two frames.
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void ClearCurrentState();

    const WaterSliceVisibility& GetVisibility() const { return m_Visibility; }
    bool IsFrameFinished() const { return m_FrameFinished; }
    uint32_t Elapsed() const { return m_Elapsed; }
    bool IsFrameSlotConnected() const { return m_FrameSlot.IsConnected(); }
    bool AreCubeSlotsConnected() const { return m_BeforeChangeSlot.IsConnected() && m_StateChangedSlot.IsConnected(); }

    // The switch that turns all water off: states then read no masks and are
    // never entered.
    static void SetGlobalEnabledState(bool enabled) { ms_waterIsEnabled = enabled; }
    static bool GetGlobalEnabledState() { return ms_waterIsEnabled; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static const char* ResourceName() { return "water"; }
    static Resource* CreateResource() { return new WaterResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using StateSlot = oxa::DescArg2<void, TextureBox*, const char*>::FunctionMember<WaterResource>;

    void SetState(const char* name);
    void ConnectCubeSlots();
    void DisconnectCubeSlots();
    void OnCubeDeleted(Resource* cube);

    std::string m_CubeName;
    TextureBox* m_Cube = nullptr;
    bool m_AssignReflectionAlpha = false;
    float m_AlphaAtEdge = 0.9f;
    float m_AlphaAtHorizon = 0.5f;
    std::map<std::string, StateData*> m_States; // children
    StateData* m_CurrentState = nullptr;
    WaterSliceVisibility m_Visibility;
    bool m_FrameFinished = false;
    uint32_t m_Elapsed = 0;
    bool m_ShowMasks = false;
    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<WaterResource> m_FrameSlot;
    StateSlot m_BeforeChangeSlot;
    StateSlot m_StateChangedSlot;
    oxa::DescArg1<void, Resource*>::FunctionMember<WaterResource> m_CubeDeletedSlot;
    bool m_Started = false;
    bool m_StartedBeforePause = false;

    static bool ms_waterIsEnabled;
};

} // namespace tavik
