#include "world/LogicWorld.h"

#include "ScriptedVideoSource.h"

#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/Loader.h>
#include <base/RefPtr.h>

#include <memory>
#include <string>
#include <utility>

namespace ai_logic_test {
namespace {

using ai::AiUserControls;
using ai::PictureDeviceHandler;

const char* const kDigitVideos[3] = {"ll", "lc", "lr"};

// Key frame k of every digit video stands at frame 1 + 10 k.
uint32_t KeyFrame(uint32_t k) { return 1 + 10 * k; }

// The device's init file: the test world's lens, interpolators, counter and
// digit videos, and the forced-fixed nodes given.
std::string DeviceInit(const std::string& fixedNode)
{
    std::string text = "m_lensGeometry(string, global.lens)\nm_lensHighlightGeometry(string, global.highlight)\n"
                       "m_snapshotGeometry(string, global.snapshot)\nm_snapshotMaterial(string, NULL)\n"
                       "m_snapshotInterpolator(string, global.i_snapshot)\nm_fadeInterpolator(string, global.i_fade)\n"
                       "m_intensityInterpolator(string, global.i_intensity)\nm_fadeTime(float, 0.25)\n"
                       "m_lensCameraDistance(float, 2.0)\nm_counter(string, global.counter)\n"
                       "m_counterLeftDigitVideo(string, global.ll)\nm_counterCenterDigitVideo(string, global.lc)\n"
                       "m_counterRightDigitVideo(string, global.lr)\n";
    for (const char* video : {"Left", "Center", "Right"})
        for (int k = 0; k < 11; ++k) {
            const char* name = video[0] == 'L' ? "ll" : video[0] == 'C' ? "lc" : "lr";
            text += std::string("m_counter") + video + "KeyFrames[" + std::to_string(k) + "](string, global." + name +
                    ".k" + std::to_string(k) + ")\n";
        }
    for (const char* video : {"Left", "Center", "Right"})
        text += std::string("m_max") + video + "DigitVideo(string, )\n";
    for (const char* video : {"Left", "Center", "Right"})
        for (int k = 0; k < 11; ++k)
            text += std::string("m_max") + video + "KeyFrames[" + std::to_string(k) + "](string, )\n";
    text += "m_pictureDeviceChargeSound(string, )\n";
    if (!fixedNode.empty())
        text += "m_forceFixedNode.size(u32, 1)\nm_forceFixedNode.item[0].m_node(string, " + fixedNode + ")\n";
    return text;
}

std::string PopupInit()
{
    std::string text = "m_errorDialog(string, global.io_error)\nm_errorDialogTestWidget(string, global.io_text)\n";
    for (int i = 0; i < 11; ++i)
        text += "m_errorMessages[" + std::to_string(i) + "](string, NULL)\n";
    return text + "m_errorBackgroundCanvas(string, global.io_canvas)\n";
}

class PictureDeviceTest : public LogicWorld {
protected:
    void SetUp() override
    {
        // Digit videos long enough for all eleven key frames.
        m_Source.m_Frames = 120;
        tavik::VideoSource::Install(&m_Source);
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiUserControls", &AiUserControls::Create);
        ai::Ai::RegisterCreator("AiPopupContextualHandler", &ai::AiPopupContextualHandler::Create);
        ai::Ai::RegisterCreator("AiJournal", &ai::AiJournal::Create);
        m_Popup = Add(new tavik::Popup(), "io_error");
        Add(new tavik::TextWidget(), "io_text");
        Add(new tavik::Canvas(), "io_canvas");
        for (const char* geometry : {"lens", "highlight", "snapshot"})
            Square(geometry);
        for (const char* interpolator : {"i_snapshot", "i_fade", "i_intensity"})
            Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), interpolator);
        m_Counter = Add(new tavik::Canvas(), "counter");
        // The hand's cursor where the user controls look for it by default.
        auto* cursors = Add(new tavik::CursorResource(), "cursor");
        auto* hand = new tavik::CursorResource();
        hand->SetName("hand_cursor");
        cursors->AddResource(hand);
        for (tavik::Video*& video : m_Videos) {
            const char* name = kDigitVideos[&video - m_Videos];
            video = Add(new tavik::Video(), name);
            video->FileName((std::string("clips/") + name + ".bik").c_str());
            video->Initialize();
            video->FrameRate(25.0f);
            for (uint32_t k = 0; k < 11; ++k) {
                auto* keyframe = new tavik::VariableResource();
                keyframe->SetName(("k" + std::to_string(k)).c_str());
                keyframe->InitValue(ozm_base::Any(KeyFrame(k)));
                video->AddResource(keyframe);
                video->AddKeyframe(keyframe);
            }
        }
        m_Data.WriteText("pictures/readme.txt", "");
    }
    void TearDown() override
    {
        m_Counters.clear();
        m_Device.reset();
        LogicWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
    }

