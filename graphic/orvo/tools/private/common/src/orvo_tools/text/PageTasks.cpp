// Glyph batches into render tasks: 2D sprite lists or 3D triangle lists, one
// per font and glyph page that holds glyphs.

#include <orvo_tools/Page.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderState.h>
#include <orvo/SpriteList.h>

namespace orvo_tools {

namespace {

// The three vertex arrays every glyph task has, filled through `fill` (which
// writes vertex `v` of glyph `g`), and given to the primitive: texture
// coordinates as set 0, positions, colours as emitted colours.
template <class Fill>
bool FillVertexArrays(orvo::EditablePrimitive& primitive, uint32_t vertexCount, Fill fill)
{
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(vertexCount, nullptr));
    const oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords(orvo::ArrayVertexTexCoord::Create(vertexCount, nullptr));
    const oxa::RefPtr<orvo::ArrayVertexColor> colors(orvo::ArrayVertexColor::Create(vertexCount, nullptr));
    // Any missing or short array ends the work before anything is written or attached, so the
    // primitive is left as it was.
    if (!positions || !texCoords || !colors || positions->GetNumberOfElements() != vertexCount ||
        texCoords->GetNumberOfElements() != vertexCount || colors->GetNumberOfElements() != vertexCount)
        return false;
    oxa::Vector3* position = nullptr;
    oxa::Vector2* texCoord = nullptr;
    oxa::ColorPacked* color = nullptr;
    positions->ModifyBegin(position);
    texCoords->ModifyBegin(texCoord);
    colors->ModifyBegin(color);
    // The pointers are valid for writing only between ModifyBegin() and ModifyEnd(). `fill` must
    // write exactly `vertexCount` elements through each of them, as nothing here checks it.
    fill(position, texCoord, color);
    colors->ModifyEnd();
    texCoords->ModifyEnd();
    positions->ModifyEnd();
    primitive.SetArrayVertexTexCoordById(0, texCoords.Get());
    primitive.SetArrayVertexPos(positions.Get());
    primitive.SetArrayVertexColorEmitted(colors.Get());
    return true;
}

} // namespace

// Can be called repeatedly: each call adds tasks for variable text gathered since the previous
// one, because the batches are emptied as they are used. Constant text is converted on the first
// call only.
void Page::GenerateRenderTasks()
{
    for (FontBatches& entry : m_fonts) {
        if (!m_constantTasksGenerated) {
            GenerateTasksForBatches(entry.font.Get(), entry.constantBatches, m_constantTasks);
            // Swapping with an empty vector gives the memory back, which clear() would not do. The
            // batches themselves go too, and AddString() therefore turns away later constant
            // strings.
            oxa::Vector<GlyphBatch>().swap(entry.constantBatches);
        }
        GenerateTasksForBatches(entry.font.Get(), entry.variableBatches, m_variableTasks);
    }
    // Set after the loop, since setting it inside would leave the constant batches of every font
    // but the first without tasks.
    m_constantTasksGenerated = true;
}

void Page::ClearVariableStrings()
{
    for (FontBatches& entry : m_fonts) {
        // Empties each batch but keeps the batches, because letters find theirs by position in the
        // vector. The swap also releases the glyph storage.
        for (GlyphBatch& batch : entry.variableBatches)
            GlyphBatch().swap(batch);
    }
    m_variableTasks.clear();
    // Line records are not split by kind, so those of constant strings go as well, and position
    // queries find no lines until formatted text is added again. Constant tasks and the current
    // text position stay.
    m_lines.clear();
}

void Page::GenerateTasksForBatches(Font* font, oxa::Vector<GlyphBatch>& batches, RenderTaskVector& tasks) const
{
    // One render state is shared by all tasks made in this call.
    const oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    for (size_t i = 0; i < batches.size(); ++i) {
        GlyphBatch& batch = batches[i];
        // Glyph pages that no letter used get no task, so nothing empty is drawn.
        if (batch.empty())
            continue;
        // The batch's position is the glyph page number, which selects the effect for that page.
        orvo::Effect* effect = font->GetEffect(static_cast<int32_t>(i));
        orvo::RenderTask* task = nullptr;
        if (m_pageType == PAGETYPE_2D)
            task = GenerateTaskForBatch2D(batch, effect, state.Get());
        else if (m_pageType == PAGETYPE_3D)
            task = GenerateTaskForBatch3D(batch, effect, state.Get());
        if (task)
            tasks.push_back(oxa::RefPtr<orvo::RenderTask>(task));
        // Runs whether or not a task was made, so a later call does not convert the same glyphs
        // twice.
        batch.clear(); // the storage stays for the next strings
    }
}

