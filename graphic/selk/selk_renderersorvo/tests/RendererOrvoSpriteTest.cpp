/*
 * Checks how a sprite renderer turns per-particle data into what the engine draws. The tests write
 * as a particle system does, locking a channel by interface ID and following a pointer and stride,
 * then read the result from the sprite list, effect and render task. The usual path is Initialize,
 * which builds the list and task, CreateParticleData, which switches a channel on, a lock that
 * hands it out, and EndUpdate, which converts float colours and tile numbers. Order matters:
 * setters act differently before Initialize, and EndUpdate leaves tiles alone until they have been
 * locked.
 */
#include "RendererFixture.h"

#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <orvo/ArraySpriteInfo.h>
#include <orvo/Effect.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <base/OrientedBox3D.h>
#include <base/Vector2.h>

#include <limits>
#include <memory>

namespace selk_renderer_test {
namespace {

using selk_renderer::RendererOrvoSprite;
using Modulate = orvo_shader::Effect_1Tex_Modulate;

// The readers below check neither for null nor for the index range. A test must have called
// Initialize, and created the channel whose data it wants, before it uses them.
class RendererOrvoSpriteTest : public RendererFixture {
protected:
    // A sprite renderer as a particle system uses it: through its
    // effects-engine side.
    struct Lock {
        void* data = nullptr;
        uint32_t stride = 0;
    };
    template <class T>
    static selk::ParticleData<T> Locked(RendererOrvoSprite& renderer, uint32_t id)
    {
        // An ID that is not served leaves the view with null data and a stride of 0, which the
        // tests rely on. The lock is still open when the view is returned; for size and rotation
        // it stays counted until UnlockParticleData gets the same ID.
        selk::ParticleData<T> view;
        static_cast<selk::Renderer&>(renderer).LockParticleData(id, view, selk::DataAccessType{});
        return view;
    }
    static Modulate& EffectOf(RendererOrvoSprite& renderer)
    {
        // The cast is unchecked. It holds because Initialize creates an effect of the modulate
        // class and SetEffect refuses a different class, but before Initialize GetEffect returns
        // null, so this must not be called then.
        return *static_cast<Modulate*>(renderer.GetEffect());
    }
    static oxa::RefPtr<orvo::Texture> MakeTexture()
    {
        // The returned pointer is the sole holder at first, so a test can later tell from the
        // reference count whether the renderer and its effect have let go of the texture.
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    }
    static uint32_t PackedColor(RendererOrvoSprite& renderer, uint32_t index)
    {
        // The value reads red, green, blue, alpha from the highest byte down: 0xFF7F003F is red
        // 255, green 127, blue 0 and alpha 63.
        oxa::ColorPacked* colors = nullptr;
        renderer.GetSpriteList()->GetArrayVertexColor()->ModifyBegin(colors);
        const uint32_t value = colors[index].GetValue();
        renderer.GetSpriteList()->GetArrayVertexColor()->ModifyEnd();
        return value;
    }
    static orvo::SpriteInfo& Record(RendererOrvoSprite& renderer, uint32_t index)
    {
        // This goes straight to the array and past the renderer's own lock count, so a look at a
        // record does not disturb the counts the tests compare.
        orvo::SpriteInfo* records = nullptr;
        renderer.GetSpriteList()->GetArraySpriteInfo()->ModifyBegin(records);
        renderer.GetSpriteList()->GetArraySpriteInfo()->ModifyEnd();
        return records[index];
    }
};

TEST_F(RendererOrvoSpriteTest, InitializeBuildsTheSpriteListTaskAndNeverCulledInstance)
{
    RendererOrvoSprite renderer;
    EXPECT_EQ(renderer.GetSpriteList(), nullptr);
    EXPECT_EQ(renderer.GetEffect(), nullptr);
    EXPECT_EQ(renderer.RendererType(), selk::RendererTypeSprite);
    // Set before the list exists, so the flag has to be remembered and passed on when Initialize
    // creates the list.
    renderer.SetCylindricalBillboarding(true);
    ASSERT_TRUE(renderer.Initialize(8));
    EXPECT_TRUE(renderer.IsInitialized());

    orvo::SpriteList* list = renderer.GetSpriteList();
    ASSERT_NE(list, nullptr);
    // Rotation stays off until the rotation channel is created; the next test sees it switch on.
    EXPECT_FALSE(list->IsRotationEnabled());
    EXPECT_TRUE(list->IsCylindricalBillboarding());
    EXPECT_EQ(list->GetSortMode(), 0u);
    ASSERT_NE(list->GetArrayVertexPos(), nullptr);
    EXPECT_EQ(list->GetArrayVertexPos()->GetNumberOfElements(), 8u);

    ASSERT_NE(renderer.GetEffect(), nullptr);
    // This comparison is what entitles EffectOf to its unchecked cast on the next line.
    EXPECT_EQ(renderer.GetEffect()->GetClassID(), Modulate::kClassID);
    const Modulate& effect = EffectOf(renderer);
    float alpha = 0.0f;
    effect.m_material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 1.0f);
    // Get writes through its argument, so the lambda turns it into a value that can be compared in
    // one expression.
    auto packed = [](const orvo::COLOR_U32& color) {
        uint32_t value = 0;
        color.Get(value);
        return value;
    };
    EXPECT_EQ(packed(effect.m_material.m_emitted), 0xFFFFFFFFu);
    EXPECT_EQ(packed(effect.m_material.m_ambient), 0x000000FFu);
    EXPECT_EQ(packed(effect.m_material.m_diffuse), 0x000000FFu);
    EXPECT_EQ(packed(effect.m_material.m_specular), 0x000000FFu);
    // These are the defaults for ordinary alpha blending: source times its alpha plus destination
    // times one minus that alpha.
    EXPECT_EQ(effect.m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(effect.m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_EQ(effect.m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(effect.m_addressU.Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(effect.m_addressV.Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(effect.m_texCoordId.Get(), 0);

    // Follows the chain the engine walks when drawing: node, object, geometric instance, one level
    // of detail, one render task. The task must point at the very list and effect the getters
    // return, or later changes through the renderer would not reach the screen.
    nevra::Object* object = renderer.GetNode()->GetObject();
    ASSERT_NE(object, nullptr);
    nevra::GeometricInstance* instance = object->GetGeometricInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->GetNumberOfLOD(), 1u);
    nevra::GeometricInstanceLOD* level = instance->GetLOD(0);
    ASSERT_EQ(level->GetNumberOfRenderTask(), 1u);
    orvo::RenderTask* task = level->GetRenderTask(0);
    EXPECT_EQ(task, renderer.GetRenderTask());
    EXPECT_EQ(task->GetPrimitive(), list);
    EXPECT_EQ(task->GetEffect(), renderer.GetEffect());
    ASSERT_NE(task->GetRenderState(), nullptr);
    const oxa::RefPtr<oxa::OrientedBox3D> box(level->GetPrimitiveBoundingVolume(0)->GetOrientedBox3D());
    ASSERT_NE(box, nullptr);
    // A box with the largest finite float as its extent around the origin covers any position a
    // particle can take, so the instance is not culled although the sprites move without a new
    // bounding volume.
    EXPECT_EQ(box->Extents().x, std::numeric_limits<float>::max());
    EXPECT_EQ(box->Extents().z, std::numeric_limits<float>::max());
    EXPECT_EQ(box->Center().x, 0.0f);
}

TEST_F(RendererOrvoSpriteTest, EachChannelIsServedFromTheSpriteListArrays)
{
    RendererOrvoSprite renderer;
    // Nothing to serve before the sprite list exists.
    EXPECT_FALSE(renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID));
    // Set before Initialize on purpose: the size must survive until the records are created, where
    // it is checked further down.
    renderer.SetDefaultSpriteSize(2.0f, 3.0f);
    ASSERT_TRUE(renderer.Initialize(4));
    orvo::SpriteList* list = renderer.GetSpriteList();

    struct Case {
        uint32_t id;
        bool served;
        uint32_t stride;
    };
    // Size and rotation report the stride of a whole SpriteInfo because both are fields inside one
    // record, while a tile is a single byte per particle. The last two IDs are refused, so their
    // views must stay empty.
    const Case cases[] = {
        {selk::IPositionV3::ClassInterfaceID, true, sizeof(oxa::Vector3)},
        {selk::IColorRGBA::ClassInterfaceID, true, sizeof(oxa::ColorPacked)},
        {selk::ISpriteWidthHeight::ClassInterfaceID, true, sizeof(orvo::SpriteInfo)},
        {selk::ISpriteRotation::ClassInterfaceID, true, sizeof(orvo::SpriteInfo)},
        {selk::IColorRGBAF::ClassInterfaceID, true, sizeof(selk::ColorRGBAF)},
        {selk::ISpriteTextureTiling1::ClassInterfaceID, true, 1},
        {selk::ILifeTime::ClassInterfaceID, false, 0},
        {selk::IScaleV3::ClassInterfaceID, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(renderer.CreateParticleData(c.id), c.served);
        const selk::ParticleData<uint8_t> view = Locked<uint8_t>(renderer, c.id);
        EXPECT_EQ(view.m_Stride, c.stride);
        EXPECT_EQ(view.m_Data != nullptr, c.served);
        // Called for refused IDs as well, which must do no harm. For size and rotation it brings
        // the lock count back to 0 before the counting below starts.
        renderer.UnlockParticleData(c.id);
    }
    oxa::Vector3* positions = nullptr;
    list->GetArrayVertexPos()->ModifyBegin(positions);
    // The same address proves that the particle system writes positions directly into the sprite
    // list, with no copy at the end of an update.
    EXPECT_EQ(static_cast<void*>(Locked<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID).m_Data),
              static_cast<void*>(positions));
    renderer.UnlockParticleData(selk::IPositionV3::ClassInterfaceID);

    // The records exist with the size set before Initialize; rotation and the
    // first texture coordinates are on.
    ASSERT_NE(list->GetArraySpriteInfo(), nullptr);
    // Index 3 is the last of the four records, so this shows that the default size was written to
    // the whole array and not just to its start.
    EXPECT_EQ(Record(renderer, 3).GetWidth(), 2.0f);
    EXPECT_EQ(Record(renderer, 3).GetHeight(), 3.0f);
    EXPECT_TRUE(list->IsRotationEnabled());
    EXPECT_TRUE(list->IsTexCoordEnabled(0));
    // The float colour channel replaced the packed array by a white one.
    EXPECT_EQ(PackedColor(renderer, 2), 0xFFFFFFFFu);

    // Size and rotation write into the same records.
    const selk::ParticleData<float> rotation = Locked<float>(renderer, selk::ISpriteRotation::ClassInterfaceID);
    const selk::ParticleData<selk::SpriteWidthHeight> size =
        Locked<selk::SpriteWidthHeight>(renderer, selk::ISpriteWidthHeight::ClassInterfaceID);
    // Each of the two locks counts once, although they open the same array. The views start at
    // their own field of record 0, so one stride further lies that field in record 1: the writes
    // below give record 1 a rotation of 0.5 and a width of 7.
    EXPECT_EQ(renderer.GetSpriteInfoLockCount(), 2u);
    EXPECT_TRUE(list->GetArraySpriteInfo()->IsModifying());
    *reinterpret_cast<float*>(static_cast<uint8_t*>(static_cast<void*>(rotation.m_Data)) + rotation.m_Stride) = 0.5f;
    reinterpret_cast<selk::SpriteWidthHeight*>(static_cast<uint8_t*>(static_cast<void*>(size.m_Data)) + size.m_Stride)
        ->m_Width = 7.0f;
    renderer.UnlockParticleData(selk::ISpriteRotation::ClassInterfaceID);
    // The first unlock lowers the count from 2 to 1. The array has to stay open, because the size
    // view is still in use; the second unlock closes it.
    EXPECT_TRUE(list->GetArraySpriteInfo()->IsModifying());
    renderer.UnlockParticleData(selk::ISpriteWidthHeight::ClassInterfaceID);
    EXPECT_FALSE(list->GetArraySpriteInfo()->IsModifying());
    EXPECT_EQ(renderer.GetSpriteInfoLockCount(), 0u);
    // An unlock too many is ignored.
    renderer.UnlockParticleData(selk::ISpriteWidthHeight::ClassInterfaceID);
    // If the surplus unlock were counted, the next lock would start from a wrong number and the
    // array would no longer open and close in step with its users.
    EXPECT_EQ(renderer.GetSpriteInfoLockCount(), 0u);
    EXPECT_EQ(Record(renderer, 1).GetRotation(), 0.5f);
    EXPECT_EQ(Record(renderer, 1).GetWidth(), 7.0f);

    // After Initialize the new size must reach both the list's common size and the records already
    // there: the height of record 0 goes from 3 to 6.
    renderer.SetDefaultSpriteSize(5.0f, 6.0f);
    EXPECT_EQ(list->GetSpriteWidth(), 5.0f);
    EXPECT_EQ(Record(renderer, 0).GetHeight(), 6.0f);

    // Destruction: rotation off, float colours and tiles gone.
    for (const Case& c : cases)
        renderer.DestroyParticleData(c.id);
    EXPECT_FALSE(list->IsRotationEnabled());
    EXPECT_EQ(renderer.GetColorParticleData(), nullptr);
    // A destroyed channel locks like one that was never served: the view comes back with null
    // data.
    EXPECT_EQ(Locked<uint8_t>(renderer, selk::ISpriteTextureTiling1::ClassInterfaceID).m_Data, nullptr);
    // Ending an update without tiles builds no coordinates.
    renderer.SetCurParticleCount(4);
    renderer.EndUpdate();
}

TEST_F(RendererOrvoSpriteTest, TheCountDrawsUpToTheCapacityAndHidesAtZero)
{
    RendererOrvoSprite renderer;
    renderer.SetCurParticleCount(3); // before Initialize only the count moves
    EXPECT_EQ(renderer.GetCurParticleCount(), 3u);
    ASSERT_TRUE(renderer.Initialize(8));
    struct Case {
        uint32_t count;
        bool visible;
        uint32_t drawn;
    };
    // The order of the cases matters. A count of 10 is cut to the capacity of 8, giving 16
    // triangles; 0 hides the task but leaves the 8 sprites of the case before; 5 shows it again
    // with 10 triangles.
    for (const Case& c : {Case{10, true, 8}, Case{0, false, 8}, Case{5, true, 5}, Case{8, true, 8}}) {
        SCOPED_TRACE(c.count);
        renderer.SetCurParticleCount(c.count);
        EXPECT_EQ(renderer.GetRenderTask()->IsVisible(), c.visible);
        EXPECT_EQ(renderer.GetSpriteList()->GetNumberOfTriangles(), 2 * c.drawn);
    }
}

TEST_F(RendererOrvoSpriteTest, EndUpdatePacksFloatColoursUnderTheBlendingAlpha)
{
    RendererOrvoSprite renderer;
    ASSERT_TRUE(renderer.Initialize(4));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IColorRGBAF::ClassInterfaceID));
    // One less than the capacity, so that element 3 lies past the count and shows where the
    // conversion stops.
    renderer.SetCurParticleCount(3);

    // Nothing was handed out: nothing is converted.
    selk::ParticleData<selk::ColorRGBAF> colors =
        Locked<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
    colors[0] = Rgba(1.0f, 0.5f, 0.0f, 0.25f);
    colors[1] = Rgba(0.0f, 0.0f, 1.0f, 1.0f, 0); // the RGB packing ignores the flags
    colors[3] = Rgba(0.0f, 0.0f, 0.0f, 0.0f);   // past the count
    // Written after the assignment, so the element has cleared flags whatever assigning a colour
    // does to them.
    colors[1].m_Modified = 0;
    renderer.EndUpdate();
    // Channels are multiplied by 255 and truncated, not rounded: 0.5 gives 127.5 and so 0x7F, 0.25
    // gives 63.75 and so 0x3F.
    EXPECT_EQ(PackedColor(renderer, 0), 0xFF7F003Fu);
    EXPECT_EQ(PackedColor(renderer, 1), 0x0000FFFFu);
    EXPECT_EQ(PackedColor(renderer, 2), 0xFFFFFFFFu);
    // Element 3 was set to all zeros but lies past the count of 3, so it keeps the white from the
    // creation of the channel.
    EXPECT_EQ(PackedColor(renderer, 3), 0xFFFFFFFFu);
    EXPECT_EQ(colors[1].m_Modified, 0);

    // Not handed out again: the packed colours stay even when the floats move.
    colors[0] = Rgba(0.0f, 0.0f, 0.0f, 1.0f);
    // The write above goes through the view of the earlier lock. Without a new lock the renderer
    // takes the floats as unchanged and skips the conversion.
    renderer.EndUpdate();
    EXPECT_EQ(PackedColor(renderer, 0), 0xFF7F003Fu);

    // The blending alpha converts at once, and again at the next update.
    colors[2] = Rgba(1.0f, 1.0f, 1.0f, 1.0f);
    renderer.SetBlendingAlpha(128);
    EXPECT_EQ(renderer.GetBlendingAlpha(), 128u);
    // The alpha of 1 is scaled by the blending alpha, 1 * 128 = 0x80. Element 0 is black now,
    // which shows that the floats skipped by the last update were read this time.
    EXPECT_EQ(PackedColor(renderer, 0), 0x00000080u);
    EXPECT_EQ(PackedColor(renderer, 2), 0xFFFFFF80u);
    colors[2] = Rgba(1.0f, 0.0f, 0.0f, 1.0f);
    // No lock came before this update either; the change of blending alpha alone is what makes it
    // convert.
    renderer.EndUpdate();
    EXPECT_EQ(PackedColor(renderer, 2), 0xFF000080u);

    // HSV mode converts only the elements whose flags are set.
    renderer.IsColorHSV(true);
    // Back to 255, so that the alpha bytes expected below come from the elements alone.
    renderer.SetBlendingAlpha(255);
    colors = Locked<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
    colors[0] = Hsva(120.0f, 1.0f, 1.0f, 1.0f);
    colors[1] = Hsva(240.0f, 1.0f, 1.0f, 1.0f);
    // Just the alpha flag is left set, again after the assignment. The colour bytes must stay as
    // packed before, 0x0000FF, while alpha 0.5 becomes 127, or 0x7F.
    colors[1].m_Modified = selk::ColorRGBAF::kAlphaModified;
    colors[1].a = 0.5f;
    renderer.EndUpdate();
    EXPECT_EQ(PackedColor(renderer, 0), 0x00FF00FFu);
    // Only its alpha moved, against the colour packed before.
    EXPECT_EQ(PackedColor(renderer, 1), 0x0000FF7Fu);
    // The HSV conversion clears the flags of what it has converted, so an element is not converted
    // again until someone marks it.
    EXPECT_EQ(colors[0].m_Modified, 0);
}

TEST_F(RendererOrvoSpriteTest, SetBlendingAlphaWithoutFloatColoursOnlyStoresIt)
{
    RendererOrvoSprite renderer;
    renderer.SetBlendingAlpha(10);
    ASSERT_TRUE(renderer.Initialize(2));
    // Creates the packed channel, for which there is no float array. Setting the alpha and ending
    // an update must both cope with that missing array.
    ASSERT_TRUE(renderer.CreateParticleData(selk::IColorRGBA::ClassInterfaceID));
    renderer.SetCurParticleCount(2);
    renderer.SetBlendingAlpha(20);
    EXPECT_EQ(renderer.GetBlendingAlpha(), 20u);
    renderer.EndUpdate();
}

TEST_F(RendererOrvoSpriteTest, TilesBecomeTextureCornersAtEveryEndOfUpdate)
{
    struct Case {
        uint32_t u, v;
        uint8_t tile;
        oxa::Vector2 low, high;
    };
    // The tile number counts along u first. For 4 by 2 and tile 5 the column is 5 % 4 = 1 and the
    // row 5 / 4 = 1, so the corners run from (1/4, 1/2) to (2/4, 2/2). The number is not limited
    // to the grid: tile 3 of a 1 by 1 grid lands in row 3, from 3 to 4.
    const Case cases[] = {
        {4, 2, 5, {0.25f, 0.5f}, {0.5f, 1.0f}},
        {4, 2, 0, {0.0f, 0.0f}, {0.25f, 0.5f}},
        {1, 1, 0, {0.0f, 0.0f}, {1.0f, 1.0f}},
        {1, 1, 3, {0.0f, 3.0f}, {1.0f, 4.0f}},
        // A count of 0 counts as one tile along that side.
        {0, 2, 1, {0.0f, 0.5f}, {1.0f, 1.0f}},
        {2, 0, 1, {0.5f, 0.0f}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "x" << c.v << " tile " << int(c.tile));
        RendererOrvoSprite renderer;
        ASSERT_TRUE(renderer.Initialize(3));
        renderer.SetTextureTiling(c.u, c.v);
        ASSERT_TRUE(renderer.CreateParticleData(selk::ISpriteTextureTiling1::ClassInterfaceID));
        renderer.SetCurParticleCount(2);
        renderer.EndUpdate(); // not handed out yet: the default corners stay
        oxa::Vector2 low, high;
        Record(renderer, 1).GetTexCoord0(low, high);
        EXPECT_EQ(high.x, 1.0f);

        selk::ParticleData<uint8_t> tiles = Locked<uint8_t>(renderer, selk::ISpriteTextureTiling1::ClassInterfaceID);
        tiles[1] = c.tile;
        renderer.UnlockParticleData(selk::ISpriteTextureTiling1::ClassInterfaceID);
        renderer.EndUpdate();
        Record(renderer, 1).GetTexCoord0(low, high);
        EXPECT_EQ(low.x, c.low.x);
        EXPECT_EQ(low.y, c.low.y);
        EXPECT_EQ(high.x, c.high.x);
        EXPECT_EQ(high.y, c.high.y);
        // EndUpdate writes the corners into the shared records and must leave no lock counted
        // behind it.
        EXPECT_EQ(renderer.GetSpriteInfoLockCount(), 0u);
    }
}

TEST_F(RendererOrvoSpriteTest, TextureEffectBlendingAndSortModes)
{
    RendererOrvoSprite renderer;
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture();
    // Before Initialize there is no effect: only the texture is held.
    renderer.SetTexture(texture.Get());
    renderer.SetBlendingMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_MAX);
    renderer.SetSortMode(static_cast<orvo::SpriteList::SortMode>(2));
    ASSERT_TRUE(renderer.Initialize(2));
    EXPECT_EQ(renderer.GetTexture(), texture.Get());
    EXPECT_EQ(EffectOf(renderer).m_texture.Get(), texture.Get());
    // The mode set before Initialize is not remembered, unlike the texture: the new effect starts
    // with its default blending.
    EXPECT_EQ(EffectOf(renderer).m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);

