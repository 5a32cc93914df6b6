// Frames of widgets drawn by the render module on llvmpipe and read back
// from the back buffer.

#include "ReadBackFixture.h"
#include "../resource/SerializedFields.h"
#include "ui/WidgetRecords.h"

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/FontManager.h>
#include <ozm_tavik/GrabEffect.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WindowManager.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/ZipWidget.h>

#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

#include <base/FileManager.h>

#include <test_support/TempFolder.h>

#include <cstring>
#include <string>
#include <vector>

namespace tavik_test {
namespace {

constexpr uint32_t kBlack = 0x000000u;
constexpr uint32_t kWidgetGreen = 0x00FF00u;
constexpr uint32_t kMagenta = 0xFF00FFu;
constexpr uint32_t kWhite = 0xFFFFFFu;

class WidgetReadBackTest : public FrameReadBackTest {
protected:
    void TearDown() override
    {
        tavik::FontManager::GetSingletonInstance()->Shutdown();
        m_ReadSlot.Disconnect();
        m_Widgets.clear();
        m_Pictures.clear();
        tavik::WindowManager::DestroySingletonInstance();
        FrameReadBackTest::TearDown();
    }

    // A texture of one opaque colour (0xRRGGBB), the same in either byte
    // order for the colours used here.
    static oxa::RefPtr<orvo::Texture> Solid(uint32_t rgb)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; address && y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const uint32_t pixel = 0xFF000000u | rgb;
                std::memcpy(address + y * pitch + x * 4, &pixel, 4);
            }
        texture->ModifyEnd();
        return texture;
    }

    template <class T>
    T* Keep(T* widget, const char* name, float x, float y, float width, float height)
    {
        widget->SetName(name);
        widget->SetPosition(oxa::Vector2(x, y));
        widget->SetDimension(width, height);
        widget->SetScreenRegionDirty();
        m_Widgets.emplace_back(widget);
        return widget;
    }
    // A canvas of one colour, owned by the caller.
    tavik::Canvas* NewSolidCanvas(const char* name, uint32_t rgb, float x, float y, float width, float height)
    {
        auto* canvas = new tavik::Canvas();
        canvas->SetName(name);
        canvas->SetPosition(oxa::Vector2(x, y));
        canvas->SetDimension(width, height);
        m_Textures.push_back(Solid(rgb));
        canvas->SetTexture(m_Textures.back().Get());
        return canvas;
    }
    tavik::Canvas* SolidCanvas(const char* name, uint32_t rgb, float x, float y, float width, float height)
    {
        m_Widgets.emplace_back(NewSolidCanvas(name, rgb, x, y, width, height));
        return static_cast<tavik::Canvas*>(m_Widgets.back().get());
    }
    // Reads the back buffer in the frame's full-viewport pass, once the
    // widgets are drawn.
    void ReadInThisFrame()
    {
        tavik::OrvoModuleBase::GetSingletonInstance()->m_SignalBeforeCursor.Connect(m_ReadSlot);
    }
    void OnRead()
    {
        m_ReadSlot.Disconnect();
        ReadBackBuffer();
    }
    void Run()
    {
        TestApplication application;
        application.SetRunning(true);
        ASSERT_TRUE(application.NativeOnRun());
        ASSERT_GT(m_Width, 16u);
        ASSERT_GT(m_Height, 16u);
    }

    // The font "blocks" where text widgets read their fonts: its lower-case
    // letters are each a quarter of a white glyph page wide and half of it
    // high. Written once the device is up.
    void SaveBlockFont()
    {
        oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        font->SetNbOfTextures(1);
        for (uint16_t c = 'a'; c <= 'z'; ++c)
            font->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.25f, 0.5f), 0), c);
        // Where the global context keeps its fonts, which text widgets read
        // through kFontFolder.
        const std::string fonts = m_Program.Virtual("data/common/font/");
        orvo_tools::SaveFontToFile("blocks", font.Get(), fonts.c_str());
        const oxa::RefPtr<orvo::Texture> page = Solid(kWhite);
        ASSERT_TRUE(
            orvo_tools::SaveTextureToFile((fonts + "blocks_01.tga").c_str(), page.Get(), 0, nullptr, nullptr));
    }
    // How many pixels of the rectangle have that colour.
    uint32_t CountIn(float left, float top, float right, float bottom, uint32_t rgb) const
    {
        uint32_t count = 0;
        for (uint32_t y = static_cast<uint32_t>(top * static_cast<float>(m_Height));
             y < static_cast<uint32_t>(bottom * static_cast<float>(m_Height)); ++y)
            for (uint32_t x = static_cast<uint32_t>(left * static_cast<float>(m_Width));
                 x < static_cast<uint32_t>(right * static_cast<float>(m_Width)); ++x)
                count += Rgb(x, y) == rgb;
        return count;
    }

    static tavik::WindowManager* Windows() { return tavik::WindowManager::GetSingletonInstance(); }

    oxa::DescArg0<void>::FunctionMember<WidgetReadBackTest> m_ReadSlot{this, &WidgetReadBackTest::OnRead};
    std::vector<oxa::RefPtr<orvo::Texture>> m_Textures;
    std::vector<std::unique_ptr<tavik::Widget>> m_Widgets;
    std::vector<std::unique_ptr<tavik::TextureResource>> m_Pictures;
};

