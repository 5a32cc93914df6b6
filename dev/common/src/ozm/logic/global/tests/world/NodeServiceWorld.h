#pragma once

// The logic world with the global library's classes registered, videos over
// the framework's scripted decoder (10 frames, 25 a second) and every
// context change the logic requests written down.

#include "world/Listener.h"
#include "world/LogicWorld.h"

#include "ScriptedVideoSource.h"

#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sound.h>

#include <memory>

#include <string>
#include <vector>

namespace ai_logic_test {

class NodeServiceWorld : public LogicWorld {
protected:
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        LogicWorld::SetUp();
        ai::RegisterCommandsVideo();
        ai::InitAi_global();
        ai::ContextGetSignalRequestChange().Connect(m_Requests);
    }
    void TearDown() override
    {
        m_Requests.Disconnect();
        ai::VideoSkipManager::DestroyInstance();
        LogicWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
        // The sound resources went with the world; their sounds go after.
        m_Sounds.clear();
    }

    // A sound "global.<name>".
    // Sounds play only with sound loading on, which loading a node sets
    // back from the preferences.
    static void SoundLoading()
    {
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
    }
    tavik::SoundResource* GlobalSound(const char* name)
    {
        // The recording engine plays an event only when it has a handle for it.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 2.5f;
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        auto* sound = new tavik::SoundResource(name, m_Sounds.back().get());
        Manager()->GetGlobalContext()->AddResource(sound);
        return sound;
    }

    // "w/z/n" for a change that records the last node, "w/z/n keep" for one
    // that does not; the changes stay refused, so the node stays as it is.
    std::vector<std::string> TakeRequests()
    {
        std::vector<std::string> taken;
        taken.swap(m_Requested);
        return taken;
    }

    // A click offered to the geometry's listeners as the collision manager
    // offers it; whether one of them took it.
    static bool ClickOn(const char* geometry, bool* stop = nullptr)
    {
        ai::ResPtr handle(geometry);
        bool handled = false;
        bool stopped = false;
        auto* resource = handle.Cast<tavik::GeometryResource>();
        resource->GetSignalClick().EmitUntilStopped(resource, handled, stopped);
        if (stop)
            *stop = stopped;
        return handled;
    }

    // A video "global.<name>", ready to play.
    tavik::Video* GlobalVideo(const char* name)
    {
        auto* video = new tavik::Video();
        video->FileName((std::string("clips/") + name + ".bik").c_str());
        Add(video, name);
        video->Initialize();
        video->FrameRate(25.0f);
        return video;
    }
    // Frames of 40 ms until the video shows no more or `limit` passed.
    void PlayOut(const tavik::Video& video, int limit = 40)
    {
        for (int i = 0; i < limit && video.Playing(); ++i)
            Frame(40);
    }

    // A global variable "global.<name>" of the value.
    template <class T>
    tavik::VariableResource* GlobalVariable(const char* name, const T& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->InitValue(ozm_base::Any(value));
        return Add(variable, name);
    }

    tavik_test::ScriptedSource m_Source;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::vector<std::string> m_Requested;
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> m_Requests{
        [this](uint32_t world, uint32_t zone, uint32_t node, bool& allowed, bool update) {
            m_Requested.push_back(std::to_string(world) + "/" + std::to_string(zone) + "/" + std::to_string(node) +
                                  (update ? "" : " keep"));
            allowed = false;
        }};
};

} // namespace ai_logic_test
