#pragma once

// Texture boxes over the recording back end: bundles of slice pictures
// written at test time, binary box records, and the class-wide state of the
// cube-slice visibility and the renderer hook put back around every test.

#include "TavikTestUtil.h"
#include "scene/texture/TextureFixture.h"

#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <ozm_base/EncryptedString.h>

#include <ozm_base/BigFileBuilder.h>
#include <test_support/TempFolder.h>

#include <memory>
#include <string>
#include <utility>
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

class TextureBoxFixture : public tavik_texture_test::TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        tavik::CubeSliceVisibility::GetInstance().Reset();
        tavik::TextureBoxRenderer::Set(nullptr);
    }
    void TearDown() override
    {
        tavik::TextureBoxRenderer::Set(nullptr);
        tavik::CubeSliceVisibility::GetInstance().Reset();
        TextureFixture::TearDown();
    }

    static void Scrambled(oxa::Serializer& s, const std::string& text)
    {
        s.Begin();
        ozm_base::EncryptedString(text.c_str()).Serialize(s);
        s.End();
    }

    // The record as the resource files hold it.
    static std::string Write(const BoxRecord& r)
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

    static std::unique_ptr<tavik::TextureBox> Read(const BoxRecord& record)
    {
        std::unique_ptr<tavik::TextureBox> box;
        tavik_test::Read(tavik_test::Format::Native, Write(record), [&](oxa::Serializer& s) {
            box.reset(static_cast<tavik::TextureBox*>(tavik::ResourceLoader::Create(tavik::TextureBox::ResourceID(), s)));
        });
        return box;
    }

    // A bundle holding `slicing` as cube.dsc and a PNG picture under each
    // of `pictures` ("<component>/<file>"); its virtual path.
    std::string Bundle(const std::string& slicing, const std::vector<std::string>& pictures)
    {
        const std::vector<uint8_t> png = EncodedPicture("png");
        const std::string stage = "stage" + std::to_string(m_Bundles) + "/";
        m_Folder.WriteText(stage + "cube.dsc", slicing);
        for (const std::string& picture : pictures)
            m_Folder.WriteText(stage + picture, AsText(png));
        const std::string name = "box" + std::to_string(m_Bundles++) + ".ozmb";
        ozm_base::BigFileBuilder::BuildFromDirectory(("texturebox_test_" + name).c_str(),
                                                     m_Folder.Native(stage).c_str(), true,
                                                     m_Folder.Native(name).c_str());
        return m_Folder.Virtual(name);
    }

    // Every picture of a face sliced rows x columns.
    static void Pictures(std::vector<std::string>& out, const std::string& component, const char* face, int rows,
                         int columns)
    {
        char name[128];
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                std::snprintf(name, sizeof name, "%s/%s_%02d_%02d.png", component.c_str(), face, r, c);
                out.emplace_back(name);
            }
    }

    oxa::test::TempFolder m_Folder;
    int m_Bundles = 0;
};

} // namespace tavik_texturebox_test
