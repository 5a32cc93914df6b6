#pragma once

// Texture boxes over the recording back end: bundles of slice pictures
// written at test time, binary box records, and the class-wide state of the
// cube-slice visibility and the renderer hook put back around every test.

#include "TavikTestUtil.h"
#include "texturebox/TextureBoxRecord.h"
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

    // The record as the resource files hold it.
    static std::string Write(const BoxRecord& record) { return WriteBoxRecord(record); }
    static std::unique_ptr<tavik::TextureBox> Read(const BoxRecord& record) { return ReadBoxRecord(record); }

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