orvo::RenderTask* Page::GenerateTaskForBatch2D(const GlyphBatch& batch, orvo::Effect* effect,
                                               orvo::RenderState* state)
{
    const oxa::RefPtr<orvo::SpriteList2D> sprites(orvo::SpriteList2D::Create());
    if (!sprites)
        return nullptr;
    // Two vertices per glyph: its lower-left and upper-right corners.
    const auto filled = FillVertexArrays(*sprites, static_cast<uint32_t>(2 * batch.size()),
                                         [&](oxa::Vector3* position, oxa::Vector2* texCoord, oxa::ColorPacked* color) {
                                             // The three arrays advance in step, two elements per
                                             // glyph: 3 glyphs fill 6 vertices. The colour is
                                             // therefore written twice, once for each corner.
                                             for (const Glyph& glyph : batch) {
                                                 *position++ = glyph.lowerLeft;
                                                 *position++ = glyph.upperRight;
                                                 *texCoord++ = glyph.lowerLeftTexCoord;
                                                 *texCoord++ = glyph.upperRightTexCoord;
                                                 *color++ = glyph.color;
                                                 *color++ = glyph.color;
                                             }
                                         });
    if (!filled)
        return nullptr;
    return orvo::RenderTask::Create(sprites.Get(), effect, state);
}

// Unlike a sprite, a triangle list needs all four corners spelled out, so each glyph takes 4
// vertices and 6 indices. Null is returned when an object or array cannot be made, and the caller
// then adds no task.
orvo::RenderTask* Page::GenerateTaskForBatch3D(const GlyphBatch& batch, orvo::Effect* effect,
                                               orvo::RenderState* state)
{
    const oxa::RefPtr<orvo::IndexedTriangleList> triangles(orvo::IndexedTriangleList::Create());
    const auto indexCount = static_cast<uint32_t>(6 * batch.size());
    const oxa::RefPtr<orvo::ArrayVertexIndex> indices(orvo::ArrayVertexIndex::Create(indexCount, nullptr));
    if (!triangles || !indices || indices->GetNumberOfElements() != indexCount)
        return nullptr;
    // Four corners per glyph, as two triangles.
    const auto filled = FillVertexArrays(*triangles, static_cast<uint32_t>(4 * batch.size()),
                                         [&](oxa::Vector3* position, oxa::Vector2* texCoord, oxa::ColorPacked* color) {
                                             // The corner order is lower left, upper left, lower
                                             // right, upper right. Positions and texture
                                             // coordinates must both follow it, and the index
                                             // pattern below relies on it.
                                             for (const Glyph& glyph : batch) {
                                                 const oxa::Vector3& a = glyph.lowerLeft;
                                                 const oxa::Vector3& b = glyph.upperRight;
                                                 const oxa::Vector2& ta = glyph.lowerLeftTexCoord;
                                                 const oxa::Vector2& tb = glyph.upperRightTexCoord;
                                                 *position++ = oxa::Vector3(a.x, a.y, a.z);
                                                 *position++ = oxa::Vector3(a.x, b.y, a.z);
                                                 *position++ = oxa::Vector3(b.x, a.y, a.z);
                                                 *position++ = oxa::Vector3(b.x, b.y, b.z);
                                                 *texCoord++ = oxa::Vector2(ta.x, ta.y);
                                                 *texCoord++ = oxa::Vector2(ta.x, tb.y);
                                                 *texCoord++ = oxa::Vector2(tb.x, ta.y);
                                                 *texCoord++ = oxa::Vector2(tb.x, tb.y);
                                                 for (int corner = 0; corner < 4; ++corner)
                                                     *color++ = glyph.color;
                                             }
                                         });
    if (!filled)
        return nullptr;
    uint16_t* index = nullptr;
    indices->ModifyBegin(index);
    for (uint32_t k = 0; k < batch.size(); ++k) {
        // Each glyph owns four consecutive vertices, so glyph 2 starts at vertex 8.
        const auto base = static_cast<uint16_t>(4 * k);
        // Two triangles share the edge between corners 1 and 2, and both run the same way round,
        // so culling treats them alike. For glyph 2 the indices are 8, 10, 9 and 9, 10, 11.
        for (uint16_t offset : {0, 2, 1, 1, 2, 3})
            *index++ = static_cast<uint16_t>(base + offset);
    }
    indices->ModifyEnd();
    triangles->SetArrayVertexIndex(indices.Get());
    return orvo::RenderTask::Create(triangles.Get(), effect, state);
}

} // namespace orvo_tools
