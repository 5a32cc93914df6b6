#pragma once

#include <ozm_tavik/IButton.h>
#include <ozm_tavik/PanelWidget.h>

#include <cstdint>

namespace tavik {

// A panel widget that is also a button: each of its four states shows a
// resource (a texture, a video or a material) on the panel. It enters Over
// and leaves it with the cursor, and keeps its press signal quiet while
// disabled.
class PanelButton : public PanelWidget, public IButton {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 55;
    static const uint32_t ms_version = 1;

    PanelButton() = default;
    ~PanelButton() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The panel widget's activation, the four state resources by name, then
    // the current state shown.
    void Activate() override;
    // The panel widget's record, then the names of the Normal, Disabled,
    // Over and Selected resources.
    void Serialize(oxa::Serializer& serializer) override;
    // Node 1 the panel's name, 2 to 5 the state names, the children from
    // node 6 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;

    // Shows the state's resource when it has one; the state is kept either
    // way.
    void SetState(State state) override;
    State GetState() const override { return m_State; }
    // Normal when true, Disabled when false.
    void Enable(bool enable) override;
    void CursorEnter() override;
    void CursorLeave() override;
    void CursorClick(bool& handled, bool& stop) override;

    Resource* GetStateResource(State state) const { return state < kStateCount ? m_Resources[state] : nullptr; }
    const oxa::BasicString& GetStateName(State state) const { return m_Names[state < kStateCount ? state : Normal]; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "panel_button"; }
    static Resource* CreateResource() { return new PanelButton(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    State m_State = Normal;
    oxa::BasicString m_Names[kStateCount];
    Resource* m_Resources[kStateCount] = {};
};

} // namespace tavik