// A button shows its state's picture, a text widget its letters over its
// background, both where the window manager places them; the rest stays
// the clear colour.
TEST_F(WidgetReadBackTest, AButtonAndATextWidgetAreDrawnOverTheScene)
{
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        auto* button = Keep(new tavik::Button(), "button", 0.1f, 0.1f, 0.3f, 0.2f);
        m_Textures.push_back(Solid(kWidgetGreen));
        m_Pictures.emplace_back(tavik::TextureResource::CreateResource("green", m_Textures.back().Get()));
        button->SetStateTexture(tavik::IButton::Normal, m_Pictures.back().get());
        button->SetState(tavik::IButton::Normal);
        SaveBlockFont();
        auto* text = Keep(new tavik::TextWidget("blocks", 0.3f, 0.2f, 0.5f, true, orvo_tools::Page::ALIGNMENT_LEFT),
                          "text", 0.6f, 0.6f, 0.3f, 0.2f);
        ASSERT_NE(text->GetFont(), nullptr);
        text->SetTextColor(1.0f, 1.0f, 1.0f);
        const uint16_t letters[] = {'a', 'b', 0};
        text->SetText(letters);
        text->SetBackgroundColor(1.0f, 0.0f, 1.0f);
        text->SetBackgroundAlpha(1.0f);
        text->ShowBackground(true);
        Windows()->AddTopLevelWidget(button);
        Windows()->AddTopLevelWidget(text);
        ReadInThisFrame();
        Engine().Exit();
    });
    Run();
    EXPECT_EQ(RgbAt(0.25f, 0.2f), kWidgetGreen);
    EXPECT_EQ(RgbAt(0.12f, 0.28f), kWidgetGreen);
    EXPECT_EQ(RgbAt(0.85f, 0.75f), kMagenta);
    // The letters are white, inside the widget only.
    const uint32_t letters = CountIn(0.6f, 0.6f, 0.9f, 0.8f, kWhite);
    EXPECT_GT(letters, 100u);
    EXPECT_EQ(CountIn(0.0f, 0.0f, 1.0f, 1.0f, kWhite), letters);
    EXPECT_EQ(RgbAt(0.05f, 0.05f), kBlack);
    EXPECT_EQ(RgbAt(0.5f, 0.45f), kBlack);
    EXPECT_EQ(RgbAt(0.95f, 0.95f), kBlack);
}

// A picture given with a mask shows where the mask is opaque.
TEST_F(WidgetReadBackTest, APictureWithAMaskIsDrawnWhereTheMaskIsOpaque)
{
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        auto* masked = Keep(new tavik::Canvas(), "masked", 0.1f, 0.1f, 0.3f, 0.3f);
        m_Textures.push_back(Solid(kMagenta));
        m_Textures.push_back(Solid(kWhite));
        masked->SetTextureWithMask(m_Textures[0].Get(), m_Textures[1].Get());
        auto* plain = Keep(new tavik::Canvas(), "plain", 0.6f, 0.6f, 0.3f, 0.3f);
        plain->SetTexture(m_Textures[0].Get());
        Windows()->AddTopLevelWidget(masked);
        Windows()->AddTopLevelWidget(plain);
        ReadInThisFrame();
        Engine().Exit();
    });
    Run();
    EXPECT_EQ(RgbAt(0.25f, 0.25f), kMagenta);
    EXPECT_EQ(RgbAt(0.75f, 0.75f), kMagenta);
}

