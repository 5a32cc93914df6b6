/*
 * Assembles primitives from separate vertex arrays, compiles them and checks the declaration,
 * streams and states of their draws. Each array becomes a stream of its own, so stream numbers
 * follow the order of the declared elements. Compiled has to run before a draw because it returns
 * the implementation that does the rendering. Device limits in m_config and flags in the device
 * body decide how many coordinate sets are bound and whether skinning runs in software.
 */
#include "CommandFixture.h"

#include <orvo_dx/platform/d3d9/PrimitiveBody.h>

#include <orvo/CompileInfo.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/SkinningParameters.h>

#include <base/ColorPacked.h>
#include <base/Vector2.h>

namespace orvo_dx::test {
namespace {

class PrimitivesTest : public CommandFixture {
protected:
    template <class Kind, class T>
    static oxa::RefPtr<Kind> MakeArray(const std::vector<T>& elements)
    {
        return Kind::Create(static_cast<uint32_t>(elements.size()), elements.data());
    }

    static oxa::RefPtr<orvo::ArrayVertexPos> Positions() { return MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>(4)); }
    static oxa::RefPtr<orvo::ArrayVertexColor> Colours()
    {
        return MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>(4, oxa::ColorPacked(0xFF0000FFu)));
    }
    static oxa::RefPtr<orvo::ArrayVertexTexCoord> Coordinates()
    {
        return MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>(4));
    }

    oxa::RefPtr<orvo::IndexedTriangleList> Quad()
    {
        oxa::RefPtr<orvo::IndexedTriangleList> quad = orvo::IndexedTriangleList::Create();
        quad->SetArrayVertexPos(Positions().Get());
        // The temporary references end with their statements, so the quad's own hold keeps the
        // arrays alive. Six indices over four vertices make two triangles.
        quad->SetArrayVertexIndex(MakeArray<orvo::ArrayVertexIndex>(std::vector<uint16_t>{0, 1, 2, 0, 2, 3}).Get());
        return quad;
    }

    // Compiles and returns a plain pointer that carries no reference, so the caller must keep the
    // primitive alive while drawing with it.
    static orvo::PrimitiveInterface* Compiled(orvo::Primitive& primitive)
    {
        orvo::CompileInfo info;
        primitive.Compile(info);
        return primitive.GetImpPrimitive();
    }

    // Usage and usage index of each element of the bound declaration.
    std::vector<std::pair<int, int>> Declared() const
    {
        std::vector<std::pair<int, int>> usages;
        // With no declaration bound the list is empty. The end marker is not among the elements,
        // so the size counts real elements.
        if (IDirect3DVertexDeclaration9* declaration = D3D().GetVertexDeclaration())
            for (const D3DVERTEXELEMENT9& element : declaration->GetElements())
                usages.emplace_back(element.Usage, element.UsageIndex);
        return usages;
    }
};