    // The services, the node entered, then the device activated as the bar
    // would.
    // The node entered is n030, a node of its own, unless told n021, a
    // sub-node view.
    PictureDeviceHandler& Start(uint32_t pages, const std::string& fixedNode = "",
                                const std::string& pictureDirectory = "/gamedata/pictures/", uint16_t node = 30)
    {
        const std::pair<std::string, std::string> logic[] = {
            {"AiUserControls/user_controls", ""},
            {"AiPopupContextualHandler/popups", PopupInit()},
            {"AiJournal/journal", "m_journalWorld(u32, 6)\nm_journalZone(u32, 6)\nm_journalNode(u32, 111)\n"
                                  "m_nbrPicturePages(u32, " + std::to_string(pages) +
                                      ")\nm_compression(u32, 50)\nm_pictureDirectory(string, " + pictureDirectory +
                                      ")\n"}};
        const std::string folder = NodeFolder(6, 1, node);
        std::string list;
        for (const auto& [path, init] : logic) {
            m_Data.WriteText(folder + "ai/" + path + ".ai", init);
            list += "ai/" + path + ".ai\n";
        }
        m_Data.WriteText(folder + "binarizer_loader.log", list);
        ChangeTo(6, 1, node);
        m_Data.WriteText("init/picture_device.ai", DeviceInit(fixedNode));
        oxa::Loader::ReleaseCachedFiles();
        m_Device = std::make_unique<PictureDeviceHandler>();
        ai::InitStruct init("/gamedata/init/picture_device.ai");
        m_Device->OnLoadInitStruct(init);
        m_Device->OnActivate();
        Connect(m_Device->m_signalDeviceOpen, m_Opened);
        Connect(m_Device->m_signalDeviceCancel, m_Cancelled);
        Connect(m_Device->m_signalPictureTaken, m_Taken);
        return *m_Device;
    }
    template <class Signal>
    void Connect(Signal& signal, int& count)
    {
        m_Counters.push_back(std::make_unique<Counter>(count));
        signal.Connect(m_Counters.back()->m_slot);
    }
    // The camera button, then the lens's fade to its end.
    void Open()
    {
        m_Device->OnCameraButtonPressed(nullptr);
        ai::AfxLensGetSignalEndOfFade().Emit();
    }
    void StopDigits()
    {
        for (tavik::Video* video : m_Videos)
            video->Playing(false);
    }
    static void Press(tavik::MouseEvent::BUTTON button)
    {
        tavik::MouseEvent event;
        event.m_Button = button;
        event.m_State = tavik::MouseEvent::STATE_PRESSED;
        ai::InputGetSignalMouse(ai::INPUT_CATEGORY_GAME).Emit(event);
    }
    // A picture taken and the frame grabbed.
    void TakePicture(orvo::Texture* texture)
    {
        StopDigits();
        Press(tavik::MouseEvent::BUTTON_LEFT);
        ai::AfxGrabGetSignalGrab().Emit(texture);
    }
    // Where each digit video plays from and to, while it plays.
    std::vector<std::pair<uint32_t, uint32_t>> Rolls() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> rolls;
        for (const tavik::Video* video : m_Videos)
            rolls.emplace_back(video->Playing() ? std::make_pair(video->StartFrame(), video->StopFrame())
                                                : std::make_pair(0u, 0u));
        return rolls;
    }

    struct Counter {
        explicit Counter(int& count) : m_count(count) {}
        void Add() { ++m_count; }
        int& m_count;
        PictureDeviceHandler::DeviceSignal::Descriptor::FunctionMember<Counter> m_slot{this, &Counter::Add};
    };

    tavik_test::ScriptedSource m_Source;
    tavik::Popup* m_Popup = nullptr;
    tavik::Canvas* m_Counter = nullptr;
    tavik::Video* m_Videos[3] = {};
    std::unique_ptr<PictureDeviceHandler> m_Device;
    std::vector<std::unique_ptr<Counter>> m_Counters;
    int m_Opened = 0;
    int m_Cancelled = 0;
    int m_Taken = 0;
};

