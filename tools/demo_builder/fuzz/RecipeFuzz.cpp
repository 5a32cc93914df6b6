// The demo builder's readers of a world's sources over arbitrary text: the
// recipe statements themselves, the checks of the description, init and
// command-script files it copies, and every recipe reader (the panorama and
// its depth, hotspots, water, panels, pictures and their lettering, widgets,
// models, particles, lights, thumbnails, sounds and sequences, actors, node
// names). A user writes these files for a world of their own: a wrong one
// is refused with the file and line (SourceError); anything else escaping a
// reader, or a crash, is a bug.
//
// Input: the first byte picks the reader, the rest is the file's text.

#include "Actors.h"
#include "Hotspots.h"
#include "Lettering.h"
#include "Lights.h"
#include "Models.h"
#include "NodeName.h"
#include "Panels.h"
#include "Panorama.h"
#include "Particles.h"
#include "Pictures.h"
#include "RecipeFile.h"
#include "Sounds.h"
#include "SourceError.h"
#include "Thumbnails.h"
#include "Water.h"
#include "Widgets.h"

#include <ozm_ai_global/Init.h>
#include <ozm_ai_tavik/Init.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "fuzz.dsc";
constexpr unsigned kFaceSize = 256;

// The pictures a node's particles and lights may name: those of the seeds,
// so that a name of no picture is refused too.
bool IsTexture(const std::string& name)
{
    return name == "drop" || name == "glow" || name == "spark" || name == "ring" || name == "lamp";
}

void Read(uint8_t reader, const std::string& text)
{
    using namespace demo;
    switch (reader) {
    case 0:
        CheckDescriptionText(kFile, text);
        return;
    case 1:
        CheckInitFile("fuzz.ai", text);
        return;
    case 2:
        CheckCommandScript("fuzz.cmd", text, [](const std::string& command) {
            return ai::CommandManager::Find(command.c_str()) != nullptr;
        });
        return;
    case 3:
        CheckCommandScript("fuzz.cmd", text);
        return;
    case 4:
        NodeIdentifier(kFile, 1, text);
        return;
    default:
        break;
    }
    const std::vector<Statement> statements = ParseRecipe(kFile, text);
    switch (reader) {
    case 5:
        Panorama{statements};
        break;
    case 6:
        ReadHotspots(statements, kFaceSize);
        break;
    case 7:
        ReadWater(statements, kFaceSize);
        break;
    case 8:
        ReadPanels(statements);
        break;
    case 9:
        ReadPictures(statements);
        break;
    case 10:
        Lettering{statements};
        break;
    case 11:
        ReadWidgets(statements);
        break;
    case 12:
        ReadModels(statements);
        break;
    case 13:
        ReadParticles(statements, IsTexture);
        break;
    case 14:
        ReadLights(statements, IsTexture);
        break;
    case 15:
        ReadThumbnails(statements);
        break;
    case 16: {
        const std::vector<SoundRecipe> sounds = ReadSounds(statements);
        ReadSequences(statements, sounds);
        break;
    }
    case 17:
        ReadActor(kFile, statements);
        break;
    default:
        break; // the statements alone
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        // The command language the command scripts are checked against,
        // as the builder knows it.
        ai::Init();
        ai::InitAi_tavik();
        ai::InitAi_global();
        return true;
    }();
    (void)started;
    if (size < 1 || size > (1u << 16))
        return 0;
    try {
        Read(data[0] % 19, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    } catch (const demo::SourceError&) {
        // A wrong file, told with its file and line.
    }
    return 0;
}
