/*
 * Keeps the links of the widget tree consistent and passes cursor and focus events on. Parent and
 * child hold plain pointers to each other, so both ends are changed together; a widget without a
 * parent is listed by the window manager instead. Cursor events go out as signals, while focus
 * changes run down through the descendants.
 */
#include <ozm_tavik/Widget.h>
#include <ozm_tavik/WindowManager.h>

#include <algorithm>

namespace tavik {

const ozm_base::Class Widget::ms_class("Widget", &WidgetResource::ms_class, 0, nullptr);

Widget::~Widget()
{
    // The children belong to their owning resources: only the links go.
    for (Widget* child : m_Children)
        child->m_ParentWidget = nullptr;
    m_Children.clear();
    if (m_ParentWidget) {
        Children& siblings = m_ParentWidget->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The manager holds no widget: one that goes must leave it entirely,
    // also while it is put aside.
    if (WindowManager* windows = WindowManager::GetSingletonInstanceFast())
        windows->ForgetWidget(this);
}

void Widget::Deactivate()
{
    if (m_ParentWidget)
        m_ParentWidget->RemoveChild(this);
    else
        WindowManager::GetSingletonInstance()->RemoveTopLevelWidget(this);
}

void Widget::Serialize(oxa::Serializer&) {}

void Widget::AddChild(Widget* child)
{
    if (!child)
        return;
    // A child added twice keeps its one entry and its place, but is still marked for a new layout.
    if (std::find(m_Children.begin(), m_Children.end(), child) == m_Children.end())
        m_Children.push_back(child);
    child->m_ParentWidget = this;
    child->SetScreenRegionDirty();
}

void Widget::RemoveChild(Widget* child)
{
    // A widget that is no child here is left untouched, its parent link included.
    const auto found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found == m_Children.end())
        return;
    m_Children.erase(found);
    child->m_ParentWidget = nullptr;
    child->SetScreenRegionDirty();
}

void Widget::CursorEnter()
{
    SignalEnter.Emit(this);
}

void Widget::CursorLeave()
{
    SignalLeave.Emit(this);
}

void Widget::CursorClick(bool& handled, bool& stop)
{
    SignalClick.EmitUntilStopped(this, handled, stop);
}

void Widget::LostFocus()
{
    m_Focus = false;
    for (Widget* child : m_Children)
        child->LostFocus();
}

void Widget::GainFocus()
{
    m_Focus = true;
    for (Widget* child : m_Children)
        child->GainFocus();
}

} // namespace tavik
