// The vertex-array, colour-material, blend-equation and matrix-stack states
// of the draws of a frame:
// within a frame a draw sends only what changed since the draw before, the
// frame leaves the states every draw outside a frame leaves, and what other
// code changed between frames is corrected by the next draw. The pictures
// are the same as the tasks drawn one by one outside a frame.

#include <CommandFixture.h>
#include <DrawTestSupport.h>
#include <FrameScene.h>
#include <GLFixture.h>

#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderStateCache.h>
#include <orvo/RenderStateValue.h>
#include <orvo_gl/TransformState.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace orvo_gl_test {
namespace {

// How a quad of the scene feeds its vertices.
struct QuadKind {
    enum Colors { kNone, kDiffuse, kEmitted } colors;
    bool texCoords;
    bool normals;
};

class FrameStatesTest : public GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        m_scene = std::make_unique<FrameScene>(CreateDevice());
        m_effect = m_scene->UnlitEffect(0xFF80C0FFu);
    }
    void TearDown() override
    {
        m_scene.reset();
        GLFixture::TearDown();
    }

    // A task of a quad 5 units ahead over world x `left` to `left` + 2 and
    // z -2 to 2, its vertex colours 0xAARRGGBB, drawn with `effect` (the
    // scene's unlit textured one without).
    orvo::RenderTask* Quad(float left, const QuadKind& kind, uint32_t argb = 0xFFFF0000u,
                           orvo::Effect* effect = nullptr)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> quad = orvo::IndexedTriangleList::Create();
        const std::vector<oxa::Vector3> corners = {
            {left, 5, -2}, {left + 2, 5, -2}, {left + 2, 5, 2}, {left, 5, 2}};
        // Both windings, whatever the culling.
        const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        quad->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
        quad->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(12, indices.data()));
        const std::vector<oxa::ColorPacked> colors(4, oxa::ColorPacked(argb));
        if (kind.colors == QuadKind::kDiffuse)
            quad->SetArrayVertexColor(orvo::ArrayVertexColor::Create(4, colors.data()));
        if (kind.colors == QuadKind::kEmitted)
            quad->SetArrayVertexColorEmitted(orvo::ArrayVertexColor::Create(4, colors.data()));
        if (kind.texCoords) {
            const std::vector<oxa::Vector2> coords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            quad->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(4, coords.data()));
        }
        if (kind.normals) {
            const std::vector<oxa::Vector3> normals(4, oxa::Vector3(0, -1, 0));
            quad->SetArrayVertexNormal(orvo::ArrayVertexNormal::Create(4, normals.data()));
        }
        return m_scene->Task(quad.Get(), effect ? effect : m_effect);
    }

    static std::vector<uint8_t> Picture() { return gl_test::ReadPixels(0, 0, kWidth, kHeight); }

    // Two frames of `tasks`, the second replaying what the first compiled,
    // each draw the picture of the tasks drawn one by one outside a frame and
    // leave the colour material and its array off and the last unit
    // client-active.
    void ExpectFramesDrawAsOneByOne(const std::vector<orvo::RenderTask*>& tasks)
    {
        m_scene->DrawTasksOutsideAFrame(tasks); // compiles every task
        m_scene->DrawTasksOutsideAFrame(tasks);
        const std::vector<uint8_t> oneByOne = Picture();
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            m_scene->DrawTasks(tasks);
            EXPECT_TRUE(Picture() == oneByOne) << "the frame differs from its tasks drawn one by one";
            EXPECT_FALSE(gl_test::IsEnabled("GL_COLOR_MATERIAL"));
            EXPECT_EQ(gl_draw_test::GetClientActiveUnit(), static_cast<uint32_t>(Body().textureUnitCount - 1));
            EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));
        }
    }

    std::unique_ptr<FrameScene> m_scene;
    orvo_test::TestEffect* m_effect = nullptr;
};

