#pragma once

#include <ozm_tavik/ClickSignal.h>
#include <ozm_tavik/UserDataHolder.h>
#include <ozm_tavik/WidgetResource.h>

#include <orvo/ParameterRenderEnum.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector2.h>

namespace nevra {
class NodeVisitorRender;
}

namespace tavik {

// The abstract widget: a tree of child widgets, the enter, leave and click
// signals and the focus flag. Children are not owned (they belong to their
// owning resources); they are kept in the order they were added, which is
// the order they are drawn and offered the cursor in.
class Widget : public WidgetResource, public UserDataHolder {
public:
    using CursorSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using ClickSignal = tavik::ClickSignal<3>;
    using Children = oxa::Vector<Widget*>;

    static const ozm_base::Class ms_class;

    Widget() = default;
    ~Widget() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // A widget with a parent leaves it; a top-level one leaves the window
    // manager. The child resources are not deactivated.
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;

    using WidgetResource::Load;
    void AddChild(Widget* child) override;
    void RemoveChild(Widget* child) override;

    virtual const oxa::Vector2& GetPosition() const = 0;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    virtual void SetPosition(const oxa::Vector2& position) = 0;
    virtual void SetDimension(float width, float height) = 0;
    virtual void SetWidth(float width) = 0;
    virtual void SetHeight(float height) = 0;
    virtual void SetBlendAlpha(float alpha) = 0;
    virtual void SetBlendColor(float red, float green, float blue) = 0;
    virtual void SetBlendMode(orvo::_OUTPUTBLENDARG source, orvo::_OUTPUTBLENDARG destination) = 0;
    virtual float GetBlendAlpha() const = 0;
    virtual void IsCursorOver(bool) {}
    virtual bool IsCursorOver() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void Visible(bool visible) = 0;
    virtual void Enable(bool enable) = 0;
    virtual void BuildHitList(Widget** list, unsigned char& count, const oxa::Vector2& cursor) = 0;
    virtual void HitTest(const oxa::Vector2& cursor) = 0;
    virtual bool Refresh(const oxa::Vector2& parentScreenPosition) = 0;
    virtual void Render(nevra::NodeVisitorRender* visitor) = 0;
    virtual void PostRefresh() {}
    virtual void CursorEnter();
    virtual void CursorLeave();
    virtual void CursorClick(bool& handled, bool& stop);
    virtual void LostFocus();
    virtual void GainFocus();
    virtual bool HasFocus() const { return m_Focus; }
    virtual void SetScreenRegionDirty() {}

    Widget* GetParentWidget() const { return m_ParentWidget; }
    const Children& GetChildren() const { return m_Children; }

    CursorSignal SignalEnter;
    CursorSignal SignalLeave;
    ClickSignal SignalClick;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    Children m_Children;

private:
    Widget* m_ParentWidget = nullptr;
    bool m_Focus = false;
};

} // namespace tavik