TEST_F(PrimitivesTest, ColoursFeedTheDiffuseAndEmissiveMaterialsByTheColourRule)
{
    struct Case {
        bool diffuse;
        bool emitted;
        std::vector<std::pair<int, int>> declared;
        DWORD emissiveSource;
    };
    // Emitted colours take the next free colour index. Behind diffuse colours that is index 1,
    // read as colour two; alone they move down to index 0, read as colour one. Interleaved
    // vertices differ, as they keep the index written in their layout.
    const Case cases[] = {
        {true, true, {{D3DDECLUSAGE_POSITION, 0}, {D3DDECLUSAGE_COLOR, 0}, {D3DDECLUSAGE_COLOR, 1}}, D3DMCS_COLOR2},
        {false, true, {{D3DDECLUSAGE_POSITION, 0}, {D3DDECLUSAGE_COLOR, 0}}, D3DMCS_COLOR1},
    };
    for (const Case& c : cases) {
        auto quad = Quad();
        if (c.diffuse)
            quad->SetArrayVertexColor(Colours().Get());
        if (c.emitted)
            quad->SetArrayVertexColorEmitted(Colours().Get());
        orvo::PrimitiveInterface* draw = Compiled(*quad);
        D3D().ClearLog();
        draw->Render(true, false);
        EXPECT_EQ(Declared(), c.declared);
        EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORVERTEX), static_cast<DWORD>(TRUE));
        EXPECT_EQ(D3D().GetRenderState(D3DRS_EMISSIVEMATERIALSOURCE), c.emissiveSource);
        EXPECT_EQ(D3D().GetRenderState(D3DRS_DIFFUSEMATERIALSOURCE), c.diffuse ? D3DMCS_COLOR1 : 0u);
        // One stream for each declared element: three with both colours, two with emitted colours
        // alone.
        EXPECT_EQ(Calls("SetStreamSource").size(), c.declared.size());
        EXPECT_EQ(CountLog("DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"), 1u);
        EXPECT_NE(D3D().GetIndices(), nullptr);
        // Streams are still bound from the first draw, so this one is there to put the colour
        // states back.
        draw->Render(false, true);
        EXPECT_EQ(D3D().GetRenderState(D3DRS_COLORVERTEX), static_cast<DWORD>(FALSE));
        EXPECT_EQ(D3D().GetRenderState(D3DRS_EMISSIVEMATERIALSOURCE), static_cast<DWORD>(D3DMCS_MATERIAL));
        // The next case expects 0 as proof that its draw left the diffuse source alone, so the
        // value from this case must not linger.
        D3D().SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, 0);
    }
}

TEST_F(PrimitivesTest, TrianglesBindTheSetsTheStagesReachLinesBindAll)
{
    m_config->caps.min_max.max_texture_stages = 4;
    auto quad = Quad();
    oxa::RefPtr<orvo::LineList> lines = orvo::LineList::Create();
    lines->SetArrayVertexPos(Positions().Get());
    // Six sets against four stages: the quad keeps the position and sets 0 to 3, the lines keep
    // the position and all six, which makes seven elements.
    for (uint32_t set = 0; set < 6; ++set) {
        quad->SetArrayVertexTexCoordById(set, Coordinates().Get());
        lines->SetArrayVertexTexCoordById(set, Coordinates().Get());
    }
    Compiled(*quad)->Render(true, true);
    EXPECT_EQ(Declared(), (std::vector<std::pair<int, int>>{{D3DDECLUSAGE_POSITION, 0},
                                                            {D3DDECLUSAGE_TEXCOORD, 0},
                                                            {D3DDECLUSAGE_TEXCOORD, 1},
                                                            {D3DDECLUSAGE_TEXCOORD, 2},
                                                            {D3DDECLUSAGE_TEXCOORD, 3}}));
    D3D().ClearLog();
    Compiled(*lines)->Render(true, true);
    EXPECT_EQ(Declared().size(), 7u);
    EXPECT_EQ(Declared().back(), (std::pair<int, int>{D3DDECLUSAGE_TEXCOORD, 5}));
    // Type 2 is a line list, where four vertices make two lines.
    EXPECT_EQ(CountLog("DrawPrimitive(2, 0, 2)"), 1u);
    // Stream 0 holds the positions, so stream 6 holds set 5, with two floats or 8 bytes per
    // vertex.
    EXPECT_EQ(D3D().GetStreamStride(6), 8u);
}