TEST_F(FrameStatesTest, AMixedFrameDrawsWhatItsTasksDrawOneByOneAndLeavesTheColourMaterialOff)
{
    // Neighbours overlap, so each draw shows over the one before.
    const std::vector<orvo::RenderTask*> tasks = {
        Quad(-5.0f, {QuadKind::kDiffuse, true, false}, 0xFFFF0000u),
        Quad(-3.5f, {QuadKind::kNone, true, false}),
        Quad(-2.0f, {QuadKind::kEmitted, true, false}, 0xFF00FF00u),
        Quad(-0.5f, {QuadKind::kDiffuse, false, false}, 0xFF0000FFu),
        Quad(1.0f, {QuadKind::kDiffuse, true, true}, 0xFFFFFF00u),
        Quad(2.5f, {QuadKind::kNone, false, true}),
        Quad(3.0f, {QuadKind::kDiffuse, true, false}, 0xFF00FFFFu),
    };
    ExpectFramesDrawAsOneByOne(tasks);
}

// Passes of the vertex colour alone (no stage, no coordinates) among
// textured ones, in runs and alone, with and without coordinate arrays of
// their own.
TEST_F(FrameStatesTest, PassesOfTheVertexColourAloneAmongTexturedOnesDrawAsTheyDoOneByOne)
{
    orvo::Effect* colour = m_scene->ColourEffect();
    const QuadKind plain{QuadKind::kDiffuse, false, false};
    const QuadKind textured{QuadKind::kDiffuse, true, false};
    const std::vector<orvo::RenderTask*> tasks = {
        Quad(-5.0f, textured, 0xFFFF0000u),
        Quad(-4.5f, plain, 0xFF00FF00u, colour),
        Quad(-4.0f, plain, 0xFF0000FFu, colour),
        Quad(-3.5f, textured, 0xFFFFFF00u, colour),
        Quad(-3.0f, plain, 0xFF00FFFFu, colour),
        Quad(-2.5f, textured, 0xFFFF00FFu),
        Quad(-2.0f, plain, 0xFF808080u, colour),
        Quad(-1.5f, {QuadKind::kEmitted, false, false}, 0xFF40C040u, colour),
        Quad(-1.0f, plain, 0xFFC04040u, colour),
        Quad(-0.5f, textured, 0xFF4040C0u),
    };
    ExpectFramesDrawAsOneByOne(tasks);
}

// Passes of one stage selecting the vertex colour, the shape of the shader
// library's untextured effects, among textured ones: their unit textures
// nothing and their draws bind no texture and no coordinates, whether their
// quads have coordinates or not, and show their vertex colour.
TEST_F(FrameStatesTest, PassesOfAStageSelectingTheVertexColourTextureNothingAndDrawAsTheyDoOneByOne)
{
    orvo::Effect* diffuse = m_scene->DiffuseStageEffect();
    const QuadKind plain{QuadKind::kDiffuse, false, false};
    const QuadKind textured{QuadKind::kDiffuse, true, false};
    const std::vector<orvo::RenderTask*> mixed = {
        Quad(-5.0f, textured, 0xFFFF0000u),
        Quad(-4.5f, plain, 0xFF00FF00u, diffuse),
        Quad(-4.0f, textured, 0xFF0000FFu, diffuse),
        Quad(-3.5f, textured, 0xFFFFFF00u),
        Quad(-3.0f, plain, 0xFF00FFFFu, diffuse),
    };
    ExpectFramesDrawAsOneByOne(mixed);

    const std::vector<orvo::RenderTask*> alone = {Quad(-1.0f, plain, 0x40C080FFu, diffuse),
                                                  Quad(-1.0f, textured, 0x40C080FFu, diffuse)};
    m_scene->DrawTasks(alone); // compiles them
    gl_test::ResetCallCounts();
    m_scene->DrawTasks(alone);
    EXPECT_FALSE(gl_test::IsEnabledOnUnit("GL_TEXTURE_2D", 0));
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", 0));
    EXPECT_EQ(gl_test::GetCallCount("glBindTexture"), 0u);
    const Rgba centre = PixelAt(gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1), 1, 0, 0);
    EXPECT_EQ(centre, (Rgba{0x40, 0xC0, 0x80, 0xFF}));
}

