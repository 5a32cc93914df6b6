// The demo builder's walk over a world's folder of sources: the input is a
// set of source files, written into a world folder of the run's own, and the
// builder makes the world's data from it as its program does. A wrong world
// is refused with the file and line (SourceError); anything else escaping
// the builder, or a crash, is a bug.
//
// Input: records of one file each: byte 0 picks the file's place among
// kPlaces, bytes 1-2 give its length (little-endian, cut to what there is),
// then its text. The panels' and fonts' recipes, which encode videos and
// letters, and the sounds' are left to the recipe fuzzer: their readers are
// the same, and their writers are the libraries' own.

#include "SourceError.h"
#include "WorldBuilder.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_aisdk/Init.h>

#include <orvo_loader/Module.h>
#include <nevra_loader/Module.h>

#include <loaders/GfxTools.h>

#include <test_support/TempFolder.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Where a record's file goes, relative to the world's folder.
constexpr const char* kPlaces[] = {
    "data.dsc",
    "common/menus.dsc",
    "common/variables.dsc",
    "common/widgets/slider.dsc",
    "common/curves/fade.dsc",
    "common/ai/AiMenuManager/menu_manager.ai",
    "common/command_block/start.cmd",
    "common/zip.dsc",
    "common/pictures.dsc",
    "shared/widgets.dsc",
    "nodes/w1_z01_n010/node.dsc",
    "nodes/w1_z01_n010/orientations.dsc",
    "nodes/w1_z01_n010/panorama.dsc",
    "nodes/w1_z01_n010/depth.dsc",
    "nodes/w1_z01_n010/hotspots.dsc",
    "nodes/w1_z01_n010/blocks.dsc",
    "nodes/w1_z01_n010/command_block/walk_on.cmd",
    "nodes/w1_z01_n010/ai/AiGeometricEvent/door.ai",
    "nodes/w1_z01_n010/ai/AiGenericContextEnter/enter.ai",
    "nodes/w1_z01_n010/rails/lever.dsc",
    "nodes/w1_z01_n010/rails/lever.spl",
    "nodes/w1_z01_n010/water.dsc",
    "nodes/w1_z01_n010/lights.dsc",
    "nodes/w1_z01_n020/node.dsc",
    "nodes/w1_z01_n020/panorama.dsc",
    "nodes/w1_z01_n020/hotspots.dsc",
    "nodes/not_a_node/node.dsc",
    "nodes/w1_z01_n010/unknown.txt",
};

// Empties the run's sources and data folders for the next input.
void Clear(const oxa::test::TempFolder& folder)
{
    for (const char* part : {"sources", "data"}) {
        fs::remove_all(folder.Native(part));
        fs::create_directories(folder.Native(part));
    }
}

void WriteSources(const fs::path& sources, const uint8_t* data, size_t size)
{
    for (size_t at = 0; at + 3 <= size;) {
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        const fs::path file = sources / kPlaces[data[at] % std::size(kPlaces)];
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(data + at + 3), static_cast<std::streamsize>(length));
        at += 3 + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        // As the builder's program starts: the command language the command
        // scripts are checked against, and the loaders of its writers.
        gfx_tools::Init();
        ai::Init();
        ai::InitAi_tavik();
        ai::InitAi_global();
        orvo_loader::Init();
        nevra_loader::Init();
        return true;
    }();
    (void)started;
    // The run's folder under the temporary folder, removed at its end.
    static const oxa::test::TempFolder folder("demo-world-fuzz");
    if (size > (1u << 16))
        return 0;
    Clear(folder);
    WriteSources(folder.Native("sources"), data, size);
    try {
        demo::WorldBuilder(folder.Native("sources"), folder.Native("data")).Build();
    } catch (const demo::SourceError&) {
        // A wrong world, told with its file and line.
    }
    return 0;
}
