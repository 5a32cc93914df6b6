#pragma once

// The logic test world with what the picture device reaches: the error
// popup's widgets, the lens's geometries, the picture effect's
// interpolators, the counter and its three digit videos (over the scripted
// video source, eleven key frames each), and the hand's cursor.

#include "world/LogicWorld.h"

#include "ScriptedVideoSource.h"

#include <ozm_ai_tavik/AiPopupContextualHandler.h>

#include <ozm_aisdk/Input.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {

inline const char* const kDigitVideos[3] = {"ll", "lc", "lr"};

// Key frame k of every digit video stands at frame 1 + 10 k.
inline uint32_t KeyFrame(uint32_t k) { return 1 + 10 * k; }

// How an init file gives the lens's models: the test world's, none of them
// ("NULL"), or the world's with the lens model's name misspelt.
enum class LensModels { World, None, Misspelt };

// The device's entries of an init file: the lens's models, interpolators,
// counter and digit videos, and the forced-fixed node given.
inline std::string DeviceInit(const std::string& fixedNode = "", LensModels lensModels = LensModels::World)
{
    const char* lens = lensModels == LensModels::None ? "NULL" : lensModels == LensModels::Misspelt ? "global.lends"
                                                                                                     : "global.lens";
    const bool others = lensModels != LensModels::None;
    std::string text = std::string("m_lensGeometry(string, ") + lens + ")\nm_lensHighlightGeometry(string, " +
                       (others ? "global.highlight" : "NULL") + ")\nm_snapshotGeometry(string, " +
                       (others ? "global.snapshot" : "NULL") + ")\n";
    text += "m_snapshotMaterial(string, NULL)\n"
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
    // Every entry is read where it stands: the list's size is there even
    // when it is empty.
    if (fixedNode.empty())
        text += "m_forceFixedNode.size(u32, 0)\n";
    else
        text += "m_forceFixedNode.size(u32, 1)\nm_forceFixedNode.item[0].m_node(string, " + fixedNode + ")\n";
    return text;
}

// The popup handler's init file over the world's error dialog.
inline std::string PopupInit()
{
    std::string text = "m_errorDialog(string, global.io_error)\nm_errorDialogTestWidget(string, global.io_text)\n";
    // The save game's texts and the picture's, "save <i>" and "picture <i>".
    for (int i = 0; i < 11; ++i)
        text += "m_errorMessages[" + std::to_string(i) + "](string, global.save_message" + std::to_string(i) + ")\n";
    text += "m_errorBackgroundCanvas(string, global.io_canvas)\n";
    for (const char* member :
         {"m_errorBackgroundTextureName", "m_mouseOverSound", "m_mouseSelectReset", "m_mouseSelectCancel",
          "m_mouseSelectDelete", "m_mouseSelect"})
        text += std::string(member) + "(string, NULL)\n";
    for (int i = 0; i < 11; ++i)
        text += "m_pictureErrorMessages[" + std::to_string(i) + "](string, global.picture_message" +
                std::to_string(i) + ")\n";
    return text;
}

class PictureDeviceWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        // Digit videos long enough for all eleven key frames.
        m_Source.m_Frames = 120;
        tavik::VideoSource::Install(&m_Source);
        LogicWorld::SetUp();
        ai::Ai::RegisterCreator("AiPopupContextualHandler", &ai::AiPopupContextualHandler::Create);
        m_Popup = Add(new tavik::Popup(), "io_error");
        m_IoText = Add(new tavik::TextWidget(), "io_text");
        Add(new tavik::Canvas(), "io_canvas");
        for (const char* geometry : {"lens", "highlight", "snapshot"})
            Square(geometry);
        for (const char* interpolator : {"i_snapshot", "i_fade", "i_intensity"})
            Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), interpolator);
        m_Counter = Add(new tavik::Canvas(), "counter");
        for (const char* subject : {"save", "picture"})
            for (int i = 0; i < 11; ++i) {
                auto* message = Add(new tavik::Text(), (std::string(subject) + "_message" + std::to_string(i)).c_str());
                const std::string shown = std::string(subject) + " " + std::to_string(i);
                message->SetText(tavik::WideString(shown.begin(), shown.end()));
            }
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
        LogicWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
    }

    // The error dialog's text.
    std::string ShownText() const
    {
        tavik::WideString text;
        m_IoText->GetText(text);
        return std::string(text.begin(), text.end());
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
    // Where each digit video plays from and to, while it plays.
    std::vector<std::pair<uint32_t, uint32_t>> Rolls() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> rolls;
        for (const tavik::Video* video : m_Videos)
            rolls.emplace_back(video->Playing() ? std::make_pair(video->StartFrame(), video->StopFrame())
                                                : std::make_pair(0u, 0u));
        return rolls;
    }

    tavik_test::ScriptedSource m_Source;
    tavik::Popup* m_Popup = nullptr;
    tavik::TextWidget* m_IoText = nullptr;
    tavik::Canvas* m_Counter = nullptr;
    tavik::Video* m_Videos[3] = {};
};

} // namespace ai_logic_test
