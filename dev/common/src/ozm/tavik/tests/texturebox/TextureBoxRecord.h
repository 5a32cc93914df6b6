#pragma once

// A texture box's binary record as the resource files hold it, written at
// test time, and read back into a box.

#include "TavikTestUtil.h"
#include "../../texturebox/TextureBoxRecord.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>

#include <base/Serializer.h>

#include <memory>
#include <string>

namespace tavik_texturebox_test {

using BoxRecord = tavik::TextureBoxRecord;
using State = tavik::TextureBoxRecord::State;

inline std::string WriteBoxRecord(const BoxRecord& r)
{
    return tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) { r.Write(s); });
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
