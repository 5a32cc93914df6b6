#pragma once

// The binary record of a texture box as resource files hold it (what
// follows the class identifier), written from plain fields: for the
// programs that make boxes to read (benchmarks, fuzzers) rather than load
// them from game data.

#include "../resource/ResourceRecord.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/TextureBox.h>

#include <base/BinaryWriter.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

struct TextureBoxRecord {
    struct State {
        uint32_t type = TextureBox::kStateBlender;
        std::vector<std::string> strings;
    };

    // The box's resource name: none for the node's own panorama, a name for
    // a second box beside it (its depth images).
    std::string name;
    std::string bundle;
    float radius = 10.0f;
    bool zBox = false;
    float zNear = 0.0f;
    float zFar = 5000.0f;
    float zExponent = 1.0f;
    bool layerMask = false;
    uint32_t layerIndex = 2;
    std::vector<std::string> components;
    std::vector<State> states;

    // The record's bytes in the host's byte order, as oxa::BinaryReader
    // reads them.
    std::vector<uint8_t> Bytes() const
    {
        const std::string bytes = HostOrderBytes([&](oxa::BinaryWriter& writer) { Write(writer); });
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    void Write(oxa::Serializer& writer) const
    {
        writer.Begin();
        // The resource base fields as a neutral box writes them.
        TextureBox blank;
        if (!name.empty())
            blank.SetName(name.c_str());
        blank.NevraNodeResource::Serialize(writer);
        WriteScrambledBlock(writer, bundle);
        float values[] = {radius, zNear, zFar, zExponent};
        bool flags[] = {zBox, layerMask};
        uint32_t index = layerIndex;
        writer.Serialize(values[0]);
        writer.Serialize(flags[0]);
        writer.Serialize(values[1]);
        writer.Serialize(values[2]);
        writer.Serialize(values[3]);
        writer.Serialize(flags[1]);
        writer.Serialize(index);
        uint32_t count = static_cast<uint32_t>(components.size());
        writer.Serialize(count);
        for (const std::string& name : components)
            WriteScrambledBlock(writer, name);
        count = static_cast<uint32_t>(states.size());
        writer.Serialize(count);
        for (const State& state : states) {
            writer.Begin();
            uint32_t type = state.type;
            uint32_t strings = static_cast<uint32_t>(state.strings.size());
            writer.Serialize(type);
            writer.Serialize(strings);
            for (const std::string& text : state.strings)
                WriteScrambledBlock(writer, text);
            writer.End();
        }
        writer.End();
    }
};

} // namespace tavik
