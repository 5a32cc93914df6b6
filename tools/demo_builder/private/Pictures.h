#pragma once

// The pictures of a context's interface, from its recipe ("pictures.dsc"):
//
//   button(name, label, width, height)
//       a button's four faces, lettered with the label: the texture
//       records "<name>_normal", "<name>_disabled", "<name>_over" and
//       "<name>_selected", which the widget files name as a button's
//       normal, disabled, over and selected textures
//   plate(name, width, height, colour)
//   plate(name, width, height, colour, border)
//       a plain picture of one colour, the texture record "<name>"; with a
//       border, that colour runs round its edge
//   spot(name, width, height, colour)
//       a round spot of the colour, opaque in its middle and fading out to
//       its rim, the texture record "<name>" (a particle's sprite)
//   vignette(name, width, height, colour)
//       the spot the other way round: clear in its middle, the colour
//       growing opaque towards its rim (the amulet effect's circular mask)
//   frame(name, width, height, colour)
//       a border of one colour round a clear middle, the texture record
//       "<name>": a picture laid over others that leaves them seen
//
// Sizes are in pixels. Every picture is a resource of the context,
// addressed as "<context>.<name>".

#include "Lettering.h"
#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct PictureRecipe {
    enum class Kind { Button, Plate, Spot, Vignette, Frame };
    Kind kind = Kind::Plate;
    std::string name;
    std::string label;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t colour = 0;
    // A plate's border, when it has one.
    bool bordered = false;
    uint32_t border = 0;
};

// Throws SourceError at the first wrong statement.
std::vector<PictureRecipe> ReadPictures(const std::vector<Statement>& statements);

// The faces of a button: its states' names in the order a button's widget
// names them, with their colours.
struct ButtonFace {
    const char* state;
    uint32_t background;
    uint32_t border;
    uint32_t ink;
};
extern const ButtonFace kButtonFaces[4];

// A button's face: a framed plate with the label centred on it.
std::vector<uint32_t> PaintButton(const PictureRecipe& button, const ButtonFace& face, const Lettering& lettering);

// Writes the texture records into `folder`; returns the record files
// written, for the context's list.
std::vector<std::string> WritePictures(const std::vector<PictureRecipe>& pictures, const Lettering& lettering,
                                       const std::filesystem::path& folder);

} // namespace demo
