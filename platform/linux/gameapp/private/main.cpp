// The game program: detects the machine, then runs the game application
// until the player quits or the engine exits.

#if !OXA_SHARED_LIBRARIES
#include <ozm_ai_all/Init.h>
#include <ozm_ai_global/Init.h>
#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w6/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_aisdk/Init.h>
#endif
#include <ozm_tavik/Application.h>
#include <ozm_tavik/DataConfiguration.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include "FrameCapture.h"
#include "FrameClock.h"
#include "HeapKeeper.h"

#include <orvo_app/SystemDetection.h>

#include <tavik_input/WindowInputPlatform.h>
#include <tavik_video/FfmpegVideoSource.h>

#include <base/Exception.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

// The arguments as one command line, words with blanks in double quotes so
// that the engine's command line reads them back as one argument each.
std::string JoinArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string word;
        bool blank = false;
        for (const char* c = argv[i]; *c; ++c) {
            if (*c == '"')
                continue; // a quote cannot be passed through
            blank = blank || *c == ' ' || *c == '\t';
            word += *c;
        }
        if (!line.empty())
            line += ' ';
        // An empty argument is a value too ("-platform.data_dir ''").
        line += blank || word.empty() ? "\"" + word + "\"" : word;
    }
    return line;
}

// The logic linked into the program, registered with the engine, which runs
// the SDK's entry before any logic library's. The shared build links none:
// the engine loads the SDK and the logic libraries' plug-ins from the
// program's folder instead.
void RegisterLinkedLogic()
{
#if !OXA_SHARED_LIBRARIES
    tavik::Engine::RegisterLogicSdk(&ai::Init);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_tavik", &ai::InitAi_tavik);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_global", &ai::InitAi_global);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w6", &ai::InitAi_w6);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w1", &ai::InitAi_w1);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w2", &ai::InitAi_w2);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w3", &ai::InitAi_w3);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w4", &ai::InitAi_w4);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_w5", &ai::InitAi_w5);
    tavik::Engine::RegisterLogicLibrary("ozm_ai_all", &ai::InitAi_all);
#endif
}

int Run(int argc, char** argv)
{
    // Where the engine reads it back: the player's data folder, never the
    // program's own.
    orvo_app::DetectSystemConfiguration(tavik::DataConfiguration::DetectedConfigurationFile().c_str());
    tavik::InputPlatform::Install(std::make_unique<tavik::WindowInputPlatform>());
    // Videos may still close while the engine's singletons go at exit.
    static tavik::FfmpegVideoSource videoSource;
    tavik::VideoSource::Install(&videoSource);
    RegisterLinkedLogic();
    bool started = false;
    {
        const HeapKeeper heap;
        const FrameCapture capture;
        const FrameClock clock;
        {
            tavik::Application application(JoinArguments(argc, argv).c_str());
            application.SetRunning(true);
            started = application.NativeOnRun();
        }
        if (capture.GetWrittenCount() > 0)
            std::printf("gameapp: %u frame captures written into %s\n", capture.GetWrittenCount(),
                        capture.GetFolder().c_str());
    }
    tavik::OrvoModuleBase::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    if (!started) {
        // The reports above may not end their last line.
        std::fprintf(stderr, "\ngameapp: the game could not start (the reason is reported above)\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const oxa::Exception& error) {
        std::fprintf(stderr, "gameapp: %s\n", error.GetReason());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gameapp: %s\n", error.what());
    }
    return 1;
}
