/*
 * Runs SkinVertices on small hand-made meshes and compares the results with sums that can be done
 * on paper. Skin gathers the vectors into a SkinningInput, makes the call and returns both output
 * arrays. A vertex has one word of four bone indices and influences - 1 stored weights, the last
 * influence taking the remainder to 1. Most palettes are plain translations, so each bone's share
 * shows up as an offset along an axis.
 */
#include <orvo_gl/Skinning.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvo_gl_test {
namespace {

uint32_t Bones(uint8_t a, uint8_t b = 0, uint8_t c = 0, uint8_t d = 0)
{
    // Copied bytewise, so that the first influence's bone is the first byte in memory on a machine
    // of either byte order, as a shift into the word would not ensure.
    const uint8_t bytes[4] = {a, b, c, d};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

oxa::Matrix44 Translation(float x, float y, float z)
{
    oxa::Matrix44 m;
    return m.SetTranslation(oxa::Vector3(x, y, z));
}

void ExpectNear(const oxa::Vector3& actual, const oxa::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct Skinned {
    oxa::Vector<oxa::Vector3> positions;
    oxa::Vector<oxa::Vector3> normals;
};

Skinned Skin(const std::vector<oxa::Vector3>& positions, const std::vector<oxa::Vector3>& normals,
             const std::vector<uint32_t>& indices, const std::vector<float>& weights, uint32_t influences,
             const std::vector<oxa::Matrix44>& palette)
{
    orvo_api::SkinningInput input;
    input.positions = positions.data();
    input.vertexCount = static_cast<uint32_t>(positions.size());
    // Null, not a pointer to an empty array, stands for absent normals; the weights below follow
    // the same rule.
    input.normals = normals.empty() ? nullptr : normals.data();
    input.blendingIndices = indices.data();
    input.blendingIndexCount = static_cast<uint32_t>(indices.size());
    input.weights = weights.empty() ? nullptr : weights.data();
    input.weightCount = static_cast<uint32_t>(weights.size());
    input.influences = influences;
    Skinned out;
    orvo_api::SkinVertices(input, &palette, out.positions, out.normals);
    return out;
}

TEST(GLSkinning, TheLastInfluenceTakesWhatTheStoredWeightsLeave)
{
    const std::vector<oxa::Matrix44> palette = {Translation(4, 0, 0), Translation(0, 8, 0)};
    const Skinned out = Skin({{1, 1, 1}}, {}, {Bones(0, 1)}, {0.25f}, 2, palette);
    ASSERT_EQ(out.positions.size(), 1u);
    // 0.25 (5, 1, 1) + 0.75 (1, 9, 1)
    ExpectNear(out.positions[0], {2.0f, 7.0f, 1.0f});
    EXPECT_TRUE(out.normals.empty());
}

TEST(GLSkinning, OneInfluenceWithoutWeightsIsItsBoneAlone)
{
    const std::vector<oxa::Matrix44> palette = {Translation(1, 0, 0), Translation(0, 1, 0), Translation(0, 0, 5)};
    // With one influence no weight is stored and the remainder is the whole 1. Vertex 1 names bone
    // 0, so (1, 2, 3) moves by (1, 0, 0) to (2, 2, 3).
    const Skinned out = Skin({{0, 0, 0}, {1, 2, 3}}, {}, {Bones(2), Bones(0)}, {}, 1, palette);
    ExpectNear(out.positions[0], {0, 0, 5});
    ExpectNear(out.positions[1], {2, 2, 3});
}

TEST(GLSkinning, NormalsTurnWithTheBoneButIgnoreItsTranslation)
{
    oxa::Matrix44 turnAndMove;
    turnAndMove.SetRotationZ(1.5707963f);
    // Elements 3, 7 and 11 hold the translation. They are written after the rotation is set, so
    // that setting it cannot overwrite them.
    turnAndMove.m[3] = 10.0f;
    turnAndMove.m[7] = -20.0f;
    turnAndMove.m[11] = 30.0f;
    const Skinned out = Skin({{0, 0, 0}}, {{1, 0, 0}}, {Bones(0)}, {}, 1, {turnAndMove});
    ExpectNear(out.positions[0], {10, -20, 30});
    ASSERT_EQ(out.normals.size(), 1u);
    ExpectNear(out.normals[0], {0, 1, 0});
}

TEST(GLSkinning, ABoneBeyondThePaletteOrAMissingIndexLeavesTheVertexInPlace)
{
    const std::vector<oxa::Matrix44> palette = {Translation(1, 0, 0)};
    // Vertex 1 has no blending index: the index array is one short.
    const Skinned out = Skin({{1, 2, 3}, {4, 5, 6}}, {{0, 0, 1}, {0, 1, 0}}, {Bones(9)}, {}, 1, palette);
    ExpectNear(out.positions[0], {1, 2, 3});
    ExpectNear(out.positions[1], {4, 5, 6});
    ExpectNear(out.normals[0], {0, 0, 1});
}

TEST(GLSkinning, InfluencesBeyondTheFourIndexBytesAreIgnoredAndWeightsKeepTheirStride)
{
    // Six influences: five stored weights per vertex, the first four used.
    const std::vector<oxa::Matrix44> palette = {Translation(1, 0, 0), Translation(0, 1, 0), Translation(0, 0, 1),
                                                Translation(-1, 0, 0)};
    // One row per vertex. Vertex 1 starts at the sixth float and gives bone 1 the full weight,
    // hence (0, 1, 0). A stride of four would start one float early and move the 1 to bone 2,
    // giving (0, 0, 1).
    const std::vector<float> weights = {0.5f, 0.25f, 0.125f, 0.125f, 0.0f, //
                                        0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    const Skinned out =
        Skin({{0, 0, 0}, {0, 0, 0}}, {}, {Bones(0, 1, 2, 3), Bones(0, 1, 2, 3)}, weights, 6, palette);
    ExpectNear(out.positions[0], {0.5f - 0.125f, 0.25f, 0.125f});
    ExpectNear(out.positions[1], {0, 1, 0});
}

} // namespace
} // namespace orvo_gl_test
