#pragma once

#include <ozm_tavik/Widget.h>

#include <cstdint>

namespace tavik {

class PanelResource;

// A widget that stands for a 3D panel of the node instead of drawing in 2D:
// the collision manager picks the panel under the cursor, and the panel's
// enter, leave and click events become this widget's events. It never
// enters the window manager's hit list. Without its panel it is invisible
// and ignores Enable.
class PanelWidget : public Widget {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 54;
    static const uint32_t ms_version = 1;

    PanelWidget();
    ~PanelWidget() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the panel, switches its collision events on with the precise
    // test and follows its cursor events.
    void Activate() override;
    // The resource fields and the panel's name.
    void Serialize(oxa::Serializer& serializer) override;
    // Node 1 the panel's name, the children from node 2 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;

    // The 2D side of a widget: nothing to place, draw or hit.
    const oxa::Vector2& GetPosition() const override;
    float GetWidth() const override { return 0.0f; }
    float GetHeight() const override { return 0.0f; }
    void SetPosition(const oxa::Vector2&) override {}
    void SetDimension(float, float) override {}
    void SetWidth(float) override {}
    void SetHeight(float) override {}
    void SetBlendAlpha(float) override {}
    void SetBlendColor(float, float, float) override {}
    void SetBlendMode(orvo::_OUTPUTBLENDARG, orvo::_OUTPUTBLENDARG) override {}
    float GetBlendAlpha() const override { return 0.0f; }
    void IsCursorOver(bool) override {}
    bool IsCursorOver() const override { return false; }
    void BuildHitList(Widget**, unsigned char&, const oxa::Vector2&) override {}
    void HitTest(const oxa::Vector2&) override {}
    bool Refresh(const oxa::Vector2&) override { return false; }
    void Render(nevra::NodeVisitorRender*) override {}
    void PostRefresh() override {}
    void SetScreenRegionDirty() override {}

    // The panel's visibility and collision events.
    bool IsVisible() const override;
    void Visible(bool visible) override;
    void Enable(bool enable) override;

    // Resolved by name on first use; null (reported once) when the name
    // names no panel.
    virtual PanelResource* GetPanel();
    const oxa::BasicString& GetPanelName() const { return m_PanelName; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "panel_widget"; }
    static Resource* CreateResource() { return new PanelWidget(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    void OnCursorEnter(Resource* sender);
    void OnCursorLeave(Resource* sender);
    void OnCursorClick(Resource* sender, bool& handled, bool& stop);

    // The panel widget's own record and text fields, which a panel button
    // extends.
    void SerializePanel(oxa::Serializer& serializer);
    void LoadPanel(oxa::ParsedSection* section);

private:
    using CursorSlot = CursorSignal::Descriptor::FunctionMember<PanelWidget>;
    using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<PanelWidget>;

    PanelResource* ResolvePanel() const;
    void DisconnectSlots();

    oxa::BasicString m_PanelName;
    // Resolved on first use, also by the const queries.
    mutable PanelResource* m_Panel = nullptr;
    CursorSlot m_EnterSlot;
    CursorSlot m_LeaveSlot;
    ClickSlot m_ClickSlot;
    mutable bool m_MissingReported = false;
};

} // namespace tavik
