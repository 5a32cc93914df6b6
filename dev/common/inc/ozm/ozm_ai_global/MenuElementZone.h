#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

namespace ai {

// A menu entry whose panel shows it selected while the cursor is over its
// zone (a widget or a geometry), and greyed out while it is disabled. Held
// by its menu, which reads its keys and activates it.
class MenuElementZone : public Ai {
public:
    MenuElementZone() = default;
    MenuElementZone(const MenuElementZone&) = delete;
    MenuElementZone& operator=(const MenuElementZone&) = delete;
    ~MenuElementZone() override = default;

    void OnActivate() override;
    void Serialize(InitStruct& init);

    // A disabled entry ignores the cursor; enabling it shows the normal
    // state at once.
    void Enable(bool enable);
    ResPtr& GetZoneWidget() { return m_zone; }

    void OnEnter(tavik::Resource* resource);
    void OnLeave(tavik::Resource* resource);

private:
    ResPtr m_zone;
    ResPtr m_panel;
    ResPtr m_panelNormalState;
    ResPtr m_panelSelectedState;
    ResPtr m_panelDisableState;
    ResPtr m_soundMouseOver;
    bool m_enabled = true;
};

} // namespace ai
