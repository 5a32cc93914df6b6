#pragma once

#include "TavikTestUtil.h"
#include "WidgetRecords.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WindowManager.h>

#include <base/Serializer.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik_test {

// A rectangular widget that writes what happens to it into a shared log, as
// "<name>:<event>".
class ProbeWidget : public tavik::Widget2D {
public:
    ProbeWidget(std::vector<std::string>& log, const char* name, float x, float y, float width, float height)
        : m_Log(log)
    {
        SetName(name);
        SetPosition(oxa::Vector2(x, y));
        SetDimension(width, height);
    }

    void CursorEnter() override
    {
        // The flag still reads as before while the signal runs.
        Note(IsCursorOver() ? "enter-while-over" : "enter");
        Widget2D::CursorEnter();
    }
    void CursorLeave() override
    {
        Note(IsCursorOver() ? "leave" : "leave-while-not-over");
        Widget2D::CursorLeave();
    }
    void CursorClick(bool& handled, bool& stop) override
    {
        Note("click");
        Widget2D::CursorClick(handled, stop);
        if (m_Handles)
            handled = true;
    }
    void LostFocus() override
    {
        ++m_LostFocus;
        Widget2D::LostFocus();
    }
    void GainFocus() override
    {
        Note("gain");
        Widget2D::GainFocus();
    }
    void Render(nevra::NodeVisitorRender* visitor) override
    {
        Note("render");
        Widget2D::Render(visitor);
    }
    void PostRefresh() override { Note("refresh"); }

    bool m_Handles = false;
    int m_LostFocus = 0;

private:
    void Note(const char* event) { m_Log.push_back(std::string(GetName()) + ":" + event); }

    std::vector<std::string>& m_Log;
};

// Resets the class-wide window manager and cursor manager around each test
// and keeps the warnings.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        m_Windows = tavik::WindowManager::GetSingletonInstance();
    }
    void TearDown() override
    {
        m_Widgets.clear();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
    }

    ProbeWidget* Make(const char* name, float x, float y, float width, float height)
    {
        m_Widgets.push_back(std::make_unique<ProbeWidget>(m_Log, name, x, y, width, height));
        return m_Widgets.back().get();
    }
    // Puts the cursor there and runs the frame steps that find the widgets.
    void Frame(float x, float y)
    {
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(x, y));
        m_Windows->RefreshPositions();
        m_Windows->DoFrame();
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(m_Log);
        return log;
    }

    WarningRecorder m_Warnings;
    tavik::WindowManager* m_Windows = nullptr;
    std::vector<std::string> m_Log;
    std::vector<std::unique_ptr<ProbeWidget>> m_Widgets;
};

// The resource of a widget file written with that text into the folder, as
// a "widget" entry makes it; null when it does not load.
inline std::unique_ptr<tavik::Resource> LoadWidgetFile(const oxa::test::TempFolder& folder, const std::string& text)
{
    folder.WriteText("menu.dsc", text);
    Description entry("resource(widget, menu, \"" + folder.Virtual("menu.dsc") + "\")\n");
    return std::unique_ptr<tavik::Resource>(tavik::ResourceLoader::Create(entry.Entry()));
}

// The record of a "widget2d": the resource fields, {x, y}, width, height,
// then the children, each its class identifier and its own record.
inline void WriteWidget2D(oxa::Serializer& s, const std::string& name, float x, float y, float width, float height,
                          const std::vector<std::function<void(oxa::Serializer&)>>& children = {})
{
    WriteWidgetFrame(s, name, x, y, width, height);
    uint32_t count = static_cast<uint32_t>(children.size());
    s.Serialize(count);
    for (const auto& child : children)
        child(s);
}

} // namespace tavik_test
