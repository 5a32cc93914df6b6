/*
 * Parses the start node's recipe, paints its panorama and copies the faces out in the order the
 * cube is drawn.
 */
#include "StartNodeFaces.h"

#include "OutputFiles.h"
#include "Panorama.h"
#include "RecipeFile.h"

#include <test_support/BuildPaths.h>

#include <cstring>
#include <string>

namespace demo_bench {

std::array<std::vector<uint32_t>, 6> StartNodeFaces(uint32_t& size)
{
    const std::string recipe =
        std::string(test_support::BuildPath("DEMO_SOURCES_DIR")) + "/nodes/w1_z01_n010/panorama.dsc";
    const demo::Panorama panorama(demo::ParseRecipe(recipe, demo::ReadFile(recipe)));
    size = panorama.Size();
    static constexpr const char* kOrder[] = {"front", "back", "left", "right", "top", "bottom"};
    std::array<std::vector<uint32_t>, 6> faces;
    // Faces are matched by name, so the result does not hang on the panorama's own numbering; a
    // name without a match leaves its vector empty.
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t face = 0; face < demo::Panorama::kFaceCount; ++face)
            if (std::strcmp(demo::Panorama::FaceName(face), kOrder[i]) == 0)
                faces[i] = panorama.Face(face);
    return faces;
}

} // namespace demo_bench
