/*
 * Keeps the ordered list of widgets without a parent and routes the cursor, clicks, layout and
 * drawing to them. The last in the list is the top-most: drawing runs forwards, hit testing
 * backwards. DoFrame stores what lies under the cursor in the hit list, and a click works from
 * that list. The widgets are not owned, so one that is destroyed has to be taken out of the lists.
 */
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Widget.h>
#include <ozm_tavik/WindowManager.h>

#include "core/ResettableSingleton.h"

#include <algorithm>

namespace tavik {

WindowManager* WindowManager::GetSingletonInstance()
{
    return ms_SingletonInstance
               ? ms_SingletonInstance
               : CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                           [] { return new WindowManager(); });
}

void WindowManager::DestroySingletonInstance()
{
    WindowManager* instance = ms_SingletonInstance;
    // Cleared first, so that nothing run by the destructor can fetch the instance being deleted.
    ms_SingletonInstance = nullptr;
    delete instance;
}

void WindowManager::AddTopLevelWidget(Widget* widget)
{
    m_TopLevel.push_back(widget);
}

bool WindowManager::RemoveTopLevelWidget(Widget* widget)
{
    const auto found = std::find(m_TopLevel.begin(), m_TopLevel.end(), widget);
    if (found == m_TopLevel.end())
        return false;
    // A click between frames must not reach a widget that is gone.
    std::replace(m_HitList, m_HitList + m_HitCount, widget, static_cast<Widget*>(nullptr));
    m_TopLevel.erase(found);
    return true;
}

bool WindowManager::IsTopLevelWidget(const Widget* widget) const
{
    return std::find(m_TopLevel.begin(), m_TopLevel.end(), widget) != m_TopLevel.end();
}

void WindowManager::MakeTopLevelWidgetTopMost(Widget* widget)
{
    // Moves the widget to the end of the list; one that is not in it is not added.
    if (RemoveTopLevelWidget(widget))
        AddTopLevelWidget(widget);
}

void WindowManager::ForgetWidget(const Widget* widget)
{
    m_TopLevel.remove(const_cast<Widget*>(widget));
    m_Backup.remove(const_cast<Widget*>(widget));
    std::replace(m_HitList, m_HitList + m_HitCount, const_cast<Widget*>(widget), static_cast<Widget*>(nullptr));
}

void WindowManager::DoFrame()
{
    const oxa::Vector2 cursor = CCursorManager::GetSingletonInstance()->GetPosition();
    m_HitListBuilt = true;
    m_HitCursor = cursor;
    m_HitCount = 0;
    for (auto it = m_TopLevel.rbegin(); it != m_TopLevel.rend(); ++it)
        (*it)->BuildHitList(m_HitList, m_HitCount, cursor);
}

bool WindowManager::ProcessMouseClick()
{
    if (m_HitListBuilt) {
        // The cursor may have moved since the last frame; the list is then rebuilt, so that the
        // click goes to what is under it now.
        const oxa::Vector2& cursor = CCursorManager::GetSingletonInstance()->GetPosition();
        if (cursor.x != m_HitCursor.x || cursor.y != m_HitCursor.y)
            DoFrame();
    }
    // With one widget hit, the other top-level widgets lose the focus. With A and B hit, A loses
    // it because of B and B because of A, and the loop below gives it back to both. With nothing
    // hit, no focus changes.
    for (Widget* widget : m_TopLevel) {
        for (uint32_t i = 0; i < m_HitCount; ++i) {
            if (m_HitList[i] != widget)
                widget->LostFocus();
        }
    }
    // One stop flag for the whole click: once a slot sets it, the click
    // slots of the later widgets are skipped, although every widget still
    // hears of the click and gains the focus.
    bool stop = false;
    bool handledByAny = false;
    for (uint32_t i = 0; i < m_HitCount; ++i) {
        Widget* widget = m_HitList[i];
        if (!widget)
            continue;
        bool handled = false;
        widget->CursorClick(handled, stop);
        widget->GainFocus();
        handledByAny = handledByAny || handled;
    }
    return handledByAny;
}

void WindowManager::RefreshPositions()
{
    const oxa::Vector2 origin(0.0f, 0.0f);
    for (Widget* widget : m_TopLevel)
        widget->Refresh(origin);
}

void WindowManager::Render(nevra::NodeVisitorRender* visitor)
{
    for (Widget* widget : m_Backup)
        widget->Render(visitor);
    for (Widget* widget : m_TopLevel)
        widget->Render(visitor);
}

void WindowManager::DisableAndBackup()
{
    // No hit test reaches these widgets while they are put aside, so those under the cursor get
    // their leave now.
    for (Widget* widget : m_TopLevel) {
        if (widget->IsCursorOver()) {
            widget->IsCursorOver(false);
            widget->CursorLeave();
        }
    }
    m_Backup = m_TopLevel;
    m_TopLevel.clear();
}

void WindowManager::EnableBackup()
{
    m_TopLevel = std::move(m_Backup);
    // A moved-from list has no guaranteed content; clearing it makes sure that Render draws no
    // widget twice.
    m_Backup.clear();
}

} // namespace tavik