// The default blend (source alpha over one minus it) leaves an opaque
// source as it is: over vertex colours whose alphas are all 255, untextured
// and unlit, it is not switched on. A colour array with another alpha, or a
// unit that textures, blends as asked.
TEST_F(FrameStatesTest, TheDefaultBlendIsNotSwitchedOnWhereEveryFragmentIsOpaque)
{
    orvo::Effect* diffuse = m_scene->DiffuseStageEffect();
    const QuadKind plain{QuadKind::kDiffuse, false, false};
    const QuadKind textured{QuadKind::kDiffuse, true, false};
    struct Case {
        const char* name;
        orvo::RenderTask* task;
        bool blends;
    };
    const Case cases[] = {
        {"opaque vertex colours", Quad(-1.0f, plain, 0x40C080FFu, diffuse), false},
        {"half-transparent vertex colours", Quad(-1.0f, plain, 0x40C08080u, diffuse), true},
        {"a textured unit", Quad(-1.0f, textured, 0x40C080FFu), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int draw = 0; draw < 2; ++draw) {
            m_scene->DrawTasksOutsideAFrame({c.task});
            EXPECT_EQ(gl_test::IsEnabled("GL_BLEND"), c.blends);
        }
    }
    const Rgba opaque = PixelAt(gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1), 1, 0, 0);
    m_scene->DrawTasksOutsideAFrame({cases[0].task});
    EXPECT_EQ(PixelAt(gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1), 1, 0, 0), (Rgba{0x40, 0xC0, 0x80, 0xFF}));
    EXPECT_NE(opaque, (Rgba{0x40, 0xC0, 0x80, 0xFF})) << "the last case drew something else";
    std::vector<orvo::RenderTask*> all;
    for (const Case& c : cases)
        all.push_back(c.task);
    ExpectFramesDrawAsOneByOne(all);
}

TEST_F(FrameStatesTest, WithinAFrameUnchangedArrayAndColourStatesAreNotSentAgain)
{
    // Beyond the frame's second task nothing more is sent: the first sends
    // every state and turns blending on, the second selects the unit of its
    // coordinates again.
    const QuadKind coloured{QuadKind::kDiffuse, true, false};
    const std::vector<orvo::RenderTask*> two = {Quad(-4.0f, coloured), Quad(-3.0f, coloured)};
    constexpr uint32_t kMore = 5;
    std::vector<orvo::RenderTask*> many = two;
    for (uint32_t task = 0; task < kMore; ++task)
        many.push_back(Quad(-2.0f + static_cast<float>(task), coloured));
    m_scene->DrawTasks(many); // compiles every task

    const char* const guarded[] = {"glEnable", "glEnableClientState", "glDisableClientState", "glClientActiveTexture",
                                   "glColorMaterial", "glNormal3f"};
    auto counts = [&](const std::vector<orvo::RenderTask*>& tasks) {
        gl_test::ResetCallCounts();
        m_scene->DrawTasks(tasks);
        std::vector<uint32_t> sent;
        for (const char* function : guarded)
            sent.push_back(gl_test::GetCallCount(function));
        return sent;
    };
    const std::vector<uint32_t> ofTwo = counts(two);
    const std::vector<uint32_t> ofMany = counts(many);
    for (std::size_t i = 0; i < ofTwo.size(); ++i)
        EXPECT_EQ(ofMany[i], ofTwo[i]) << guarded[i];
    // A frame sends them at all: the counts are not blind.
    EXPECT_GT(ofTwo[1], 0u);
    EXPECT_GT(ofTwo[4], 0u);
}

TEST_F(FrameStatesTest, WithinAFrameTheModelViewStackAndTheBlendEquationAreChosenByTheFirstTaskOnly)
{
    const QuadKind coloured{QuadKind::kDiffuse, true, false};
    const std::vector<orvo::RenderTask*> one = {Quad(-4.0f, coloured)};
    std::vector<orvo::RenderTask*> many = one;
    for (uint32_t task = 0; task < 5; ++task)
        many.push_back(Quad(-3.0f + static_cast<float>(task), coloured));
    m_scene->DrawTasks(many); // compiles every task

    for (const char* function : {"glMatrixMode", "glBlendEquation"}) {
        SCOPED_TRACE(function);
        gl_test::ResetCallCounts();
        m_scene->DrawTasks(one);
        const uint32_t ofOne = gl_test::GetCallCount(function);
        gl_test::ResetCallCounts();
        m_scene->DrawTasks(many);
        EXPECT_EQ(gl_test::GetCallCount(function), ofOne);
        EXPECT_GT(ofOne, 0u);
    }
    EXPECT_EQ(gl_test::GetEnum("GL_MATRIX_MODE"), "GL_MODELVIEW");
}

