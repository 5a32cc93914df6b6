#pragma once

// A texture box's binary record as the resource files hold it, written at
// test time, and read back into a box.

#include "TavikTestUtil.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>

#include <ozm_base/EncryptedString.h>

#include <base/Serializer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik_texturebox_test {

struct State {
    uint32_t type = 3;
    std::vector<std::string> strings;
};

struct BoxRecord {
    std::string bundle;
    float radius = 10.0f;
    bool zBox = false;
    bool layerMask = false;
    uint32_t layerIndex = 2;
    std::vector<std::string> components;
    std::vector<State> states;
};

inline void Scrambled(oxa::Serializer& s, const std::string& text)
{
    s.Begin();
    ozm_base::EncryptedString(text.c_str()).Serialize(s);
    s.End();
}

inline std::string WriteBoxRecord(const BoxRecord& r)
{
    return tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        // The resource base fields (name, flags) as a neutral resource
        // writes them.
        std::unique_ptr<tavik::TextureBox> blank(new tavik::TextureBox());
        blank->tavik::NevraNodeResource::Serialize(s);
        Scrambled(s, r.bundle);
        float radius = r.radius, zNear = 0.0f, zFar = 5000.0f, zExponent = 1.0f;
        bool zBox = r.zBox, layerMask = r.layerMask;
        uint32_t layerIndex = r.layerIndex;
        s.Serialize(radius);
        s.Serialize(zBox);
        s.Serialize(zNear);
        s.Serialize(zFar);
        s.Serialize(zExponent);
        s.Serialize(layerMask);
        s.Serialize(layerIndex);
        uint32_t count = static_cast<uint32_t>(r.components.size());
        s.Serialize(count);
        for (const std::string& name : r.components)
            Scrambled(s, name);
        count = static_cast<uint32_t>(r.states.size());
        s.Serialize(count);
        for (const State& state : r.states) {
            s.Begin();
            uint32_t type = state.type;
            uint32_t strings = static_cast<uint32_t>(state.strings.size());
            s.Serialize(type);
            s.Serialize(strings);
            for (const std::string& text : state.strings)
                Scrambled(s, text);
            s.End();
        }
        s.End();
    });
}

inline std::unique_ptr<tavik::TextureBox> ReadBoxRecord(const BoxRecord& record)
{
    std::unique_ptr<tavik::TextureBox> box;
    tavik_test::Read(tavik_test::Format::Native, WriteBoxRecord(record), [&](oxa::Serializer& s) {
        box.reset(static_cast<tavik::TextureBox*>(tavik::ResourceLoader::Create(tavik::TextureBox::ResourceID(), s)));
    });
    return box;
}

} // namespace tavik_texturebox_test
