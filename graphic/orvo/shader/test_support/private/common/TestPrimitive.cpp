/*
 * Counts compiles and answers coordinate-set lookups from a plain list of ids, while the window
 * quad also installs its back-end draw object.
 */
#include <orvo_shader_test/TestPrimitive.h>

namespace orvo_shader_test {

// --- TestPrimitive.

void TestPrimitive::Compile(orvo::CompileInfo&)
{
    ++m_compileCount;
}

bool TestPrimitive::GetIndexForTexCoordById(uint32_t id, uint32_t& index)
{
    for (uint32_t i = 0; i < m_texCoordIds.size(); ++i) {
        if (m_texCoordIds[i] == id) {
            index = i;
            return true;
        }
    }
    return false;
}

// --- FullWindowQuad.

FullWindowQuad::FullWindowQuad(orvo::PrimitiveInterface* draw) : m_draw(draw)
{
    m_texCoordIds = {0, 1, 2, 3, 4};
}

void FullWindowQuad::Compile(orvo::CompileInfo& info)
{
    TestPrimitive::Compile(info);
    // Later compiles find an implementation already set and leave it in place.
    if (!GetImpPrimitive())
        SetImplementation(m_draw.Get());
}

} // namespace orvo_shader_test
