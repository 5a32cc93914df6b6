#pragma once

// Layers (texture boxes) made at test time from their binary record, with
// states but no pictures: their bundle does not exist, so loading them
// reports it and gives every state an empty set of slices. That is enough
// for the logic, which sees state names, flags and state changes.

#include <ozm_tavik/TextureBox.h>

#include <ozm_base/EncryptedString.h>

#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ai_test {

struct LayerRecord {
    std::vector<std::string> states{"state_default"};
    bool zBox = false;
    bool layerMask = false;
    // A bundle of pictures, and the component each state draws from
    // ("day" unless named here).
    std::string bundle = "/gamedata/no_such_layer.ozmb";
    std::vector<std::string> components{"day"};
    std::map<std::string, std::string> stateComponents{};
};

inline void WriteScrambled(oxa::Serializer& writer, const std::string& text)
{
    ozm_base::EncryptedString scrambled(text.c_str());
    writer.Begin();
    scrambled.Serialize(writer);
    writer.End();
}

// The box as its record reads it, entered into its default state.
inline tavik::TextureBox* MakeLayer(const LayerRecord& layer)
{
    const std::string bytes = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.Begin();
        tavik::TextureBox blank;
        blank.NevraNodeResource::Serialize(writer);
        WriteScrambled(writer, layer.bundle);
        float radius = 10.0f, zNear = 0.0f, zFar = 5000.0f, zExponent = 1.0f;
        bool zBox = layer.zBox, layerMask = layer.layerMask;
        uint32_t layerIndex = 2, components = static_cast<uint32_t>(layer.components.size());
        uint32_t states = static_cast<uint32_t>(layer.states.size());
        writer.Serialize(radius);
        writer.Serialize(zBox);
        writer.Serialize(zNear);
        writer.Serialize(zFar);
        writer.Serialize(zExponent);
        writer.Serialize(layerMask);
        writer.Serialize(layerIndex);
        writer.Serialize(components);
        for (const std::string& component : layer.components)
            WriteScrambled(writer, component);
        writer.Serialize(states);
        for (const std::string& state : layer.states) {
            writer.Begin();
            uint32_t type = tavik::TextureBox::kStateBlender, strings = 3;
            writer.Serialize(type);
            writer.Serialize(strings);
            WriteScrambled(writer, state);
            WriteScrambled(writer, "1");
            const auto named = layer.stateComponents.find(state);
            WriteScrambled(writer, named == layer.stateComponents.end() ? "day" : named->second);
            writer.End();
        }
        writer.End();
    });
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    return static_cast<tavik::TextureBox*>(tavik::TextureBox::SerializeResource(reader));
}

} // namespace ai_test