TEST_F(PictureDeviceTest, OpensThroughTheLensAndLeavesWithTheRightButton)
{
    PictureDeviceHandler& device = Start(10);
    AiUserControls& controls = AiUserControls::GetInstance();
    EXPECT_EQ(PictureDeviceHandler::DEVICE_HIDDEN, device.GetDeviceState());
    EXPECT_FALSE(m_Counter->IsVisible());
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);

    device.OnCameraButtonPressed(nullptr);
    EXPECT_EQ(1, m_Opened);
    EXPECT_EQ(PictureDeviceHandler::DEVICE_OPENING, device.GetDeviceState());
    EXPECT_TRUE(m_Counter->IsVisible());
    EXPECT_EQ(AiUserControls::GAME_MODE_PICTURE_DEVICE, controls.GetMode());
    EXPECT_FALSE(controls.IsHandShown());
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, device.GetReturnMode());
    // Page 0 on a fresh counter: every digit rolls on to its 0.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>(3, {KeyFrame(9), KeyFrame(10)})), Rolls());

    // Not fully shown yet: the right button is ignored.
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    EXPECT_EQ(0, m_Cancelled);
    ai::AfxLensGetSignalEndOfFade().Emit();
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device.GetDeviceState());
    // A second press of the button does nothing while the device is out.
    device.OnCameraButtonPressed(nullptr);
    EXPECT_EQ(1, m_Opened);

    // Leaving gives the mode back, whose change closes the device.
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    EXPECT_EQ(1, m_Cancelled);
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_EQ(PictureDeviceHandler::DEVICE_CLOSING, device.GetDeviceState());
    EXPECT_TRUE(controls.IsHandShown());
    ai::AfxLensGetSignalEndOfFade().Emit();
    EXPECT_EQ(PictureDeviceHandler::DEVICE_HIDDEN, device.GetDeviceState());
    EXPECT_FALSE(m_Counter->IsVisible());
}

TEST_F(PictureDeviceTest, AListedNodeKeepsTheCameraFixed)
{
    PictureDeviceHandler& device = Start(10, "w6_z01_n030");
    ASSERT_NE(device.Begin(), device.End());
    EXPECT_STREQ("w6_z01_n030", device.Begin()->m_node.c_str());
    Open();
    EXPECT_EQ(AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC, AiUserControls::GetInstance().GetMode());
}

TEST_F(PictureDeviceTest, ASubnodeViewKeepsTheCameraFixed)
{
    Start(10, "", "/gamedata/pictures/", 21);
    Open();
    EXPECT_EQ(AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC, AiUserControls::GetInstance().GetMode());
}

TEST_F(PictureDeviceTest, TheMenuKeyAndTheModeSignalCloseTheDeviceWhileClicksAreEnabled)
{
    PictureDeviceHandler& device = Start(10);
    AiUserControls& controls = AiUserControls::GetInstance();
    controls.SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    Open();
    tavik::KeyEvent key;
    key.m_Key = 71;
    ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(key);
    EXPECT_EQ(0, m_Cancelled);
    key.m_Key = 72;
    ai::InputGetSignalKey(ai::INPUT_CATEGORY_ALWAYS).Emit(key);
    EXPECT_EQ(1, m_Cancelled);
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_EQ(PictureDeviceHandler::DEVICE_CLOSING, device.GetDeviceState());
    ai::AfxLensGetSignalEndOfFade().Emit();

    // Node logic switching the mode: closes, unless clicks are disabled.
    Open();
    device.EnableClick(false);
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device.GetDeviceState());
    // Clicks disabled: neither button acts.
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    StopDigits();
    Press(tavik::MouseEvent::BUTTON_LEFT);
    EXPECT_EQ(1, m_Cancelled);
    EXPECT_EQ(0, m_Taken);
    device.EnableClick(true);
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    controls.SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    EXPECT_EQ(PictureDeviceHandler::DEVICE_CLOSING, device.GetDeviceState());
}

