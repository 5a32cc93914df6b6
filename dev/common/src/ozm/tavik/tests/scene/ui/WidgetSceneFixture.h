/*
 * Prepares a clean scene for widget tests and takes it down again. SetUp drops leftover
 * singletons, loads the start-up contexts and adds four textures that widgets look up as "global."
 * plus a name. Widgets made by the helpers go into one owning list, which TearDown empties before
 * it destroys the managers they work with. Tests move time by hand through Tick.
 */
#pragma once

#include "../geometry/GeometryFixture.h"

#include "TavikTestUtil.h"
#include "ui/WidgetFixture.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/ResourceRef.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WidgetCreator.h>
#include <ozm_tavik/WindowManager.h>

#include <orvo/Array.h>
#include <orvo/Texture.h>

#include <base/QueryDevice.h>

#include <test_support/TempFolder.h>

#include <memory>
#include <vector>

namespace tavik_widget_test {

using tavik::Button;
using tavik::Canvas;
using tavik::IButton;
using tavik_test::Format;

// Widgets over the recording back end, with four textures held by the
// global context so that widgets find them by name, and the class-wide
// state of widgets put back around every test.
class WidgetSceneFixture : public tavik_geometry_test::GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        oxa::QueryDevice::SetSilent(true);
        // Managers from an earlier test would carry their state over, so they are destroyed and
        // made anew on first use.
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        Canvas::SetFlushOnRender(true);
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        // Has to come before the global context is asked for, which is checked right after.
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(global, nullptr);
        // The order must match the values of IButton::State, because TextureOf uses the state as
        // an index into m_Textures.
        for (const char* name : {"normal", "disabled", "over", "selected"}) {
            oxa::RefPtr<orvo::Texture> texture(
                orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
            m_Textures.push_back(tavik::TextureResource::CreateResource(name, texture.Get()));
            ASSERT_TRUE(global->AddResource(m_Textures.back()));
        }
    }
    void TearDown() override
    {
        // Widgets go first, while the textures, contexts and managers they refer to still exist.
        m_Widgets.clear();
        tavik::Popup::SignalActivatePopupButton.DisconnectAll();
        tavik::Popup::SignalDeactivatePopupButton.DisconnectAll();
        // The context holding the textures goes with its manager, so the pointers in m_Textures
        // must not be used from here on.
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        Canvas::SetFlushOnRender(true);
        GeometryFixture::TearDown();
    }

    static tavik::Context* Global() { return tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext(); }
    orvo::Texture* TextureOf(IButton::State state) const { return m_Textures[state]->Get(); }

    // Gives a button with a texture for each state, set to Normal. The fixture owns it, so callers
    // must not delete it.
    Button* NewButton()
    {
        auto button = std::make_unique<Button>();
        button->SetName("button");
        button->SetPosition(oxa::Vector2(0.1f, 0.1f));
        button->SetDimension(0.2f, 0.1f);
        // Indexed by state, so this list has to keep the same order as the names in SetUp.
        const char* names[] = {"global.normal", "global.disabled", "global.over", "global.selected"};
        for (uint32_t state = 0; state < IButton::kStateCount; ++state)
            EXPECT_TRUE(button->CreateButtonTexture(static_cast<IButton::State>(state), names[state]));
        button->SetState(IButton::Normal);
        m_Widgets.push_back(std::move(button));
        return static_cast<Button*>(m_Widgets.back().get());
    }

    static tavik::WindowManager* Windows() { return tavik::WindowManager::GetSingletonInstance(); }
    // Emits the engine's frame signal with the given milliseconds. No real time passes, so timers
    // and fades advance by exactly this amount.
    static void Tick(uint32_t milliseconds)
    {
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(milliseconds, 1);
    }

    tavik_test::WarningRecorder m_Warnings;
    std::vector<tavik::TextureResource*> m_Textures; // held by the global context
    // Owns the widgets of a test; derived fixtures may empty it earlier in their own TearDown, and
    // clearing it twice does no harm.
    std::vector<std::unique_ptr<tavik::Widget>> m_Widgets;
};

} // namespace tavik_widget_test
