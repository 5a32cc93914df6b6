#pragma once

// A context's light sets and lens flares, from its recipe ("lights.dsc"),
// each written as its record "<name>.bin":
//
//   lightset(name, red, green, blue)
//       a light intensity of the node's scene (each 0 to 4), which the
//       logic changes (LightsetSetIntensity) and materials read
//   panorama_light(lightset)
//       the node's panorama lit by the light set: a light map over every
//       face modulates the walls by the set's intensity, so that a change
//       of the set shows on them (once in a node, the set declared before)
//   flare(name, pitch, yaw)
//       a lens flare of a light in that direction of the node (degrees:
//       pitch up from the horizon, yaw from the front towards the left)
//   sprite(flare, texture, position, width)
//       one of the flare's sprites: the context's picture `texture` (of its
//       "pictures.dsc"), at `position` along the line from the light (1)
//       through the middle of the view (0), `width` of the view wide

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace demo {

struct LightsetRecipe {
    std::string name;
    float intensity[3] = {1.0f, 1.0f, 1.0f};
};

struct FlareSpriteRecipe {
    std::string texture;
    float position = 1.0f;
    float width = 0.1f;
};

struct FlareRecipe {
    std::string name;
    float pitch = 0.0f;
    float yaw = 0.0f;
    std::vector<FlareSpriteRecipe> sprites;
};

struct NodeLights {
    std::vector<LightsetRecipe> lightsets;
    // The light set the panorama is lit by; empty when it is drawn as it
    // stands.
    std::string panoramaLightset;
    std::vector<FlareRecipe> flares;
};

// Throws SourceError at the first wrong statement; `isTexture` answers
// whether the context has a picture of that name.
NodeLights ReadLights(const std::vector<Statement>& statements,
                      const std::function<bool(const std::string&)>& isTexture);

// The light set a lights recipe lights the panorama by, "" for none,
// without checking the rest of the recipe (ReadLights does).
std::string PanoramaLightset(const std::vector<Statement>& statements);

// Writes the records into the context's `folder`; returns the record files
// written, for the context's list.
std::vector<std::string> WriteLights(const NodeLights& lights, const std::string& context,
                                     const std::filesystem::path& folder);

} // namespace demo