// Popped, the pop-up fades in over the next frames, drawn over the widgets
// it sets aside, which stay in view but take no cursor.
TEST_F(WidgetReadBackTest, APopUpIsDrawnAloneOnceFadedIn)
{
    tavik::Popup* popup = nullptr;
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        m_Now += 100; // the next frame's step
        if (frame == 1) {
            tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
            ASSERT_NE(global, nullptr);
            Windows()->AddTopLevelWidget(SolidCanvas("behind", kWidgetGreen, 0.0f, 0.0f, 0.2f, 0.2f));
            // The window and its answer belong to the global context.
            std::unique_ptr<tavik::Canvas> window(NewSolidCanvas("window", kWhite, 0.3f, 0.3f, 0.4f, 0.4f));
            tavik::Canvas* yes = NewSolidCanvas("yes", kMagenta, 0.05f, 0.3f, 0.1f, 0.05f);
            ASSERT_TRUE(window->AddResource(yes));
            window->AddChild(yes);
            ASSERT_TRUE(global->AddResource(window.get()));
            window.release();
            std::unique_ptr<tavik::Resource> read;
            Read(Format::Native, PopupRecord({"global.window", "global.window.yes", "NULL", "NULL"}), [&](oxa::Serializer& s) {
                read.reset(tavik::ResourceLoader::Create(tavik::Popup::ResourceID(), s));
            });
            ASSERT_NE(read, nullptr);
            popup = static_cast<tavik::Popup*>(read.get());
            m_Widgets.emplace_back(static_cast<tavik::Widget*>(read.release()));
            popup->Activate();
            popup->Pop();
        } else if (frame == 8) {
            ReadInThisFrame();
            Engine().Exit();
        }
    });
    Run();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsFading());
    EXPECT_EQ(RgbAt(0.5f, 0.5f), kWhite);
    EXPECT_EQ(RgbAt(0.4f, 0.62f), kMagenta);
    EXPECT_EQ(RgbAt(0.1f, 0.1f), kWidgetGreen);
    EXPECT_EQ(Windows()->GetBackupWidgets().size(), 1u);
    EXPECT_EQ(RgbAt(0.8f, 0.8f), kBlack);
}

// While the zip bar scrolls, its slots are drawn only inside its stencil
// mask: the window of three slots. The end slots, shown during the scroll,
// are cut at the window's edges.
TEST_F(WidgetReadBackTest, AScrollingZipBarIsClippedToItsWindow)
{
    constexpr float kSlot = 0.0825f; // a third of the window
    OnFrame(9, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(global, nullptr);
        auto* bar = new tavik::Widget2D();
        bar->SetName("game_interface_bar");
        bar->SetDimension(1.0f, 1.0f);
        ASSERT_TRUE(global->AddResource(bar));
        Windows()->AddTopLevelWidget(bar);
        std::unique_ptr<tavik::Resource> read;
        Read(Format::Native, ZipRecord({"slot0", "slot1", "slot2", "slot3", "slot4"}, 1.0f), [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(tavik::ZipWidget::ResourceID(), s));
        });
        ASSERT_NE(read, nullptr);
        auto* zip = static_cast<tavik::ZipWidget*>(read.get());
        ASSERT_TRUE(bar->AddResource(read.release()));
        bar->AddChild(zip);
        auto add = [&](const char* name, float x, float y, float width, float height) {
            tavik::Canvas* canvas = NewSolidCanvas(name, kBlack, x, y, width, height);
            EXPECT_TRUE(zip->AddResource(canvas));
            return canvas;
        };
        for (int j = 0; j < 5; ++j)
            zip->AddChild(add(("slot" + std::to_string(j)).c_str(), kSlot * static_cast<float>(j - 1), 0.0f, kSlot,
                              0.10666667f));
        zip->AddChild(add("back", 0.0f, 0.9f, 0.01f, 0.01f));
        zip->AddChild(add("next", 0.02f, 0.9f, 0.01f, 0.01f));
        for (const char* name : {"scroll0", "scroll1", "frame"})
            Windows()->AddTopLevelWidget(add(name, 0.0f, 0.95f, 0.01f, 0.01f));
        zip->Activate();
        zip->Enable(true);
        const uint32_t colours[] = {kWidgetGreen, kMagenta, kWhite, kWidgetGreen, kMagenta};
        for (uint32_t colour : colours) {
            m_Textures.push_back(Solid(colour));
            zip->PushBackThumbnail(m_Textures.back().Get());
        }
        // Slot 0 shows the last thumbnail, slots 1 to 4 the first four.
        zip->Scroll(tavik::ZipWidget::Left);
        zip->ScrollTranslation(-0.04f);
        ReadInThisFrame();
        Engine().Exit();
    });
    Run();
    const float y = 0.11f;
    EXPECT_EQ(RgbAt(0.56f, y), kWidgetGreen);   // slot 1, moved left
    EXPECT_EQ(RgbAt(0.6f, y), kMagenta);  // slot 2
    EXPECT_EQ(RgbAt(0.7f, y), kWhite);    // slot 3
    EXPECT_EQ(RgbAt(0.78f, y), kWidgetGreen);   // slot 4 inside the window
    EXPECT_EQ(RgbAt(0.82f, y), kBlack);   // slot 4 beyond it
    EXPECT_EQ(RgbAt(0.47f, y), kBlack);   // slot 0, all beyond it
    EXPECT_EQ(RgbAt(0.6f, 0.2f), kBlack); // under the window
}