TEST_F(PrimitivesTest, SkinnedMeshBlendsByItsInfluencesAndGoesSoftwareAboveTheBoneLimit)
{
    m_config->caps.min_max.max_skinning_matrices = 4;
    struct Case {
        uint8_t bones;
        uint8_t influences;
        DWORD blend;
        uint8_t weightType;
        bool software;
    };
    // A vertex with n influences stores n - 1 weights, as the last is what remains up to 1. Three
    // influences give two floats and a stride of 8, two give one float and a stride of 4. With the
    // limit at 4 matrices, 4 bones stay in hardware and 8 go to software.
    for (const Case& c : {Case{4, 3, D3DVBF_2WEIGHTS, D3DDECLTYPE_FLOAT2, false},
                          Case{8, 2, D3DVBF_1WEIGHTS, D3DDECLTYPE_FLOAT1, true}}) {
        auto quad = Quad();
        quad->SetSkinningParameters(orvo::SkinningParameters::Create(c.bones, c.influences));
        quad->SetArrayBlendingIndex(MakeArray<orvo::ArrayVertexBlendingIndex>(std::vector<uint32_t>(4)).Get());
        quad->SetArrayBlendingWeight(
            MakeArray<orvo::ArrayVertexBlendingWeight>(std::vector<float>(4u * (c.influences - 1u))).Get());
        orvo::PrimitiveInterface* draw = Compiled(*quad);
        // Direct3D 9 lets a device switch between hardware and software vertex processing while
        // running only if it was created as mixed.
        m_device->GetBody().behaviourFlags = D3DCREATE_MIXED_VERTEXPROCESSING;
        // Normally set by running a vertex command with a skinning palette. None runs here, so the
        // test sets the flag itself and clears it after the case.
        m_device->GetBody().vertexBlendingActive = true;
        D3D().ClearLog();
        draw->Render(true, false);
        const auto& elements = D3D().GetVertexDeclaration()->GetElements();
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[1].Usage, D3DDECLUSAGE_BLENDINDICES);
        EXPECT_EQ(elements[2].Type, c.weightType);
        EXPECT_EQ(D3D().GetStreamStride(2), (c.influences - 1u) * 4u);
        EXPECT_EQ(D3D().GetRenderState(D3DRS_VERTEXBLEND), c.blend);
        EXPECT_EQ(D3D().GetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE), static_cast<DWORD>(TRUE));
        EXPECT_EQ(D3D().IsSoftwareVertexProcessing(), c.software);
        draw->Render(false, true);
        EXPECT_FALSE(D3D().IsSoftwareVertexProcessing());
        EXPECT_EQ(D3D().GetRenderState(D3DRS_VERTEXBLEND), static_cast<DWORD>(D3DVBF_DISABLE));
        m_device->GetBody().vertexBlendingActive = false;
    }
}

TEST_F(PrimitivesTest, PointListLeavesItsSpriteStatesSet)
{
    oxa::RefPtr<orvo::PointList> points = orvo::PointList::Create();
    points->SetArrayVertexPos(Positions().Get());
    points->SetPointSize(3.0f);
    // Restoring is asked for, yet the sprite states checked below are expected to stay.
    Compiled(*points)->Render(true, true);
    EXPECT_EQ(CountLog("DrawPrimitive(1, 0, 4)"), 1u);
    EXPECT_EQ(D3D().GetRenderState(D3DRS_POINTSPRITEENABLE), static_cast<DWORD>(TRUE));
    // Render states are plain 32-bit values, so a float size travels as its bit pattern, and 3.0f
    // is 0x40400000.
    EXPECT_EQ(D3D().GetRenderState(D3DRS_POINTSIZE), 0x40400000u);
}

TEST_F(PrimitivesTest, ArraysKeepTheirElementsInManagedBuffers)
{
    auto quad = Quad();
    Compiled(*quad);
    IDirect3DIndexBuffer9* indices = nullptr;
    // Compiles the same quad a second time, so the checks also show that the buffers still hold
    // their contents after a repeated compile.
    Compiled(*quad)->Render(true, true);
    indices = D3D().GetIndices();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->GetFormat(), D3DFMT_INDEX16);
    // Direct3D restores managed buffers itself after a device reset, so the arrays need not be
    // filled again.
    EXPECT_EQ(indices->GetPool(), D3DPOOL_MANAGED);
    // Two bytes per index put the third one at byte 4.
    EXPECT_EQ(indices->GetBytes()[4], 2u) << "the third index";
    // Four positions of three floats take 4 * 12 = 48 bytes.
    EXPECT_EQ(D3D().GetStreamSource(0)->GetBytes().size(), 48u);
}

} // namespace
} // namespace orvo_dx::test