    // A null texture keeps the held one and clears the effect's.
    renderer.SetTexture(nullptr);
    EXPECT_EQ(renderer.GetTexture(), texture.Get());
    EXPECT_EQ(EffectOf(renderer).m_texture.Get(), nullptr);
    const oxa::RefPtr<orvo::Texture> other = MakeTexture();
    renderer.SetTexture(other.Get());
    EXPECT_EQ(renderer.GetTexture(), other.Get());
    // The one reference left is the test's own, so both the renderer and the effect have released
    // the replaced texture.
    EXPECT_EQ(texture->GetRefCount(), 1);

    // A file that does not load counts as null.
    renderer.SetTextureFromFile("/nowhere/missing.png");
    EXPECT_EQ(renderer.GetTexture(), other.Get());
    EXPECT_EQ(EffectOf(renderer).m_texture.Get(), nullptr);

    renderer.SetBlendingMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_SUBTRACT);
    EXPECT_EQ(EffectOf(renderer).m_blendSrc.Get(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(EffectOf(renderer).m_blendDst.Get(), orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_EQ(EffectOf(renderer).m_blendOp.Get(), orvo::OUTPUTBLENDOP_SUBTRACT);

    renderer.SetSortMode(static_cast<orvo::SpriteList::SortMode>(3));
    EXPECT_EQ(renderer.GetSpriteList()->GetSortMode(), 3u);

    // Only the one-texture modulate class is taken, its parameters as given.
    orvo::Effect* first = renderer.GetEffect();
    // Null has to leave the current effect in place. The check after the foreign effect covers
    // both refusals, since it compares with the effect from before the two calls.
    renderer.SetEffect(nullptr);
    // Takes the first registered class, or the second when the first is the modulate class itself,
    // so the effect is a real one of a different class.
    const oxa::RefPtr<orvo::ResourceParameterized> foreign(
        orvo::ResourceParameterizedFactory::Create(orvo_shader::GetEffectRegistrations()[0].m_classID ==
                                                           Modulate::kClassID
                                                       ? orvo_shader::GetEffectRegistrations()[1].m_classID
                                                       : orvo_shader::GetEffectRegistrations()[0].m_classID));
    ASSERT_NE(dynamic_cast<orvo::Effect*>(foreign.Get()), nullptr);
    renderer.SetEffect(static_cast<orvo::Effect*>(foreign.Get()));
    EXPECT_EQ(renderer.GetEffect(), first);
    const oxa::RefPtr<orvo::ResourceParameterized> second(orvo::ResourceParameterizedFactory::Create(Modulate::kClassID));
    // Set before the effect is handed over, so that a renderer which wrote its own blending into
    // the new effect would be noticed.
    static_cast<Modulate*>(second.Get())->m_blendOp.Set(orvo::OUTPUTBLENDOP_MIN);
    renderer.SetEffect(static_cast<orvo::Effect*>(second.Get()));
    EXPECT_EQ(renderer.GetEffect(), second.Get());
    EXPECT_EQ(renderer.GetRenderTask()->GetEffect(), second.Get());
    EXPECT_EQ(EffectOf(renderer).m_blendOp.Get(), orvo::OUTPUTBLENDOP_MIN);

    // The result is compared with the address of the RendererOrvo base, because that is the type
    // it gets cast back to. A different base of the same object could have another address.
    EXPECT_EQ(renderer.QueryRendererInterface(selk::RendererPlatformOrvo),
              static_cast<selk_renderer::RendererOrvo*>(&renderer));
    EXPECT_EQ(renderer.QueryRendererInterface(selk::RendererPlatformGeneric), nullptr);
}

TEST_F(RendererOrvoSpriteTest, AClonesTakesTextureSizeTilingBillboardingAndColourModeOnly)
{
    RendererOrvoSprite source;
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture();
    source.SetTexture(texture.Get());
    source.SetDefaultSpriteSize(3.0f, 4.0f);
    source.SetTextureTiling(4, 2);
    source.SetCylindricalBillboarding(true);
    source.IsColorHSV(true);
    ASSERT_TRUE(source.Initialize(6));
    // Alpha and blending are changed on the source so that their absence in the clone shows: it
    // must report 255 and, once initialized, the default blending.
    source.SetBlendingAlpha(7);
    source.SetBlendingMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_MAX);

    // Clone hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<selk::Renderer> cloned(source.Clone());
    auto* clone = dynamic_cast<RendererOrvoSprite*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsInitialized());
    EXPECT_EQ(clone->GetTexture(), texture.Get());
    float width = 0, height = 0;
    clone->GetDefaultSpriteSize(width, height);
    EXPECT_EQ(width, 3.0f);
    EXPECT_EQ(height, 4.0f);
    uint32_t u = 0, v = 0;
    clone->GetTextureTiling(u, v);
    EXPECT_EQ(u, 4u);
    EXPECT_EQ(v, 2u);
    EXPECT_TRUE(clone->IsCylindricalBillboarding());
    EXPECT_TRUE(clone->IsColorHSV());
    // The capacity is already known to the clone, although it has no sprite list or effect until
    // its own Initialize.
    EXPECT_EQ(clone->GetMaxParticleCount(), 6u);
    EXPECT_EQ(clone->GetBlendingAlpha(), 255u);
    EXPECT_EQ(clone->GetEffect(), nullptr);
    ASSERT_TRUE(clone->Initialize(6));
    EXPECT_EQ(EffectOf(*clone).m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(EffectOf(*clone).m_texture.Get(), texture.Get());
    // Sharing the node would make the two renderers move and draw together.
    EXPECT_NE(clone->GetNode(), source.GetNode());
}

} // namespace
} // namespace selk_renderer_test