// A cross-fade lays the grabbed picture of the last frame over the next one
// where it was: the picture grabbed at the end of the full-viewport pass,
// drawn back at its own size and place while the fade holds it opaque.
TEST_F(WidgetReadBackTest, ACrossFadeDrawsTheGrabbedPictureWhereItWas)
{
    struct Catcher {
        void OnGrab(orvo::Texture* texture) { grabbed = texture; }
        oxa::RefPtr<orvo::Texture> grabbed;
    } catcher;
    oxa::RefPtr<orvo::Texture>& grabbed = catcher.grabbed;
    oxa::DescArg1<void, orvo::Texture*>::FunctionMember<Catcher> onGrab(&catcher, &Catcher::OnGrab);
    tavik::Canvas* low = nullptr;
    tavik::Canvas* high = nullptr;
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        if (frame == 1) {
            low = SolidCanvas("low", kWidgetGreen, 0.0f, 0.0f, 0.5f, 0.25f);
            high = SolidCanvas("high", kMagenta, 0.6f, 0.8f, 0.4f, 0.2f);
            Windows()->AddTopLevelWidget(low);
            Windows()->AddTopLevelWidget(high);
            module->GetGrabEffect().GetSignalGrab().Connect(onGrab);
            module->GetGrabEffect().EnableGrab(tavik::GrabEffect::GRAB_FULL_VIEWPORT);
        } else if (frame == 2) {
            ASSERT_NE(grabbed, nullptr);
            Windows()->RemoveTopLevelWidget(low);
            Windows()->RemoveTopLevelWidget(high);
            tavik::CrossFader& fader = module->GetCrossFader();
            fader.SetSourceTexture(grabbed.Get());
            fader.SetInterpolationTime(100000.0f);
            fader.StartFade();
            fader.PauseFade();
            ReadInThisFrame();
            Engine().Exit();
        }
    });
    Run();
    onGrab.Disconnect();
    EXPECT_EQ(RgbAt(0.02f, 0.02f), kWidgetGreen);
    EXPECT_EQ(RgbAt(0.48f, 0.23f), kWidgetGreen);
    EXPECT_EQ(RgbAt(0.52f, 0.27f), kBlack);
    EXPECT_EQ(RgbAt(0.62f, 0.82f), kMagenta);
    EXPECT_EQ(RgbAt(0.98f, 0.98f), kMagenta);
    EXPECT_EQ(RgbAt(0.58f, 0.78f), kBlack);
    EXPECT_EQ(RgbAt(0.25f, 0.6f), kBlack);
}

// Rolling credits draw their titles and their names in their styles'
// colours once the lines are past their fades.
TEST_F(WidgetReadBackTest, RollingCreditsShowTitlesAndNamesInTheirColours)
{
    constexpr uint32_t kTitle = 0xFFE599u; // (1, 0.9, 0.6)
    constexpr uint32_t kName = 0xCCCCCCu;  // (0.8, 0.8, 0.8)
    tavik::Credits* credits = nullptr;
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        m_Now += 100;
        if (frame == 1) {
            SaveBlockFont();
            tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
            ASSERT_NE(global, nullptr);
            auto text = [](tavik::Resource* parent, const char* name, const char16_t* letters) {
                auto* resource = new tavik::Text();
                resource->SetName(name);
                const std::u16string value(letters);
                resource->SetText(tavik::WideString(value.begin(), value.end()));
                EXPECT_TRUE(parent->AddResource(resource));
            };
            text(global, "heading", u"ab");
            auto* names = new tavik::Resource();
            names->SetName(tavik::Credits::kNameParent);
            ASSERT_TRUE(global->AddResource(names));
            text(names, "cast", u"cd");
            std::unique_ptr<tavik::Resource> read;
            Read(Format::Native,
                 CreditsRecord(1.0f, 1.0f, {"blocks", 0.2f, 1.0f, 0.9f, 0.6f}, {"blocks", 0.1f, 0.8f, 0.8f, 0.8f}, 0.0f,
                               {"global.heading", "global.name.cast"}, 2),
                 [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(tavik::Credits::ResourceID(), s)); });
            ASSERT_NE(read, nullptr);
            credits = static_cast<tavik::Credits*>(read.get());
            m_Widgets.emplace_back(static_cast<tavik::Widget*>(read.release()));
            Windows()->AddTopLevelWidget(credits);
            credits->Activate();
            credits->SetSpeed(1.0f);
            credits->Start();
        } else if (frame == 6) {
            // The title 0.5 up the widget, the name 0.3 up.
            ReadInThisFrame();
            Engine().Exit();
        }
    });
    Run();
    ASSERT_NE(credits, nullptr);
    EXPECT_GT(CountIn(0.0f, 0.0f, 1.0f, 1.0f, kTitle), 200u);
    EXPECT_GT(CountIn(0.0f, 0.0f, 1.0f, 1.0f, kName), 100u);
    credits->Deactivate();
}

} // namespace
} // namespace tavik_test
