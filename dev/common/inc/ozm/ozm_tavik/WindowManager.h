#pragma once

#include <base/ContainerAllocator.h>
#include <base/Interface.h>
#include <base/Vector2.h>

#include <cstdint>

namespace nevra {
class NodeVisitorRender;
}

namespace tavik {

class Widget;

// The registry of the widgets on screen, back to front (the last top-level
// widget is the top-most). Once per frame the render module lets it find
// the widgets under the cursor (DoFrame), bring their screen positions up
// to date (RefreshPositions) and draw them over the finished picture
// (Render). A click goes to the widgets found by the last DoFrame. While a
// modal pop-up is shown the other widgets are put aside: still drawn, but
// neither refreshed nor hit. The manager never owns a widget: an owner
// removes its widget before destroying it.
class WindowManager : public oxa::Interface {
public:
    using WidgetList = oxa::List<Widget*>;

    static constexpr uint32_t kHitListCapacity = 50;

    static WindowManager* GetSingletonInstance();
    static WindowManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Destroys the instance (the widgets stay); the next use makes it again.
    static void DestroySingletonInstance();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Appends the widget as the top-most; a widget may stand several times.
    void AddTopLevelWidget(Widget* widget);
    // Removes the first entry of the widget from the top level (not from the
    // put-aside widgets) and clears it from the hit list; false when it is
    // not top-level.
    bool RemoveTopLevelWidget(Widget* widget);
    bool IsTopLevelWidget(const Widget* widget) const;
    // Moves a top-level widget's first entry to the top; others are not added.
    void MakeTopLevelWidgetTopMost(Widget* widget);
    // Drops every entry of a widget that is being destroyed: top level, the
    // widgets put aside and the hit list.
    void ForgetWidget(const Widget* widget);

    void DoFrame();
    // Offers the click to every widget found by the last DoFrame; true when
    // one of them handled it. A cursor moved since then (a move and a press
    // that came in one frame) finds the widgets under it again first: the
    // click acts where the cursor is.
    bool ProcessMouseClick();
    void RefreshPositions();
    void Render(nevra::NodeVisitorRender* visitor);

    void DisableAndBackup();
    void EnableBackup();

    const WidgetList& GetTopLevelWidgets() const { return m_TopLevel; }
    const WidgetList& GetBackupWidgets() const { return m_Backup; }
    uint32_t GetHitCount() const { return m_HitCount; }
    Widget* GetHit(uint32_t index) const { return index < m_HitCount ? m_HitList[index] : nullptr; }

private:
    WindowManager() = default;
    ~WindowManager() override = default;

    WidgetList m_TopLevel;
    WidgetList m_Backup;
    Widget* m_HitList[kHitListCapacity] = {};
    unsigned char m_HitCount = 0;
    // Where the cursor was when the hit list was built, if it was.
    bool m_HitListBuilt = false;
    oxa::Vector2 m_HitCursor{0.0f, 0.0f};

    static inline WindowManager* ms_SingletonInstance = nullptr;
};

} // namespace tavik
