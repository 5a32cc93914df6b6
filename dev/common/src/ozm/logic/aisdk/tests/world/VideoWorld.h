#pragma once

// The block world with videos over the framework's scripted decoder: each
// opens with the source's number of frames (10 unless a test says
// otherwise), key frames of the file at 1, 5 and 9, and plays at 25 frames a
// second (40 ms a frame).

#include "BlockWorld.h"
#include "CommandCalls.h"

#include "ScriptedVideoSource.h"
#include "VideoSignalRecorder.h"

#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {

class VideoWorld : public BlockWorld {
protected:
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        BlockWorld::SetUp();
        ai::RegisterCommandsVideo();
        m_Global = Manager()->GetGlobalContext();
    }
    void TearDown() override
    {
        ai::VideoSkipManager::DestroyInstance();
        BlockWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
    }

    // A video "global.<name>", initialised unless told otherwise.
    tavik::Video* MakeVideo(const char* name, bool initialise = true)
    {
        auto* video = new tavik::Video();
        video->SetName(name);
        video->FileName((std::string("clips/") + name + ".bik").c_str());
        m_Global->AddResource(video);
        if (initialise) {
            video->Initialize();
            video->FrameRate(25.0f);
        }
        return video;
    }
    // A material "global.<name>" showing the videos, with a variable child
    // that is no video.
    tavik::MaterialResource* MakeMaterial(const char* name, const std::vector<tavik::Resource*>& videos)
    {
        auto* material = new tavik::BlenderResource();
        material->SetName(name);
        m_Global->AddResource(material);
        material->SetSources(videos, {});
        material->AddResource(Variable("note", 7u));
        return material;
    }
    // A variable holding the value, to be placed by the caller.
    template <class T>
    static tavik::VariableResource* Variable(const char* name, const T& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(ozm_base::Any(value));
        return variable;
    }
    // A keyframe variable "global.<video>.<name>" of the video at the frame.
    tavik::VariableResource* Keyframe(tavik::Video& video, const char* name, uint32_t frame)
    {
        tavik::VariableResource* keyframe = Variable(name, frame);
        video.AddResource(keyframe);
        video.AddKeyframe(keyframe);
        return keyframe;
    }
    // Frames of 40 ms until the video shows no more or `limit` passed.
    void PlayOut(const tavik::Video& video, int limit = 40)
    {
        for (int i = 0; i < limit && video.Playing(); ++i)
            Frame(40);
    }

    tavik_test::ScriptedSource m_Source;
    tavik::Context* m_Global = nullptr;
};

} // namespace ai_test
