/*
 * Drives the error dialog and the popup buttons of the contextual handler through their signals
 * and checks the text, picture, control mode and sounds that result. SetUp creates the dialog's
 * widgets, messages and sounds under the global names that PopupInit writes into the handler's
 * init text, and Start enters the node and connects a slot that counts the confirmations. Closing
 * the dialog is simulated by emitting its button signal, which gives back the mode and drops the
 * background. The sound objects belong to the fixture and must outlive the resources that point to
 * them.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>

#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiPopupContextualHandler;
using ai::AiUserControls;
using ai::ResPtr;

// The background test writes "popup/back.bin" through m_Data, and the handler opens that file
// under this full path.
const char kBackground[] = "/gamedata/popup/back.bin";
// The platform's small sample picture.
const char kSamplePicture[] = "/usr/libexec/installed-tests/SDL2_image/sample.png";

// The handler's init file: the dialog's widgets and sounds of the global
// context, messages 0 to 10 the texts "global.msg<i>" of which only
// 2, 4 and 10 exist, and of the picture's messages only 4.
std::string PopupInit()
{
    // Entries are written for all eleven codes although only three texts exist, so the handler
    // also meets names that lead to nothing.
    std::string text = "m_errorDialog(string, global.io_error)\nm_errorDialogTestWidget(string, global.io_text)\n";
    for (int i = 0; i < 11; ++i)
        text += "m_errorMessages[" + std::to_string(i) + "](string, global.msg" + std::to_string(i) + ")\n";
    text += "m_errorBackgroundCanvas(string, global.io_canvas)\n"
            "m_errorBackgroundTextureName(string, " + std::string(kBackground) + ")\n"
            "m_mouseOverSound(string, global.over)\nm_mouseSelectReset(string, global.reset)\n"
            "m_mouseSelectCancel(string, global.cancel)\nm_mouseSelectDelete(string, global.delete)\n"
            "m_mouseSelect(string, global.select)\n";
    // A picture's own text for code 4 only.
    for (int i = 0; i < 11; ++i)
        text += "m_pictureErrorMessages[" + std::to_string(i) + "](string, " + (i == 4 ? "global.picture4" : "NULL") +
                ")\n";
    return text;
}

class PopupTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // Both creators are registered by hand, because InitAi_tavik alone does not let a node's
        // context make AiUserControls, as the registration tests show.
        ai::Ai::RegisterCreator("AiUserControls", &AiUserControls::Create);
        ai::Ai::RegisterCreator("AiPopupContextualHandler", &AiPopupContextualHandler::Create);
        m_Popup = Add(new tavik::Popup(), "io_error");
        m_Text = Add(new tavik::TextWidget(), "io_text");
        m_Canvas = Add(new tavik::Canvas(), "io_canvas");
        for (int i : {2, 4, 10}) {
            auto* message = Add(new tavik::Text(), ("msg" + std::to_string(i)).c_str());
            const std::string shown = "message " + std::to_string(i);
            // Widens the text character by character, which is enough because the messages are
            // plain ASCII; ShownText narrows it again in the same way.
            message->SetText(tavik::WideString(shown.begin(), shown.end()));
        }
        Add(new tavik::Text(), "picture4")->SetText(tavik::WideString(u"picture 4"));
        // The recording sound engine knows every event the sounds ask for.
        m_EventHandle = std::exchange(snd_test::RecordingEngine::Get().eventHandle, 0x5000);
        for (const char* sound : {"over", "reset", "cancel", "delete", "select"}) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(sound, 1, 1));
            m_Sounds.back()->Init();
            // The resource gets a bare pointer; m_Sounds stays the owner.
            Add(new tavik::SoundResource(sound, m_Sounds.back().get()), sound);
        }
        // The menu sounds play as the game's sound loading is on.
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        // What the canvas shows without a picture.
        m_Canvas->SetTexture(static_cast<orvo::Texture*>(nullptr));
        // Whatever the canvas answers after being given no texture is taken as the reference, so
        // the tests do not assume that it is null.
        m_NoPicture = m_Canvas->GetTexture();
    }
    void TearDown() override
    {
        // The order matters. The slot is disconnected while the fixture is still whole, the world
        // then goes with its sound resources, and only after that are the sounds they point to
        // destroyed.
        m_OkSlot.Disconnect();
        LogicWorld::TearDown();
        m_Sounds.clear();
        snd_test::RecordingEngine::Get().eventHandle = m_EventHandle;
    }
    AiPopupContextualHandler& Start()
    {
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiPopupContextualHandler", "popups", PopupInit());
        Enter();
        // GetInstance raises an error while no handler exists, so the slot can be connected only
        // after Enter has made one.
        AiPopupContextualHandler::GetInstance().m_signalErrorPopupOk.Connect(m_OkSlot);
        return AiPopupContextualHandler::GetInstance();
    }
    // The sounds playing now, each then stopped.
    std::vector<std::string> TakePlaying()
    {
        // Names come back in the order of m_Sounds, and the list is empty when nothing plays.
        // Stopping the sounds as they are collected lets the next check see only what was started
        // after this call.
        std::vector<std::string> playing;
        for (auto& sound : m_Sounds)
            if (sound->IsPlaying()) {
                playing.emplace_back(sound->GetName());
                sound->StopNow();
            }
        return playing;
    }
    std::string ShownText() const
    {
        tavik::WideString text;
        m_Text->GetText(text);
        return std::string(text.begin(), text.end());
    }
    void OnOk() { ++m_Oks; }

    tavik::Popup* m_Popup = nullptr;
    tavik::TextWidget* m_Text = nullptr;
    tavik::Canvas* m_Canvas = nullptr;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    orvo::Texture* m_NoPicture = nullptr;
    decltype(snd_test::RecordingEngine::eventHandle) m_EventHandle{};
    AiPopupContextualHandler::ErrorPopupOkSignal::Descriptor::FunctionMember<PopupTest> m_OkSlot{this, &PopupTest::OnOk};
    int m_Oks = 0;
};

TEST_F(PopupTest, TheErrorDialogShowsTheMessageOfItsCodeAndGivesTheModeBackWhenClosed)
{
    AiPopupContextualHandler& popups = Start();
    AiUserControls& controls = AiUserControls::GetInstance();
    // This is the player's mode, which has to be set before the first error so that there is
    // something to give back.
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    popups.PopupError(ai::IO_ERROR_NOT_FOUND);
    EXPECT_EQ("message 4", ShownText());
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN_FIXED, controls.GetMode());
    EXPECT_TRUE(popups.IsErrorShown());
    // No background file: the dialog shows without a picture.
    EXPECT_EQ(nullptr, popups.GetErrorBackground());
    EXPECT_EQ(m_NoPicture, m_Canvas->GetTexture());
    // A second error before the first is closed: the mode remembered stays
    // the player's.
    popups.PopupError(ai::IO_ERROR_DAMAGED_FILE);
    EXPECT_EQ("message 2", ShownText());
    m_Popup->SignalButtonPressed.Emit(m_Popup, 1);
    // Had the second error stored the mode afresh, it would have stored GAME_MODE_SCREEN_FIXED,
    // and that would come back here.
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_FALSE(popups.IsErrorShown());
    // Two errors were raised but the dialog was closed once, so one confirmation is counted.
    EXPECT_EQ(1, m_Oks);

    // Codes past the table show the last message; a missing text leaves the
    // text as it was.
    popups.PopupError(static_cast<ai::IOError>(4000000000u));
    // The table ends at index 10, so 4000000000 is brought down to 10 instead of being used as an
    // index.
    EXPECT_EQ("message 10", ShownText());
    popups.PopupError(ai::IO_ERROR_ACCESS_DENIED);
    EXPECT_EQ("message 10", ShownText());
    // A picture's error shows its own text, or the save's where it has none.
    popups.PopupError(ai::IO_ERROR_NOT_FOUND, AiPopupContextualHandler::ErrorSubject::Picture);
    EXPECT_EQ("picture 4", ShownText());
    popups.PopupError(ai::IO_ERROR_DAMAGED_FILE, AiPopupContextualHandler::ErrorSubject::Picture);
    EXPECT_EQ("message 2", ShownText());
    // One press closes the dialog after the four errors above and restores the screen mode, which
    // the checks after the failed popup rely on.
    m_Popup->SignalButtonPressed.Emit(m_Popup, 1);

    // Without its canvas the dialog refuses before the mode changes.
    ResPtr canvas("global.io_canvas");
    canvas.GetPtr();
    canvas.Delete();
    // The error must be raised before anything is changed; otherwise the player would be left in
    // the fixed mode with no dialog to close.
    EXPECT_THROW(popups.PopupError(ai::IO_ERROR_DISK_FULL), oxa::Exception);
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_FALSE(popups.IsErrorShown());
}

// A resource file: the serialiser's header, the class identifier, then a
// texture's record.
std::string TextureFile(uint32_t classId)
{
    // The identifier is written separately from the record, so a caller can pass a wrong one and
    // still get a complete texture record behind it.
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        writer.Serialize(classId);
        std::unique_ptr<tavik::TextureResource> texture(tavik::TextureResource::CreateResource("back", nullptr));
        std::ifstream file(kSamplePicture, std::ios::binary);
        // If the picture cannot be opened the string is empty, and the image is then set with a
        // size of zero.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        texture->SetImage("png", reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
        writer.Begin();
        texture->Serialize(writer);
        writer.End();
    });
}

TEST_F(PopupTest, TheBackgroundIsReadOnlyFromATextureRecordAndGoesWhenTheDialogCloses)
{
    AiPopupContextualHandler& popups = Start();
    struct Case {
        std::string bytes;
        bool texture;
    };
    // The first file is complete. The second has an identifier one too high, the third is cut
    // after 12 bytes, and the last is plain text without the serialiser's header; these three must
    // leave the dialog without a picture.
    const Case cases[] = {
        {TextureFile(tavik::TextureResource::ResourceID()), true},
        {TextureFile(tavik::TextureResource::ResourceID() + 1), false},
        {TextureFile(tavik::TextureResource::ResourceID()).substr(0, 12), false},
        {"no stream at all", false},
    };
    for (const Case& c : cases) {
        m_Data.WriteText("popup/back.bin", c.bytes);
        {
            oxa::test::DebuggerCapture capture; // an undecodable picture is reported
            popups.PopupError(ai::IO_ERROR_DISK_FULL);
        }
        // The next line reads through the background where one is expected, so a mismatch has to
        // stop the test here.
        ASSERT_EQ(c.texture, popups.GetErrorBackground() != nullptr) << c.bytes.size();
        EXPECT_EQ(c.texture ? popups.GetErrorBackground()->Get() : m_NoPicture, m_Canvas->GetTexture());
        // Closing on each pass drops the background, so a picture from one case cannot be mistaken
        // for the result of the next.
        m_Popup->SignalButtonPressed.Emit(m_Popup, 1);
        EXPECT_EQ(nullptr, popups.GetErrorBackground());
        EXPECT_EQ(m_NoPicture, m_Canvas->GetTexture());
    }
}

TEST_F(PopupTest, PopupButtonsShowTheButtonHandAndPlayTheirSoundByWorldAndKind)
{
    AiPopupContextualHandler& popups = Start();
    auto* cancel = Add(new tavik::Button(), "cancel_button");
    auto* other = Add(new tavik::Button(), "other_button");
    // The number is the button's kind, and it decides the sound: in this world kind 1 plays
    // "cancel" and kind 4 plays nothing.
    tavik::Popup::SignalActivatePopupButton.Emit(cancel, 1);
    tavik::Popup::SignalActivatePopupButton.Emit(other, 4);
    tavik::Popup::SignalActivatePopupButton.Emit(cancel, 2); // keeps the first
    ASSERT_EQ(2u, popups.GetButtonCount());
    EXPECT_EQ(1u, popups.FindButton(cancel)->GetKind());
    ResPtr cancelHandle("global.cancel_button");
    auto* data = dynamic_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(cancelHandle));
    // The cast gives null both for missing user data and for data of another class, so it is
    // checked before the cursor state is read.
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(AiUserControls::CURSOR_STATE_BUTTON, data->GetContextualCursorState());

    struct Case {
        tavik::Button* button;
        std::vector<std::string> sounds;
    };
    // The node entered is in world 6.
    for (const Case& c : {Case{cancel, {"cancel"}}, Case{other, {}}}) {
        bool handled = false, stop = false;
        c.button->SignalPress.Emit(c.button, handled, stop);
        // The press counts as handled even for the button that has no sound.
        EXPECT_TRUE(handled);
        EXPECT_FALSE(stop);
        EXPECT_EQ(c.sounds, TakePlaying()) << c.button->GetName();
    }
    cancel->SignalEnter.Emit(cancel);
    EXPECT_EQ(std::vector<std::string>{"over"}, TakePlaying());

    tavik::Popup::SignalDeactivatePopupButton.Emit(cancel);
    // A second deactivation of the same button finds nothing to remove and must not touch the
    // other one, so the count stays at one.
    tavik::Popup::SignalDeactivatePopupButton.Emit(cancel);
    EXPECT_EQ(1u, popups.GetButtonCount());
    EXPECT_EQ(nullptr, popups.FindButton(cancel));
    bool handled = false, stop = false;
    // With no handler connected, nothing writes to the two flags, and handled keeps the false it
    // was given above.
    cancel->SignalPress.Emit(cancel, handled, stop);
    EXPECT_FALSE(handled) << "its handler went with its connections";
}

} // namespace
} // namespace ai_logic_test
