// demo_builder: turns the demo world's sources into the game data the
// program mounts.
//   demo_builder <sources folder> <data folder>
// The data is made beside its place and moved there whole; on any fault the
// old data stays as it was and the fault is told with its file and line.

#include "OutputFiles.h"
#include "WorldBuilder.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_aisdk/Init.h>
#include <ozm_tavik/ResourceLoader.h>

#include <orvo_loader/Module.h>
#include <nevra_loader/Module.h>

#include <loaders/GfxTools.h>

#include <base/Exception.h>

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_builder <sources folder> <data folder>\n");
        return 2;
    }
    try {
        gfx_tools::Init();
        // The command language of the node logic, for the check of the
        // command scripts: the SDK's commands and the global logic's.
        ai::Init();
        ai::InitAi_tavik();
        ai::InitAi_global();
        orvo_loader::Init();
        nevra_loader::Init();
        const std::filesystem::path sources = std::filesystem::absolute(argv[1]);
        const std::filesystem::path target = std::filesystem::absolute(argv[2]);
        demo::StagedFolder staged(target);
        demo::WorldBuilder builder(sources, staged.Path());
        builder.Build();
        staged.Commit();
        std::printf("demo_builder: the demo data (%zu nodes) written into %s\n", builder.NodeCount(), target.c_str());
        gfx_tools::Shutdown();
        return 0;
    } catch (const oxa::Exception& error) {
        std::fprintf(stderr, "demo_builder: %s\n", error.GetReason());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo_builder: %s\n", error.what());
    }
    return 1;
}