TEST_F(FrameStatesTest, ArraysOtherCodeLeftBetweenFramesAreCorrectedByTheNextFramesFirstDraw)
{
    const std::vector<orvo::RenderTask*> coloured = {Quad(-4.0f, {QuadKind::kDiffuse, true, false})};
    const std::vector<orvo::RenderTask*> plain = {Quad(-1.0f, {QuadKind::kNone, false, false})};
    m_scene->DrawTasksOutsideAFrame(plain);
    const std::vector<uint8_t> alone = Picture();
    m_scene->DrawTasks(coloured);

    const std::vector<float> leftOverCoords(16, 0.0f);
    const std::vector<uint8_t> leftOverColors(64, 0);
    gl_draw_test::LeaveTexCoordArraysEnabled(leftOverCoords.data(), static_cast<uint32_t>(Body().textureUnitCount));
    gl_draw_test::LeaveColorArrayEnabled(leftOverColors.data());
    m_scene->DrawTasks(plain);
    EXPECT_TRUE(Picture() == alone) << "the frame differs from its task drawn alone";
    EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("color"));
    for (int32_t unit = 0; unit < Body().textureUnitCount; ++unit)
        EXPECT_FALSE(gl_draw_test::IsClientArrayEnabled("texcoord", static_cast<uint32_t>(unit))) << unit;
}

// A draw object of a kind the back end does not know: it notes the colour
// states it finds.
class NotingPrimitive final : public orvo::PrimitiveInterface {
public:
    void Render(bool, bool) override
    {
        colorMaterial = gl_test::IsEnabled("GL_COLOR_MATERIAL");
        colorArray = gl_draw_test::IsClientArrayEnabled("color");
    }
    bool colorMaterial = true;
    bool colorArray = true;
};

using FrameCommandsTest = CommandFixture;

TEST_F(FrameCommandsTest, OtherDrawObjectsAndMaterialsOfAFrameSeeTheColourRestoreOfTheDrawBefore)
{
    gl_draw_test::SetUnlit(true); // lit by nothing: only the emissive colour shows
    auto whole = [](const oxa::RefPtr<orvo::IndexedTriangleList>& quad) {
        const std::vector<oxa::Vector3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
        quad->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
        quad->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
        orvo::CompileInfo info;
        quad->Compile(info);
        return quad;
    };
    const std::vector<oxa::ColorPacked> red(4, oxa::ColorPacked(0xFFFF0000u));
    oxa::RefPtr<orvo::IndexedTriangleList> coloured = orvo::IndexedTriangleList::Create();
    coloured->SetArrayVertexColorEmitted(orvo::ArrayVertexColor::Create(4, red.data()));
    whole(coloured);
    const oxa::RefPtr<orvo::IndexedTriangleList> plain = whole(orvo::IndexedTriangleList::Create());
    oxa::RefPtr<NotingPrimitive> other = new NotingPrimitive;

    auto run = [&](orvo::PrimitiveInterface* primitive) {
        oxa::RefPtr<orvo_api::CommandRender> render = Render(primitive);
        render->SetFirstInRun(true);
        render->SetLastInRun(true);
        return render;
    };
    const oxa::RefPtr<orvo_api::CommandRender> drawColoured = run(coloured->GetImpPrimitive());
    const oxa::RefPtr<orvo_api::CommandRender> drawOther = run(other.Get());
    const oxa::RefPtr<orvo_api::CommandRender> drawPlain = run(plain->GetImpPrimitive());
    const oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    const oxa::RefPtr<orvo_api::CommandVertexShader> green = orvo_api::CommandVertexShader::Create();
    green->SetMaterialEmitted(oxa::Color(0.0f, 1.0f, 0.0f, 1.0f));

    // Outside a frame every draw sends its states in full.
    Draw({vertex.Get(), drawColoured.Get()});
    const Rgba ofColours = Center();
    Draw({green.Get(), drawPlain.Get()});
    const Rgba ofMaterial = Center();
    ASSERT_NE(ofMaterial, ofColours);

    Api().BeginRendering();
    Draw({vertex.Get(), drawColoured.Get()});
    EXPECT_EQ(Center(), ofColours);
    Draw({vertex.Get(), drawOther.Get()});
    EXPECT_FALSE(other->colorMaterial);
    EXPECT_FALSE(other->colorArray);
    // The emissive colour the colour material tracked holds once sent.
    Draw({vertex.Get(), drawColoured.Get()});
    Draw({green.Get(), drawPlain.Get()});
    Api().EndRendering();
    EXPECT_EQ(Center(), ofMaterial);
    gl_draw_test::SetUnlit(false);
}

