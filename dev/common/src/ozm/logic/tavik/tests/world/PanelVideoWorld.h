#pragma once

// The logic world with a panel "global.p" whose states "slide" and "other"
// are videos of ten frames (the counted decoder), and the game variables
// and key frames the tests add.

#include "world/BuiltPanel.h"
#include "world/CountedVideoSource.h"
#include "world/LogicWorld.h"

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <string>

namespace ai_logic_test {

class PanelVideoWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        m_Panel = Add(new BuiltPanel(), "p");
        m_Panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        m_Slide = AddVideo("slide");
        m_Other = AddVideo("other");
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        tavik::VideoManager::DestroySingletonInstance();
    }

    tavik::Video* AddVideo(const char* name)
    {
        auto* video = new tavik::Video();
        video->SetName(name);
        m_Panel->GetStatesContainer()->AddResource(video);
        video->Panel(m_Panel); // as loading the panel does
        video->Initialize();
        return video;
    }
    // A key frame "<video>.<name>" of the video at the frame.
    static void Keyframe(tavik::Video& video, const char* name, uint32_t frame)
    {
        auto* keyframe = new tavik::VariableResource();
        keyframe->SetName(name);
        keyframe->InitValue(ozm_base::Any(frame));
        video.AddResource(keyframe);
        video.AddKeyframe(keyframe);
    }
    // A variable "global.state.game.<name>" holding the value.
    template <class T>
    static void GameVariable(const char* name, const T& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(ozm_base::Any(value));
        tavik::Resource::GetResource("global.state.game")->AddResource(variable);
    }
    // Frames of 40 ms until the video stops or a second has passed.
    void PlayOut(const tavik::Video& video)
    {
        for (int i = 0; i < 25 && video.Playing(); ++i)
            Frame(40);
    }

    ai_test::InstalledVideoSource m_Source;
    BuiltPanel* m_Panel = nullptr;
    tavik::Video* m_Slide = nullptr;
    tavik::Video* m_Other = nullptr;
    ai::ResPtr m_SlideHandle{"global.p.states.slide"};
    ai::ResPtr m_OtherHandle{"global.p.states.other"};
};

} // namespace ai_logic_test
