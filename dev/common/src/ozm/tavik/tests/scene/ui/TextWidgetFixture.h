#pragma once

#include "WidgetSceneFixture.h"

#include <ozm_tavik/FontManager.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Label.h>
#include <ozm_tavik/TextWidget.h>

#include <orvo_tools/EffectDefaultFont.h>
#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Module.h>
#include <orvo_tools/TextureLoading.h>

#include <orvo_loader/Module.h>

#include <base/FileManager.h>

#include <string>

namespace tavik_widget_test {

using tavik::TextWidget;

// Text widgets over fonts written at test time into a folder mounted where
// the interface fonts are read from: "serif" draws the lower-case letters,
// the space and '?', each a quarter of its glyph page wide and half of it
// high; "Courier New 22" is the same font under the label's name.
class TextWidgetFixture : public WidgetSceneFixture {
protected:
    void SetUp() override
    {
        WidgetSceneFixture::SetUp();
        orvo_tools::Init();
        m_LoaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
        SaveFont("serif");
        SaveFont(tavik::Label::kDefaultFontName);
        oxa::FileManager& files = oxa::FileManager::Instance();
        ASSERT_EQ(files.Mount(TextWidget::kFontFolder, m_Fonts.Virtual().c_str()), oxa::FileManager::MountOk);
        ASSERT_EQ(files.Mount(tavik::Label::kDefaultFontFolder, m_Fonts.Virtual().c_str()), oxa::FileManager::MountOk);
    }
    void TearDown() override
    {
        tavik::FontManager::GetSingletonInstance()->Shutdown();
        TextWidget::SignalInsertChar.DisconnectAll();
        TextWidget::SignalDeleteChar.DisconnectAll();
        TextWidget::SignalNewLine.DisconnectAll();
        oxa::FileManager::Instance().Unmount(TextWidget::kFontFolder);
        oxa::FileManager::Instance().Unmount(tavik::Label::kDefaultFontFolder);
        // The widgets hold fonts and pages: they go before the tools do.
        m_Widgets.clear();
        orvo_loader::SetInitCount(m_LoaderCount);
        orvo_tools::Shutdown();
        WidgetSceneFixture::TearDown();
    }

    void SaveFont(const std::string& name)
    {
        oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        font->SetNbOfTextures(1);
        auto letter = [&](uint16_t code) {
            font->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.25f, 0.5f), 0), code);
        };
        for (uint16_t c = 'a'; c <= 'z'; ++c)
            letter(c);
        letter(' ');
        letter('?');
        letter('_');
        orvo_tools::SaveFontToFile(name.c_str(), font.Get(), m_Fonts.Virtual().c_str());
        const oxa::RefPtr<orvo::Texture> page(orvo_tools::CreateDiffuseTexture(4, 0));
        ASSERT_TRUE(orvo_tools::SaveTextureToFile(m_Fonts.Virtual(name + "_01.tga").c_str(), page.Get(), 0, nullptr,
                                                  nullptr));
    }

    // The wide form of a narrow text.
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    static std::string Narrow(const TextWidget& widget)
    {
        std::string text;
        for (const uint16_t* c = widget.GetText(); *c; ++c)
            text += static_cast<char>(*c);
        return text;
    }
    static void SetText(TextWidget& widget, const std::string& text)
    {
        std::vector<uint16_t> wide(text.begin(), text.end());
        wide.push_back(0);
        widget.SetText(wide.data());
    }
    static void Key(uint16_t code, bool special = false)
    {
        tavik::LocKeyEvent event;
        event.m_Code = code;
        event.m_Special = special;
        tavik::InputManager::GetLocKeySignal().Emit(event);
    }
    static void Type(const std::string& text)
    {
        for (const char c : text)
            Key(static_cast<uint16_t>(c));
    }

    oxa::test::TempFolder m_Fonts{"widget-fonts"};
    int32_t m_LoaderCount = 0;
};

} // namespace tavik_widget_test