// Passes of a frame in random order, each vertex command loading its own
// world matrix and each render command blending with its own equation or not
// blending at all, while other code chooses another stack, equation or
// blending between frames and draw objects of other kinds draw within them:
// the matrix always reaches the model-view stack, and blending and the
// equation in force are the pass's own.
TEST_F(FrameCommandsTest, RandomPassesLoadTheModelViewAndBlendWithTheirOwnEquationWhateverCameBefore)
{
    const std::vector<oxa::Vector3> corners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
    oxa::RefPtr<orvo::IndexedTriangleList> quad = orvo::IndexedTriangleList::Create();
    quad->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
    quad->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
    orvo::CompileInfo info;
    quad->Compile(info);
    oxa::RefPtr<NotingPrimitive> other = new NotingPrimitive;

    const orvo::_OUTPUTBLENDOP ops[] = {orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDOP_SUBTRACT,
                                        orvo::OUTPUTBLENDOP_REVSUBTRACT, orvo::OUTPUTBLENDOP_MIN,
                                        orvo::OUTPUTBLENDOP_MAX};
    const char* const equations[] = {"GL_FUNC_ADD", "GL_FUNC_SUBTRACT", "GL_FUNC_REVERSE_SUBTRACT", "GL_MIN",
                                     "GL_MAX"};
    std::vector<oxa::RefPtr<orvo_api::CommandRender>> blends;
    for (const orvo::_OUTPUTBLENDOP op : ops) {
        blends.push_back(Render(quad->GetImpPrimitive()));
        blends.back()->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_SRCALPHA);
        blends.back()->SetOutputBlendOp(op);
    }
    // One over zero, added: the pass does not blend.
    const oxa::RefPtr<orvo_api::CommandRender> opaque = Render(quad->GetImpPrimitive());
    opaque->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
    opaque->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
    opaque->SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
    const oxa::RefPtr<orvo_api::CommandRender> drawOther = Render(other.Get());
    const oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    orvo_api::TransformState& transform = *orvo_api::TransformState::GetSingletonInstance();

    std::mt19937 random(2231);
    auto pick = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const char* const stacks[] = {"GL_MODELVIEW", "GL_PROJECTION", "GL_TEXTURE"};
    bool inFrame = false;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        switch (pick(6)) {
        case 0:
            inFrame ? Api().EndRendering() : Api().BeginRendering();
            inFrame = !inFrame;
            break;
        case 1:
            if (inFrame) {
                drawOther->Execute(&Api());
            } else {
                gl_test::SelectMatrixMode(stacks[pick(3)]);
                gl_test::SetBlendEquation(equations[pick(5)]);
                gl_test::SetEnabled("GL_BLEND", pick(2) == 0);
            }
            break;
        case 2:
        case 3: {
            oxa::Matrix44 world = oxa::Matrix44::Identity;
            world(0, 3) = static_cast<float>(step);
            vertex->SetWorldMatrix(world);
            // The projection loaded on the way selects its own stack.
            if (pick(3) == 0)
                transform.m_projectionDirty = true;
            vertex->Execute(&Api());
            ASSERT_EQ(gl_test::GetEnum("GL_MATRIX_MODE"), "GL_MODELVIEW");
            ASSERT_FLOAT_EQ(gl_test::GetMatrix("GL_MODELVIEW_MATRIX")[12], static_cast<float>(step));
            break;
        }
        default: {
            const uint32_t op = pick(6);
            if (op == 5) {
                opaque->Execute(&Api());
                ASSERT_FALSE(gl_test::IsEnabled("GL_BLEND"));
                break;
            }
            blends[op]->Execute(&Api());
            ASSERT_TRUE(gl_test::IsEnabled("GL_BLEND"));
            ASSERT_EQ(gl_test::GetEnum("GL_BLEND_EQUATION"), equations[op]);
            break;
        }
        }
    }
    if (inFrame)
        Api().EndRendering();
}

