#pragma once

// A context's interface widgets, made from its recipe ("widgets.dsc") into
// widget resources the engine reads as binary records, as it reads the
// travel panel only from one:
//
//   resource(name)
//       starts the widget resource "<name>.bin"; the widgets after it are
//       its own
//   widget2d(name, parent, x, y, width, height)
//   button(name, parent, x, y, width, height, normal, disabled, over, selected)
//       the four state textures by their full names
//   canvas(name, parent, x, y, width, height, picture)
//       the picture by its full name, "-" for none; its children are drawn
//       over it
//   popup(name, parent, x, y, width, height, window, first, second, third)
//       a question: the window it puts on top and its answer buttons by
//       their full names, "NULL" for none
//   text_widget(name, parent, x, y, width, height, font, size, colour,
//               alignment, text)
//       a text in a font of the world (by its name), at a relative height,
//       in "#rrggbb", aligned left, center or right; the text resource by
//       its full name, "null" for none. It holds no children
//   slider(name, parent, rail, knob)
//       a knob (a button, by its full name) that follows the context's
//       rail (by its full name): the slider has no frame of its own
//   zip(name, parent, x, y, width, height, empty, acceleration)
//       the travel panel: "empty" the texture of a slot without thumbnail
//   zip_arrows(zip, arrow0, arrow1)
//   zip_slots(zip, slot0, ..., slot4)
//   zip_scroll_images(zip, image0, image1, image2)
//   zip_textures(zip, texture0, ..., texture9)
//       the panel's parts, its own children (arrow 0 scrolls to the right,
//       slots 0 and 4 are the half-hidden ends, images 0 and 1 follow the
//       arrows' states), and those images' state textures (global
//       textures, named without "global.": 4, 6 and 7 image 0's normal,
//       hover and pressed faces, 0, 2 and 3 image 1's)
//
// A parent is "-" (the resource's top level) or a widget named before; a
// position is counted from the parent's bottom left.

#include "RecipeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct WidgetRecipe {
    std::string type;
    std::string name;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    // Texture names, the canvas's picture, the popup's window and answers,
    // the text widget's font and text, or the panel's parts in the order
    // its record holds them (arrows, slots, state textures, scroll images,
    // empty-slot texture).
    std::vector<std::string> names;
    float acceleration = 0.0f;
    // A text widget's relative font height, colour (0xFFrrggbb) and
    // alignment as its record numbers it (1 left, 2 centre, 3 right).
    float fontSize = 0.0f;
    uint32_t colour = 0;
    uint32_t alignment = 0;
    std::vector<size_t> children;
};

struct WidgetResourceRecipe {
    std::string name;
    std::vector<WidgetRecipe> widgets;
    std::vector<size_t> topLevel;
};

// Throws SourceError at the first wrong statement, and at a travel panel
// whose parts are missing.
std::vector<WidgetResourceRecipe> ReadWidgets(const std::vector<Statement>& statements);

// The widget resource's record file, as the engine's loader reads it.
std::string WidgetResourceRecord(const WidgetResourceRecipe& resource);

// Writes the records into `folder`; returns the record files written.
std::vector<std::string> WriteWidgets(const std::vector<WidgetResourceRecipe>& resources,
                                      const std::filesystem::path& folder);

} // namespace demo
