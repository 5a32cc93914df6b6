// The init-file reader over arbitrary bytes: the bytes are an ".ai" file on
// an in-memory drive, read by a class with members of every supported type,
// a fixed array of four handles and nested lists.

#include "MemoryDrive.h"

#include <ozm_aisdk/InitStruct.h>

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The innermost list element: it holds no list itself, so the nesting stops here. Probe::Read also
// calls Serialize directly, outside a list.
struct Leaf {
    oxa::BasicString m_name;
    int8_t m_level = 0;
    void Serialize(ai::InitStruct& init)
    {
        init.ReadMember("m_name", m_name, oxa::BasicString(""));
        init.ReadMember("m_level", m_level, int8_t(0));
    }
};

// The middle level of the nesting: Probe holds a list of these, and each holds its own list of
// Leaf.
struct Branch {
    uint32_t m_count = 0;
    oxa::Vector3 m_position{0.0f, 0.0f, 0.0f};
    std::vector<Leaf> m_leaves;
    void Serialize(ai::InitStruct& init)
    {
        init.ReadMember("m_count", m_count, 0u);
        init.ReadMember("m_position", m_position, oxa::Vector3(0.0f, 0.0f, 0.0f));
        init.ReadList("m_leaves", m_leaves);
    }
};

struct Probe {
    oxa::BasicString m_text;
    uint32_t m_u32 = 0;
    uint16_t m_u16 = 0;
    uint8_t m_u8 = 0;
    int8_t m_s8 = 0;
    float m_f32 = 0.0f;
    bool m_bool = false;
    oxa::Vector2 m_vector2{0.0f, 0.0f};
    oxa::Vector3 m_vector3{0.0f, 0.0f, 0.0f};
    ai::ResPtr m_handle;
    ai::ResPtr m_handles[4];
    std::vector<Branch> m_branches;

    void Read(ai::InitStruct& init)
    {
        init.ReadMember("m_text", m_text, oxa::BasicString(""));
        init.ReadMember("m_u32", m_u32, 0u);
        // The default is built as the member's own type; a bare 0 would be an int.
        init.ReadMember("m_u16", m_u16, uint16_t(0));
        init.ReadMember("m_u8", m_u8, uint8_t(0));
        init.ReadMember("m_s8", m_s8, int8_t(0));
        init.ReadMember("m_f32", m_f32, 0.0f);
        init.ReadMember("m_bool", m_bool, false);
        init.ReadMember("m_vector2", m_vector2, oxa::Vector2(0.0f, 0.0f));
        init.ReadMember("m_vector3", m_vector3, oxa::Vector3(0.0f, 0.0f, 0.0f));
        init.ReadMember("m_handle", m_handle, ai::ResPtr("NULL"));
        ai::InitStructReadArray(init, "m_handles", m_handles, "NULL");
        init.ReadList("m_branches", m_branches);
        // Counts read as plain members are clamped the same way.
        uint32_t count = 0;
        // The count goes to a local, as Probe has no such member.
        init.ReadMember("m_count", count, 0u);
        // The file can ask for up to 4294967295 entries, so the count is clamped before it bounds
        // the loop.
        count = init.ClampCount(count);
        for (uint32_t i = 0; i < count; ++i) {
            // A fresh Leaf each pass, dropped afterwards: only the reading matters, not the
            // result.
            Leaf leaf;
            leaf.Serialize(init);
        }
    }
};

} // namespace

// No catch surrounds the read, so an exception that leaves the reader ends the run instead of just
// this input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the drive is mounted on the first input and later inputs only swap its bytes.
    static ai_fuzz::FuzzDrive drive("probe.ai");
    drive.SetBytes(data, size);
    // Each input uses the same path, so a file still cached from the previous one could be served
    // in place of the new bytes. This has to come before the InitStruct below opens the path.
    oxa::Loader::ReleaseCachedFiles();
    Probe probe;
    ai::InitStruct init("/fuzz/probe.ai");
    probe.Read(init);
    return 0;
}