// One-sided culling reaches OpenGL: a quad of one winding, seen from the
// camera, is drawn with culling off, and exactly one of the two cull modes
// hides it; the other winding swaps the two.
TEST_F(FrameCommandsTest, WithinAFrameTheWindowsDepthAndStencilAreClearedAgainOnlyOnceADrawMayHaveWrittenThem)
{
    // Depth and stencil as the frame's first clear leaves them: clearing
    // them again changes nothing, and OpenGL is not asked to.
    Api().BeginRendering();
    Api().Clear(7, nullptr, nullptr);
    gl_test::ResetCallCounts();
    Api().Clear(orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER, nullptr, nullptr);
    EXPECT_EQ(gl_test::GetCallCount("glClear"), 0u);

    // A quad halfway in depth, drawn with depth writes and the stencil test
    // on (every fragment passes and replaces the stencil with 1): both
    // buffers change, and the next clear must clear them.
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    orvo::RenderStateCache& cache = Api().GetStateCache();
    cache.Push(orvo::RENDERSTATE_ZENABLE, true);
    cache.Push(orvo::RENDERSTATE_ZWRITEENABLE, true);
    cache.Push(orvo::RENDERSTATE_STENCILENABLE, true);
    cache.Push(orvo::RENDERSTATE_STENCILPASS, static_cast<uint32_t>(orvo::STENCILOP_REPLACE));
    gl_test::SetStencilReference(1);
    Draw({render.Get()});
    EXPECT_FLOAT_EQ(gl_test::ReadDepth(kWidth / 2, kHeight / 2, 1, 1)[0], 0.5f);
    EXPECT_EQ(gl_test::ReadStencil(kWidth / 2, kHeight / 2, 1, 1)[0], 1u);
    Api().Clear(orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER, nullptr, nullptr);
    EXPECT_FLOAT_EQ(gl_test::ReadDepth(kWidth / 2, kHeight / 2, 1, 1)[0], 1.0f);
    EXPECT_EQ(gl_test::ReadStencil(kWidth / 2, kHeight / 2, 1, 1)[0], 0u);
    cache.Pop<uint32_t>(orvo::RENDERSTATE_STENCILPASS);
    cache.Pop<bool>(orvo::RENDERSTATE_STENCILENABLE);
    cache.Pop<bool>(orvo::RENDERSTATE_ZWRITEENABLE);
    cache.Pop<bool>(orvo::RENDERSTATE_ZENABLE);
    Api().EndRendering();
}

