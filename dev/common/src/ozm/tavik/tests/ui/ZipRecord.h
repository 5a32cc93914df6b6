#pragma once

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <base/Serializer.h>

#include <string>
#include <vector>

namespace tavik_test {

// The record of a zip bar at (0, 0) of size (1, 1) named "zip": the names of
// its arrows ("back" scrolls right, "next" left) and of `slots`, ten state
// textures "s0" to "s9", its scroll images "scroll0", "scroll1" and
// "frame", an unused float, the empty-slot texture "empty", the
// acceleration; no children.
inline std::string ZipRecord(const std::vector<std::string>& slots, float acceleration)
{
    return Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "zip");
        s.Begin();
        float zero = 0.0f, one = 1.0f;
        s.Serialize(zero);
        s.Serialize(zero);
        s.End();
        s.Serialize(one);
        s.Serialize(one);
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

} // namespace tavik_test
