#pragma once

// A context's models, from its recipe ("models.dsc"): small geometries the
// context's logic hands to the engine (the copies a geometry particle
// system draws, the hand's dummy, a lens's rim). Each is written as an
// export bundle "graphic/<name>" of the context's folder holding its one
// node, and a description that has the context read it as the geometry
// "<context>.<name>".
//
//   grain(name, size, colour)
//       a small diamond `size` units high standing on its point, its faces
//       shaded from `colour` as lit from above
//   dummy(name)
//       an empty scene node, on which logic hangs what it carries
//   rim(name, inner radius, outer radius, colour)
//       a flat ring in the plane across the view's depth (x and z), hidden
//       until an effect shows it: the lens effect draws it over the view,
//       seen from its camera a little behind it
//
// Names are unique among the context's models.

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct ModelRecipe {
    enum class Kind { Grain, Dummy, Rim };
    Statement statement;
    std::string name;
    Kind kind = Kind::Grain;
    float size = 0.0f;
    float inner = 0.0f;
    float outer = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

// Throws SourceError at the first wrong statement.
std::vector<ModelRecipe> ReadModels(const std::vector<Statement>& statements);

// Writes the models into the context's `folder`; returns the descriptions
// written, for the context's list.
std::vector<std::string> WriteModels(const std::vector<ModelRecipe>& models, const std::filesystem::path& folder);

} // namespace demo