TEST_F(FrameStatesTest, TheCullModeHidesTheQuadOfTheCulledWindingOnly)
{
    const auto quad = [this](bool reversed) {
        oxa::RefPtr<orvo::IndexedTriangleList> primitive = orvo::IndexedTriangleList::Create();
        const std::vector<oxa::Vector3> corners = {{-1, 5, -2}, {1, 5, -2}, {1, 5, 2}, {-1, 5, 2}};
        const std::vector<uint16_t> indices =
            reversed ? std::vector<uint16_t>{0, 2, 1, 0, 3, 2} : std::vector<uint16_t>{0, 1, 2, 0, 2, 3};
        primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
        primitive->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
        return m_scene->Task(primitive.Get(), m_effect);
    };
    // The pixel at the middle of the view, where the quad lies.
    const auto middle = [] {
        const std::vector<uint8_t> image = gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1);
        return std::array<uint8_t, 4>{image[0], image[1], image[2], image[3]};
    };
    m_scene->DrawTasksOutsideAFrame({});
    const std::array<uint8_t, 4> background = middle();
    orvo::RenderStateCache& states = Api().GetStateCache();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed winding" : "first winding");
        orvo::RenderTask* task = quad(reversed);
        std::array<bool, 3> hidden{};
        const uint32_t modes[] = {orvo::CULLMODE_NONE, orvo::CULLMODE_CW, orvo::CULLMODE_CCW};
        for (size_t m = 0; m < 3; ++m) {
            states.Push(orvo::RENDERSTATE_CULLMODE, modes[m]);
            m_scene->DrawTasksOutsideAFrame({task});
            states.Pop<uint32_t>(orvo::RENDERSTATE_CULLMODE);
            hidden[m] = middle() == background;
        }
        EXPECT_FALSE(hidden[0]) << "no culling draws either winding";
        EXPECT_NE(hidden[1], hidden[2]) << "each cull mode hides one winding";
        // Clockwise culling hides the winding that is clockwise on screen:
        // the reversed one (the first runs right, then up).
        EXPECT_EQ(hidden[1], reversed);
    }
}

// Tasks of one pass in a row keep the states the pass pushes (lighting off,
// both windings drawn) from one to the next: a task of another effect after
// them, and the frame's end, find them popped. The other task's quad shows
// only the winding the configured cull mode hides.
TEST_F(FrameStatesTest, TheStatesARunOfTasksKeepsPushedArePoppedForTheNextOtherTaskAndAtTheFramesEnd)
{
    orvo::RenderStateCache& states = Api().GetStateCache();
    const uint32_t culling =
        static_cast<const orvo::StateEntryTyped<uint32_t>*>(states.GetEntry(orvo::RENDERSTATE_CULLMODE))->GetTop();
    ASSERT_NE(culling, static_cast<uint32_t>(orvo::CULLMODE_NONE));
    // Counter-clockwise culling hides the first winding (right, then up).
    const std::vector<uint16_t> culled = culling == orvo::CULLMODE_CCW ? std::vector<uint16_t>{0, 1, 2, 0, 2, 3}
                                                                       : std::vector<uint16_t>{0, 2, 1, 0, 3, 2};
    oxa::RefPtr<orvo::IndexedTriangleList> hidden = orvo::IndexedTriangleList::Create();
    const std::vector<oxa::Vector3> corners = {{-1, 5, -2}, {1, 5, -2}, {1, 5, 2}, {-1, 5, 2}};
    hidden->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
    hidden->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, culled.data()));

    orvo::Effect* diffuse = m_scene->DiffuseStageEffect();
    const QuadKind plain{QuadKind::kDiffuse, false, false};
    const std::vector<orvo::RenderTask*> tasks = {
        Quad(-5.0f, plain, 0xFFFF0000u, diffuse),
        Quad(-4.0f, plain, 0xFF00FF00u, diffuse),
        m_scene->Task(hidden.Get(), m_effect),
        Quad(2.0f, plain, 0xFF0000FFu, diffuse),
        Quad(3.0f, plain, 0xFFFFFF00u, diffuse),
    };
    ExpectFramesDrawAsOneByOne(tasks);
    m_scene->DrawTasksOutsideAFrame({});
    const std::vector<uint8_t> background = gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1);
    m_scene->DrawTasks(tasks);
    EXPECT_EQ(gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1), background) << "the culled winding was drawn";
    EXPECT_EQ(states.GetHeldCount(), 0u);
    EXPECT_EQ(static_cast<const orvo::StateEntryTyped<bool>*>(states.GetEntry(orvo::RENDERSTATE_LIGHTING))->GetDepth(),
              1u);
    EXPECT_EQ(
        static_cast<const orvo::StateEntryTyped<uint32_t>*>(states.GetEntry(orvo::RENDERSTATE_CULLMODE))->GetDepth(),
        1u);
}

} // namespace
} // namespace orvo_gl_test