TEST_F(PictureDeviceTest, PicturesGoToTheJournalAndTheCounterRollsItsDigits)
{
    PictureDeviceHandler& device = Start(200);
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    // 99 pages taken before the device opens.
    for (int32_t page = 0; page < 99; ++page)
        ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(page, picture.Get()));
    Open();
    EXPECT_EQ(99, device.GetNextFreePage());

    // A roll still turning keeps the shutter shut.
    Press(tavik::MouseEvent::BUTTON_LEFT);
    EXPECT_EQ(0, m_Taken);

    TakePicture(picture.Get());
    EXPECT_EQ(1, m_Taken);
    EXPECT_TRUE(journal.IsPictureStored(99));
    EXPECT_EQ(100, device.GetNextFreePage());
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{
                  {KeyFrame(0), KeyFrame(1)}, {KeyFrame(9), KeyFrame(10)}, {KeyFrame(9), KeyFrame(10)}}),
              Rolls());
    EXPECT_EQ(1u, device.GetPicturesTaken());

    TakePicture(picture.Get());
    EXPECT_EQ(101, device.GetNextFreePage());
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {0, 0}, {KeyFrame(0), KeyFrame(1)}}), Rolls());
    EXPECT_EQ(2u, device.GetPicturesTaken());
    // The grab is taken once per picture.
    ai::AfxGrabGetSignalGrab().Emit(picture.Get());
    EXPECT_FALSE(journal.IsPictureStored(101));
}

TEST_F(PictureDeviceTest, AFullJournalClosesTheDevice)
{
    PictureDeviceHandler& device = Start(1);
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    Open();
    TakePicture(picture.Get());
    EXPECT_EQ(-1, device.GetNextFreePage());
    EXPECT_EQ(PictureDeviceHandler::DEVICE_CLOSING, device.GetDeviceState());
    ai::AfxLensGetSignalEndOfFade().Emit();

    EXPECT_EQ(PictureDeviceHandler::DEVICE_HIDDEN, device.GetDeviceState());
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, AiUserControls::GetInstance().GetMode());

    // Pressed again on a full journal: the device stays shut and the
    // cursor stays the player's.
    m_Device->OnCameraButtonPressed(nullptr);
    EXPECT_EQ(PictureDeviceHandler::DEVICE_HIDDEN, device.GetDeviceState());
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, AiUserControls::GetInstance().GetMode());
    EXPECT_FALSE(m_Counter->IsVisible());
}

TEST_F(PictureDeviceTest, ARefusedPictureShowsTheErrorAndHoldsTheDeviceUntilItCloses)
{
    // A directory that cannot be written.
    PictureDeviceHandler& device = Start(10, "", "/nowhere/at/all/");
    AiUserControls& controls = AiUserControls::GetInstance();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    Open();
    TakePicture(picture.Get());
    EXPECT_TRUE(ai::AiPopupContextualHandler::GetInstance().IsErrorShown());
    EXPECT_FALSE(device.IsClickEnabled());
    EXPECT_FALSE(ai::AiJournal::GetInstance().IsPictureStored(0));
    EXPECT_EQ(0u, device.GetPicturesTaken());
    // The dialog's fixed mode leaves the device open.
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN_FIXED, controls.GetMode());
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device.GetDeviceState());

    m_Popup->SignalButtonPressed.Emit(m_Popup, 1);
    EXPECT_TRUE(device.IsClickEnabled());
    EXPECT_FALSE(controls.IsHandShown());
    EXPECT_EQ(AiUserControls::GAME_MODE_PICTURE_DEVICE, controls.GetMode());
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device.GetDeviceState());
    // Nothing grabbed is refused the same way.
    TakePicture(nullptr);
    EXPECT_TRUE(ai::AiPopupContextualHandler::GetInstance().IsErrorShown());
}

} // namespace
} // namespace ai_logic_test
