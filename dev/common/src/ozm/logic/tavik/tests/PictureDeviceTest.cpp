#include "world/PictureDeviceWorld.h"

#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiPopupContextualHandler.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Video.h>

#include <ozm_base/Any.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/Loader.h>
#include <base/RefPtr.h>

#include <test_support/DebuggerCapture.h>

#include <memory>
#include <string>
#include <utility>

namespace ai_logic_test {
namespace {

using ai::AiUserControls;
using ai::PictureDeviceHandler;

class PictureDeviceTest : public PictureDeviceWorld {
protected:
    void SetUp() override
    {
        PictureDeviceWorld::SetUp();
        ai::Ai::RegisterCreator("AiUserControls", &AiUserControls::Create);
        ai::Ai::RegisterCreator("AiJournal", &ai::AiJournal::Create);
    }
    void TearDown() override
    {
        m_Counters.clear();
        m_Device.reset();
        PictureDeviceWorld::TearDown();
    }

    // The services, the node entered, then the device activated as the bar
    // would.
    // The node entered is n030, a node of its own, unless told n021, a
    // sub-node view.
    PictureDeviceHandler& Start(uint32_t pages, const std::string& fixedNode = "",
                                const std::string& pictureDirectory = "/gamedata/pictures/", uint16_t node = 30,
                                LensModels lensModels = LensModels::World)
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
        m_Data.WriteText("init/picture_device.ai", DeviceInit(fixedNode, lensModels));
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
    // A picture taken and the frame grabbed.
    void TakePicture(orvo::Texture* texture)
    {
        StopDigits();
        Press(tavik::MouseEvent::BUTTON_LEFT);
        ai::AfxGrabGetSignalGrab().Emit(texture);
    }

    struct Counter {
        explicit Counter(int& count) : m_count(count) {}
        void Add() { ++m_count; }
        int& m_count;
        PictureDeviceHandler::DeviceSignal::Descriptor::FunctionMember<Counter> m_slot{this, &Counter::Add};
    };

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

// The lens effect runs without its models, showing the view as it is: an
// init file that names none ("NULL") starts the device, and a picture's
// flash plays out without a snapshot to scroll.
TEST_F(PictureDeviceTest, WithoutLensModelsTheDeviceStartsAndTakesPictures)
{
    PictureDeviceHandler* device = nullptr;
    oxa::test::DebuggerCapture reports;
    ASSERT_NO_THROW(device = &Start(10, "", "/gamedata/pictures/", 30, LensModels::None));
    // Leaving the models out is no mistake.
    EXPECT_EQ(0u, reports.MessageCount()) << reports.Text();
    oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
    Open();
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device->GetDeviceState());
    TakePicture(picture.Get());
    EXPECT_TRUE(ai::AiJournal::GetInstance().IsPictureStored(0));
    ai::ResPtr snapshot("global.i_snapshot");
    ozm_base::Any value(0.5f);
    EXPECT_NO_THROW(ai::InterpolatorGetSignalValueChanged(snapshot).Emit(snapshot.GetPtr(), value));
    EXPECT_NO_THROW(ai::InterpolatorGetSignalFinished(snapshot).Emit(snapshot.GetPtr()));
}

// A misspelt model is a mistake in the data: told once, by entry and name,
// then the lens goes without it and the device still opens.
TEST_F(PictureDeviceTest, AMisspeltLensModelIsReportedOnceAndLeftOut)
{
    oxa::test::DebuggerCapture reports;
    PictureDeviceHandler* device = nullptr;
    ASSERT_NO_THROW(device = &Start(10, "", "/gamedata/pictures/", 30, LensModels::Misspelt));
    EXPECT_EQ(1u, reports.MessageCount()) << reports.Text();
    EXPECT_TRUE(reports.Contains("m_lensGeometry") && reports.Contains("global.lends")) << reports.Text();
    Open();
    EXPECT_EQ(PictureDeviceHandler::DEVICE_SHOWN, device->GetDeviceState());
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
    // The box speaks of the picture, not of a save.
    EXPECT_EQ("picture " + std::to_string(ai::AiJournal::GetInstance().SetPicture(0, picture.Get())), ShownText());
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
