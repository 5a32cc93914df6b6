#pragma once

#include <ozm_tavik/Resource.h>

#include <base/InstanceManager.h>

namespace tavik {

// The debug console drawn over the frame: pages of text the logic writes
// to and a command line. It is drawn last, over everything, and only while
// visible.
class Console : public Resource {
public:
    static const ozm_base::Class ms_class;

    static Console* GetSingletonInstance();
    static Console* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static const char* ResourceName() { return "Console"; }

    void Visible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    // While inactive the console cannot be opened.
    void SetActive(bool active) { m_active = active; }

    // Draws the active page when visible.
    void Render();
    // Releases the pages' device resources at device release.
    void Shutdown();

private:
    friend class oxa::SingletonCreator;

    Console();
    ~Console() override = default;

    static inline Console* ms_SingletonInstance = nullptr;

    bool m_visible = false;
    bool m_active = false;
};

} // namespace tavik
