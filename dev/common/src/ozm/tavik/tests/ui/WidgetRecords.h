#pragma once

// Records of widget classes for the tests of both programs, written as the
// resource files hold them.

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <base/Serializer.h>

#include <string>
#include <vector>

namespace tavik_test {

// What every widget record starts with: the resource fields, {x, y}, width
// and height.
inline void WriteWidgetFrame(oxa::Serializer& s, const std::string& name, float x, float y, float width, float height)
{
    tavik::WriteResourceFields(s, name);
    s.Begin();
    s.Serialize(x);
    s.Serialize(y);
    s.End();
    s.Serialize(width);
    s.Serialize(height);
}

// The record of a full-screen pop-up "question": the names of its window and
// of its three buttons ("NULL" for none).
inline std::string PopupRecord(const std::vector<std::string>& names)
{
    return Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        WriteWidgetFrame(s, "question", 0.0f, 0.0f, 1.0f, 1.0f);
        for (const std::string& name : names)
            tavik::WriteScrambledBlock(s, name);
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
}

// The record of a zip bar at (0, 0) of size (1, 1) named "zip": the names of
// its arrows ("back" scrolls right, "next" left) and of `slots`, ten state
// textures "s0" to "s9", its scroll images "scroll0", "scroll1" and
// "frame", an unused float, the empty-slot texture "empty", the
// acceleration; no children.
inline std::string ZipRecord(const std::vector<std::string>& slots, float acceleration)
{
    return Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        WriteWidgetFrame(s, "zip", 0.0f, 0.0f, 1.0f, 1.0f);
        tavik::WriteScrambledBlock(s, "back");
        tavik::WriteScrambledBlock(s, "next");
        for (const std::string& slot : slots)
            tavik::WriteScrambledBlock(s, slot);
        for (int i = 0; i < 10; ++i)
            tavik::WriteScrambledBlock(s, "s" + std::to_string(i));
        for (const char* overlay : {"scroll0", "scroll1", "frame"})
            tavik::WriteScrambledBlock(s, overlay);
        float unused = 0.5f;
        s.Serialize(unused);
        tavik::WriteScrambledBlock(s, "empty");
        s.Serialize(acceleration);
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
}

// The record of a credits widget "credits" at (0, 0) of `width` by
// `height`: the title style, then the name style (font, size, colour), the
// item spacing, `count` (the number of items unless given) and the items'
// names; no children.
struct CreditsStyle {
    std::string font = "serif";
    float size = 0.1f;
    float red = 1.0f, green = 0.5f, blue = 0.25f;
};
inline std::string CreditsRecord(float width, float height, const CreditsStyle& title, const CreditsStyle& name,
                                 float spacing, const std::vector<std::string>& items, uint32_t count)
{
    return Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        WriteWidgetFrame(s, "credits", 0.0f, 0.0f, width, height);
        s.Serialize(count);
        for (const CreditsStyle& style : {title, name}) {
            tavik::WriteScrambledBlock(s, style.font);
            float size = style.size;
            s.Serialize(size);
            s.Begin();
            float red = style.red, green = style.green, blue = style.blue;
            s.Serialize(red);
            s.Serialize(green);
            s.Serialize(blue);
            s.End();
        }
        s.Serialize(spacing);
        for (const std::string& item : items)
            tavik::WriteScrambledBlock(s, item);
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
}

} // namespace tavik_test
