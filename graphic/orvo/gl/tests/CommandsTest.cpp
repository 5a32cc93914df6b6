// The OpenGL commands replayed on llvmpipe: texture stages as combiners,
// lights on OpenGL light slots, the render command's blending, clear and
// fragment-program switch-off, the post-process programs and the state
// pushes, checked by reading the pixels back.

#include <CommandFixture.h>
#include "../../tests/command/ClearColorCases.h"

#include <orvo_gl/CompilerFrontEnd.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/PostProcess.h>

#include <test_support/DebuggerCapture.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace orvo_gl_test {
namespace {

using CommandsTest = CommandFixture;

struct CombinerCase {
    orvo::_TEXTUREOP op;
    Rgba expected; // texture (128, 64, 32) and diffuse (0.5, 1, 0.25)
};

TEST_F(CommandsTest, StagesCombineTextureAndDiffusePerOperation)
{
    const CombinerCase cases[] = {
        {orvo::TEXTUREOP_SELECTARG1, {128, 64, 32, 255}},
        {orvo::TEXTUREOP_SELECTARG2, {128, 255, 64, 255}},
        {orvo::TEXTUREOP_MODULATE, {64, 64, 8, 255}},
        {orvo::TEXTUREOP_MODULATE2X, {128, 128, 16, 255}},
        {orvo::TEXTUREOP_ADD, {255, 255, 96, 255}},
        {orvo::TEXTUREOP_SUBTRACT, {0, 0, 0, 255}},
        // No combiner form: it reads as unsupported, select argument 1.
        {orvo::TEXTUREOP_ADDSMOOTH, {128, 64, 32, 255}},
    };
    orvo::Texture* texture = SolidTexture(0xFF804020u);
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, {0.5f, 1.0f, 0.25f, 1.0f});
    for (const CombinerCase& c : cases) {
        oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(0);
        stage->SetTexture(texture);
        stage->SetColorArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
        stage->SetColorArg(2, orvo::TEXTUREARGUMENT_DIFFUSE);
        stage->SetColorOp(c.op);
        stage->SetAlphaOp(orvo::TEXTUREOP_SELECTARG1);
        stage->SetLastStage(true);
        oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
        Draw({stage.Get(), render.Get()});
        SCOPED_TRACE(c.op);
        ExpectNear(Center(), c.expected);
    }
}

TEST_F(CommandsTest, StageConstantAndLerpUseTheThirdArgument)
{
    orvo::Texture* texture = SolidTexture(0xFFFF0000u);
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, {0.0f, 0.0f, 1.0f, 1.0f});
    oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(0);
    stage->SetTexture(texture);
    stage->SetColorArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
    stage->SetColorArg(2, orvo::TEXTUREARGUMENT_DIFFUSE);
    stage->SetColorArg(0, orvo::TEXTUREARGUMENT_STAGECONSTANT);
    stage->SetConstantColor(oxa::ColorPacked(0x40404040u));
    stage->SetColorOp(orvo::TEXTUREOP_LERP);
    stage->SetLastStage(true);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    Draw({stage.Get(), render.Get()});
    // texture × 0.25 + diffuse × 0.75
    ExpectNear(Center(), {64, 0, 191, 255});
}

TEST_F(CommandsTest, RectangleTexturesClampAndGetTexelMatrices)
{
    orvo::Texture* texture = SolidTexture(0xFF00FF00u, 100, 64, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(0);
    stage->SetTexture(texture);
    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_WRAP);
    oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    vertex->RegisterStage(stage.Get());
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    Draw({vertex.Get(), stage.Get(), render.Get()});
    if (texture->GetImpTexture()->GetBody().powerOfTwo)
        GTEST_SKIP() << "no rectangle textures";
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_CLAMP);
    const std::array<float, 16> matrix = gl_test::GetTextureMatrix(0);
    EXPECT_FLOAT_EQ(matrix[0], 100.0f);
    EXPECT_FLOAT_EQ(matrix[5], 64.0f);
    ExpectNear(Center(), {0, 255, 0, 255});
}

// Loading a matrix or selecting a texture unit has OpenGL validate its state
// again at the next draw: a vertex command replayed as it was loads and
// selects nothing, and one that changed loads what changed, on its unit.
TEST_F(CommandsTest, VertexProcessingLoadsOnlyWhatChanged)
{
    // The matrix loads, whichever entry point the back end takes.
    const auto loads = [] {
        return gl_test::GetCallCount("glLoadTransposeMatrixfARB") + gl_test::GetCallCount("glLoadTransposeMatrixf") +
               gl_test::GetCallCount("glLoadMatrixf");
    };
    oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(1);
    stage->SetTexture(SolidTexture(0xFF00FF00u));
    oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    vertex->RegisterStage(stage.Get());
    vertex->Execute(&Api());
    const int32_t active = gl_test::GetInteger("GL_ACTIVE_TEXTURE");

    gl_test::ResetCallCounts();
    vertex->Execute(&Api());
    EXPECT_EQ(gl_test::GetCallCount("glActiveTexture"), 0u);
    EXPECT_EQ(gl_test::GetCallCount("glLoadIdentity"), 0u);
    EXPECT_EQ(loads(), 0u);
    EXPECT_EQ(gl_test::GetInteger("GL_ACTIVE_TEXTURE"), active);

    // A shifted unit 1: loaded once, on that unit; the identity of the
    // others stays.
    oxa::Matrix44 shift = oxa::Matrix44::Identity;
    shift(0, 3) = 0.25f;
    vertex->SetTexCoordMatrix(shift, 1);
    gl_test::ResetCallCounts();
    vertex->Execute(&Api());
    vertex->Execute(&Api());
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(gl_test::GetCallCount("glLoadIdentity"), 0u);
    EXPECT_FLOAT_EQ(gl_test::GetTextureMatrix(1)[12], 0.25f);
    EXPECT_FLOAT_EQ(gl_test::GetTextureMatrix(0)[12], 0.0f);

    // Back to the identity, and another task's world: each loaded once.
    vertex->SetTexCoordMatrix(oxa::Matrix44::Identity, 1);
    oxa::Matrix44 world = oxa::Matrix44::Identity;
    world(0, 3) = 2.0f;
    vertex->SetWorldMatrix(world);
    gl_test::ResetCallCounts();
    vertex->Execute(&Api());
    vertex->Execute(&Api());
    EXPECT_EQ(gl_test::GetCallCount("glLoadIdentity"), 1u);
    EXPECT_EQ(loads(), 1u);
    EXPECT_FLOAT_EQ(gl_test::GetTextureMatrix(1)[12], 0.0f);
    gl_test::SelectMatrixMode("GL_MODELVIEW");
    EXPECT_FLOAT_EQ(gl_test::GetMatrix("GL_MODELVIEW_MATRIX")[12], 2.0f);
}

// The texture matrix a unit must hold under a vertex command: the stage's
// transform cut to the coordinates its type produces, the projective divide
// moved into q, scaled to texels for a rectangle texture; the identity for a
// unit without a registered stage. Written apart from the back end, as the
// model the random replays below are checked against.
oxa::Matrix44 ExpectedTextureMatrix(const orvo_api::CommandVertexShader& vertex, uint32_t unit,
                                    const orvo_api::CommandStage* stage)
{
    if (!vertex.IsStageRegistered(unit))
        return oxa::Matrix44::Identity;
    const oxa::Matrix44& transform = vertex.GetTexCoordMatrix(unit);
    oxa::Matrix44 m = oxa::Matrix44::Identity;
    if (transform != oxa::Matrix44::Identity) {
        m = transform;
        const orvo::_TEXCOORDTYPE type = vertex.GetStageTexCoordType(unit);
        const int keptRows = type == orvo::TEXCOORDTYPE_COUNT1 ? 1 : type == orvo::TEXCOORDTYPE_COUNT2 ? 2
                                                                  : type == orvo::TEXCOORDTYPE_COUNT3 ? 3
                                                                                                      : 4;
        for (int row = keptRows; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                m(row, column) = row == 3 && column == 3 ? 1.0f : 0.0f;
        const bool projected = vertex.IsStageProjected(unit);
        const int divided = type == orvo::TEXCOORDTYPE_COUNT3 ? 2 : type == orvo::TEXCOORDTYPE_COUNT2 ? 1 : -1;
        if (projected && divided > 0) {
            for (int column = 0; column < 4; ++column) {
                m(3, column) = m(divided, column);
                m(divided, column) = 0.0f;
            }
        }
    }
    // A texture of other sizes than powers of two is a rectangle texture.
    const orvo_api::Texture::Body& body = stage->GetTexture()->GetImpTexture()->GetBody();
    if (!body.powerOfTwo) {
        for (int column = 0; column < 4; ++column) {
            m(0, column) *= static_cast<float>(body.width);
            m(1, column) *= static_cast<float>(body.height);
        }
    }
    return m;
}

// Vertex commands of random stages, textures and coordinate transforms
// (identities, an identity with negative zeros, shifts, arbitrary values),
// replayed in random order with their transforms changing between replays:
// every unit holds the matrix its stage asks for, and a replay loads exactly
// the units whose matrix differs from what the unit held.
TEST_F(CommandsTest, RandomVertexCommandsLoadEachUnitsMatrixOnlyWhenItChanges)
{
    const auto loads = [] {
        return gl_test::GetCallCount("glLoadTransposeMatrixfARB") + gl_test::GetCallCount("glLoadTransposeMatrixf") +
               gl_test::GetCallCount("glLoadMatrixf") + gl_test::GetCallCount("glLoadIdentity");
    };
    constexpr uint32_t kUnits = 4;
    orvo::Texture* textures[2] = {SolidTexture(0xFF00FF00u), SolidTexture(0xFFFF0000u, 100, 64, orvo::ACCESS_RENDER_TARGET)};
    const orvo::_TEXCOORDTYPE types[] = {orvo::TEXCOORDTYPE_DISABLE, orvo::TEXCOORDTYPE_COUNT1, orvo::TEXCOORDTYPE_COUNT2,
                                         orvo::TEXCOORDTYPE_COUNT3, orvo::TEXCOORDTYPE_COUNT4};
    std::mt19937 random(138);
    auto pick = [&random](uint32_t count) { return static_cast<uint32_t>(random() % count); };
    auto transform = [&]() {
        oxa::Matrix44 m = oxa::Matrix44::Identity;
        switch (pick(4)) {
        case 0:
            break;
        case 1: // equal to the identity, not the same bits
            m(0, 1) = -0.0f;
            m(2, 3) = -0.0f;
            break;
        case 2:
            m(0, 3) = 0.25f * static_cast<float>(1 + pick(4));
            break;
        default:
            for (float& value : m.m)
                value = static_cast<float>(static_cast<int32_t>(pick(17)) - 8) * 0.125f;
            break;
        }
        return m;
    };

    struct Case {
        oxa::RefPtr<orvo_api::CommandVertexShader> vertex;
        oxa::RefPtr<orvo_api::CommandStage> stages[kUnits];
    };
    std::vector<Case> cases(6);
    for (Case& c : cases) {
        c.vertex = orvo_api::CommandVertexShader::Create();
        for (uint32_t unit = 0; unit < kUnits; ++unit) {
            if (pick(3) == 0)
                continue;
            c.stages[unit] = orvo_api::CommandStage::Create(unit);
            c.stages[unit]->SetTexture(textures[pick(2)]);
            c.stages[unit]->SetTexCoordType(types[pick(5)]);
            c.stages[unit]->SetTexCoordProjected(pick(2) == 0);
            c.vertex->SetTexCoordMatrix(transform(), unit);
            c.vertex->RegisterStage(c.stages[unit].Get());
        }
    }

    // What each unit holds, once known; the first replay loads what differs
    // from OpenGL's own start, so counting starts after it.
    cases[0].vertex->Execute(&Api());
    std::array<std::array<float, 16>, kUnits> held;
    for (uint32_t unit = 0; unit < kUnits; ++unit)
        held[unit] = gl_test::GetTextureMatrix(unit);
    for (int replay = 0; replay < 300; ++replay) {
        Case& c = cases[pick(static_cast<uint32_t>(cases.size()))];
        if (pick(3) == 0) {
            const uint32_t unit = pick(kUnits);
            if (c.stages[unit])
                c.vertex->SetTexCoordMatrix(transform(), unit);
        }
        std::array<std::array<float, 16>, kUnits> expected;
        uint32_t changed = 0;
        for (uint32_t unit = 0; unit < kUnits; ++unit) {
            const oxa::Matrix44 m = ExpectedTextureMatrix(*c.vertex, unit, c.stages[unit].Get());
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    expected[unit][column * 4 + row] = m(row, column);
            changed += std::memcmp(expected[unit].data(), held[unit].data(), sizeof(expected[unit])) != 0 ? 1 : 0;
        }
        gl_test::ResetCallCounts();
        c.vertex->Execute(&Api());
        SCOPED_TRACE(replay);
        EXPECT_EQ(loads(), changed);
        for (uint32_t unit = 0; unit < kUnits; ++unit) {
            held[unit] = gl_test::GetTextureMatrix(unit);
            EXPECT_EQ(held[unit], expected[unit]) << "unit " << unit;
        }
        if (HasFailure())
            break;
    }
}

// Random stages (operations with and without a combiner form, arguments and
// modifiers) on random units, replayed in random order and changed one input
// at a time between replays, twice: as they run, and with every unit's record
// of its last combiners dropped before each replay, so that every half is
// built and compared as it was before the record. Both runs send the same
// texture-environment calls at every replay and leave every unit's
// combiners the same.
TEST_F(CommandsTest, RandomStagesSendTheSameCombinersAsWithoutTheUnitsRecordOfTheirLast)
{
    constexpr uint32_t kUnits = 4;
    using Body = orvo_api::Device::Body;
    Body& body = Api().GetBody();
    const auto forget = [&body](bool wordsToo) {
        for (Body::TextureUnitCache& unit : body.textureUnits) {
            unit.combinerKey = Body::kNoCombinerKey;
            if (!wordsToo)
                continue;
            for (uint32_t i = 0; i < 3; ++i)
                unit.colorSource[i] = unit.colorOperand[i] = unit.alphaSource[i] = unit.alphaOperand[i] = Body::kUnset;
            unit.colorMode = unit.alphaMode = Body::kUnset;
        }
    };
    const auto sent = [] {
        return gl_test::GetCallCount("glTexEnvi") + gl_test::GetCallCount("glTexEnvf") +
               gl_test::GetCallCount("glTexEnvfv");
    };
    orvo::Texture* texture = SolidTexture(0xFF336699u);
    struct Step {
        uint32_t sent;
        std::array<std::array<float, 16>, kUnits> combiners;
    };
    const auto run = [&](bool withRecord) {
        std::mt19937 random(138);
        auto pick = [&random](uint32_t count) { return static_cast<uint32_t>(random() % count); };
        // Stages start alike and change one input at a time, so that many
        // differ from another stage of their unit by that one input alone.
        const orvo::_TEXTUREOP common[] = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREOP_SELECTARG1,
                                           orvo::TEXTUREOP_LERP, orvo::TEXTUREOP_ADDSMOOTH};
        const auto change = [&](orvo_api::CommandStage& stage) {
            const uint32_t argument = pick(3);
            const bool alpha = pick(2) == 0;
            const auto op = static_cast<orvo::_TEXTUREOP>(pick(2) ? common[pick(4)]
                                                                  : pick(orvo::TEXTUREOP::kValueCount));
            const auto value = static_cast<orvo::_TEXTUREARGUMENT>(pick(7));
            const bool on = pick(2) == 0;
            switch (pick(5)) {
            case 0: alpha ? stage.SetAlphaOp(op) : stage.SetColorOp(op); break;
            case 1: alpha ? stage.SetAlphaArg(argument, value) : stage.SetColorArg(argument, value); break;
            case 2:
                alpha ? stage.SetAlphaArgComplement(argument, on) : stage.SetColorArgComplement(argument, on);
                break;
            case 3:
                alpha ? stage.SetAlphaArgAlphaReplicate(argument, on)
                      : stage.SetColorArgAlphaReplicate(argument, on);
                break;
            default: stage.SetResultArgComplement(on); break;
            }
        };
        // The same start for both runs: every unit's words unknown, then a
        // stage sending all three sources of both halves on each.
        forget(true);
        for (uint32_t unit = 0; unit < kUnits; ++unit) {
            oxa::RefPtr<orvo_api::CommandStage> start = orvo_api::CommandStage::Create(unit);
            start->SetTexture(texture);
            start->SetColorOp(orvo::TEXTUREOP_LERP);
            start->SetAlphaOp(orvo::TEXTUREOP_LERP);
            start->Execute(&Api());
        }
        std::vector<oxa::RefPtr<orvo_api::CommandStage>> stages;
        for (uint32_t i = 0; i < 12; ++i) {
            stages.push_back(orvo_api::CommandStage::Create(pick(kUnits)));
            stages.back()->SetTexture(texture);
            stages.back()->SetColorOp(orvo::TEXTUREOP_MODULATE);
            stages.back()->SetAlphaOp(orvo::TEXTUREOP_MODULATE);
            for (uint32_t changes = pick(3); changes > 0; --changes)
                change(*stages.back());
        }
        std::vector<Step> steps;
        for (int replay = 0; replay < 400; ++replay) {
            orvo_api::CommandStage& stage = *stages[pick(static_cast<uint32_t>(stages.size()))];
            if (pick(4) == 0)
                change(stage);
            if (!withRecord)
                forget(false);
            const uint32_t before = sent();
            stage.Execute(&Api());
            Step step{sent() - before, {}};
            for (uint32_t unit = 0; unit < kUnits; ++unit)
                step.combiners[unit] = gl_test::GetCombiners(unit);
            steps.push_back(step);
        }
        return steps;
    };
    const std::vector<Step> recorded = run(true);
    const std::vector<Step> reference = run(false);
    ASSERT_EQ(recorded.size(), reference.size());
    uint32_t quiet = 0;
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorded[i].sent, reference[i].sent);
        EXPECT_EQ(recorded[i].combiners, reference[i].combiners);
        quiet += recorded[i].sent == 0 ? 1 : 0;
        if (HasFailure())
            break;
    }
    // Replays that sent nothing, and others that sent their combiners.
    EXPECT_GT(quiet, 40u);
    EXPECT_LT(quiet, 360u);
}

// A stage textures its unit, and a last stage stops every unit above it
// that an earlier pass left texturing, whichever units were used before and
// in whatever order, also across a device made again.
TEST_F(CommandsTest, RandomStagesLeaveTexturingExactlyTheUnitsOfTheirPass)
{
    constexpr uint32_t kUnits = 6;
    const uint32_t count = static_cast<uint32_t>(Api().GetBody().textureUnitCount);
    ASSERT_GE(count, kUnits);
    orvo::Texture* textures[] = {SolidTexture(0xFF336699u), SolidTexture(0xFF00FF00u)};
    std::mt19937 random(1380);
    auto pick = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    std::array<bool, kUnits> texturing{};
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        if (step == 150) {
            Api().CreateDevice(m_window->GetHandle(), kWidth, kHeight, kWidth, kHeight, false);
            texturing.fill(false);
        }
        const uint32_t unit = pick(kUnits);
        const bool last = pick(3) == 0;
        oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(unit);
        stage->SetTexture(textures[pick(2)]);
        stage->SetLastStage(last);
        stage->Execute(&Api());
        texturing[unit] = true;
        if (last)
            for (uint32_t other = unit + 1; other < kUnits; ++other)
                texturing[other] = false;
        for (uint32_t u = 0; u < kUnits; ++u)
            ASSERT_EQ(gl_test::IsEnabledOnUnit("GL_TEXTURE_2D", u), texturing[u]) << "unit " << u;
    }
}

// A stage whose operations read no texture claims no coordinates; one that
// hands its input on unchanged (the current colour, or on the first unit the
// vertex colour, unmodified) turns its unit off instead of binding the
// default texture, as a unit that does not texture hands its input on. The
// picture is the same either way, replayed as first executed.
struct TextureFreeCase {
    const char* name;
    uint32_t unit; // on unit 1 after a first stage selecting the texture
    orvo::_TEXTUREOP op;
    orvo::_TEXTUREARGUMENT first, second;
    bool complemented;
    bool texturing;
    bool coordinates;
    Rgba expected; // texture (128, 64, 32) and diffuse (0.5, 1, 0.25)
};

TEST_F(CommandsTest, StagesReadingNoTextureClaimNoCoordinatesAndPassingThroughTextureNothing)
{
    using A = orvo::_TEXTUREARGUMENT;
    const A diffuse = orvo::TEXTUREARGUMENT_DIFFUSE, current = orvo::TEXTUREARGUMENT_CURRENT;
    const TextureFreeCase cases[] = {
        {"the vertex colour", 0, orvo::TEXTUREOP_SELECTARG1, diffuse, current, false, false, false, {128, 255, 64, 255}},
        {"the current colour", 0, orvo::TEXTUREOP_SELECTARG2, diffuse, current, false, false, false, {128, 255, 64, 255}},
        {"the vertex colour complemented", 0, orvo::TEXTUREOP_SELECTARG1, diffuse, current, true, true, false,
         {127, 0, 191, 255}},
        {"the vertex colour squared", 0, orvo::TEXTUREOP_MODULATE, diffuse, diffuse, false, true, false,
         {64, 255, 16, 255}},
        {"a blend by the texture's alpha", 0, orvo::TEXTUREOP_BLENDTEXTUREALPHA, diffuse, current, false, true, true,
         {128, 255, 64, 255}},
        {"the first unit's colour", 1, orvo::TEXTUREOP_SELECTARG1, current, diffuse, false, false, false,
         {128, 64, 32, 255}},
        {"the vertex colour after the first unit", 1, orvo::TEXTUREOP_SELECTARG1, diffuse, current, false, true, false,
         {128, 255, 64, 255}},
    };
    orvo::Texture* texture = SolidTexture(0xFF804020u);
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, {0.5f, 1.0f, 0.25f, 1.0f});
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    for (const TextureFreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        oxa::RefPtr<orvo_api::CommandStage> texel = orvo_api::CommandStage::Create(0);
        texel->SetTexture(texture);
        texel->SetColorArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
        texel->SetAlphaArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
        oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(c.unit);
        // A texture of its own, which only the blend reads.
        stage->SetTexture(texture);
        stage->SetColorOp(c.op);
        stage->SetAlphaOp(c.op);
        for (const bool alpha : {false, true}) {
            alpha ? stage->SetAlphaArg(1, c.first) : stage->SetColorArg(1, c.first);
            alpha ? stage->SetAlphaArg(2, c.second) : stage->SetColorArg(2, c.second);
        }
        stage->SetColorArgComplement(1, c.complemented);
        stage->SetLastStage(true);
        for (int replay = 0; replay < 2; ++replay) {
            SCOPED_TRACE(replay);
            if (c.unit == 1)
                Draw({texel.Get(), stage.Get(), render.Get()});
            else
                Draw({stage.Get(), render.Get()});
            EXPECT_EQ(gl_test::IsEnabledOnUnit("GL_TEXTURE_2D", c.unit), c.texturing);
            EXPECT_EQ((Api().GetBody().coordinateUnits >> c.unit & 1u) != 0, c.coordinates);
            ExpectNear(Center(), c.expected);
        }
    }
}

// A device made again on its window has a new context, whose units hold
// OpenGL's defaults: a stage replayed then sends its combiners again instead
// of trusting what the old context was given.
TEST_F(CommandsTest, AStageAfterTheDeviceIsMadeAgainSetsItsCombinersOnTheNewContext)
{
    oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(1);
    stage->SetTexture(SolidTexture(0xFF336699u));
    stage->SetColorOp(orvo::TEXTUREOP_LERP);
    stage->SetAlphaOp(orvo::TEXTUREOP_ADD);
    stage->SetColorArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
    stage->SetColorArg(2, orvo::TEXTUREARGUMENT_DIFFUSE);
    stage->Execute(&Api());
    const std::array<float, 16> given = gl_test::GetCombiners(1);

    Api().CreateDevice(m_window->GetHandle(), kWidth, kHeight, kWidth, kHeight, false);
    ASSERT_NE(gl_test::GetCombiners(1), given) << "the new context starts from other combiners";
    stage->Execute(&Api());
    EXPECT_EQ(gl_test::GetCombiners(1), given);
}

// A bind or a texture parameter has OpenGL validate its texture state again
// at the next draw: a stage replayed as it was binds and sends nothing, a
// unit is bound again once another texture took it, and a texture object
// keeps the parameters it was given.
TEST_F(CommandsTest, StagesBindAndSendOnlyWhatTheUnitAndTheTextureLack)
{
    orvo::Texture* green = SolidTexture(0xFF00FF00u);
    orvo::Texture* red = SolidTexture(0xFFFF0000u);
    const auto stageOf = [](orvo::Texture* texture) {
        oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(0);
        stage->SetTexture(texture);
        stage->SetColorArg(1, orvo::TEXTUREARGUMENT_TEXTURE);
        stage->SetColorOp(orvo::TEXTUREOP_SELECTARG1);
        stage->SetLastStage(true);
        return stage;
    };
    const auto nameOf = [](orvo::Texture* texture) { return texture->GetImpTexture()->GetBody().name; };
    const auto sent = [] { return gl_test::GetCallCount("glTexParameteri"); };
    const auto binds = [] { return gl_test::GetCallCount("glBindTexture"); };
    oxa::RefPtr<orvo_api::CommandStage> onGreen = stageOf(green);
    oxa::RefPtr<orvo_api::CommandStage> onRed = stageOf(red);
    onGreen->Execute(&Api());

    gl_test::ResetCallCounts();
    onGreen->Execute(&Api());
    EXPECT_EQ(binds(), 0u);
    EXPECT_EQ(sent(), 0u);

    onRed->Execute(&Api());
    EXPECT_EQ(binds(), 1u);
    EXPECT_EQ(sent(), 4u); // a new object's parameters are OpenGL's defaults
    gl_test::ResetCallCounts();
    onGreen->Execute(&Api());
    EXPECT_EQ(binds(), 1u);
    EXPECT_EQ(sent(), 0u);
    EXPECT_EQ(gl_test::GetBoundTexture("GL_TEXTURE_2D"), nameOf(green));

    onGreen->SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_POINT);
    gl_test::ResetCallCounts();
    onGreen->Execute(&Api());
    EXPECT_EQ(binds(), 0u);
    EXPECT_EQ(sent(), 1u);

    // An upload binds its texture on the active unit.
    FillTexture(*red, 0xFF0000FFu);
    onGreen->Execute(&Api());
    EXPECT_EQ(gl_test::GetBoundTexture("GL_TEXTURE_2D"), nameOf(green));
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    render->Execute(&Api());
    ExpectNear(Center(), {0, 255, 0, 255});
}

TEST_F(CommandsTest, LightsKeepTheirSlotAcrossDrawsAndFreeItWhenLeftOut)
{
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    oxa::RefPtr<orvo_api::CommandLight> first = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_DIRECTIONAL);
    first->SetLightMatrix(oxa::Matrix44::Identity);
    oxa::RefPtr<orvo_api::CommandLight> second = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT);
    auto slot = [](orvo_api::CommandLight* light) { return static_cast<orvo_gl::LightCommand*>(light)->GetSlot(); };

    Draw({first.Get(), render.Get()});
    ASSERT_EQ(slot(first.Get()), 0);
    EXPECT_TRUE(gl_test::IsLightEnabled(0));
    const std::array<float, 4> position = gl_test::GetLight(0, "GL_POSITION");
    EXPECT_FLOAT_EQ(position[1], 1.0f); // towards the light, against (0, -1, 0)
    EXPECT_FLOAT_EQ(position[3], 0.0f);
    Draw({first.Get(), render.Get()});
    EXPECT_EQ(slot(first.Get()), 0);
    Draw({second.Get(), render.Get()});
    EXPECT_EQ(slot(first.Get()), -1);
    EXPECT_FALSE(gl_test::IsLightEnabled(0));
    EXPECT_EQ(slot(second.Get()), 1);
    oxa::RefPtr<orvo_api::CommandLight> third = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT);
    Draw({second.Get(), third.Get(), render.Get()});
    EXPECT_EQ(slot(third.Get()), 0); // the freed number is taken again
    EXPECT_TRUE(gl_test::IsLightEnabled(0));
    EXPECT_FLOAT_EQ(gl_test::GetLight(0, "GL_SPOT_CUTOFF")[0], 180.0f);
}

// A light lies where the view puts it: tasks of other world matrices under
// the same view send it nothing again, a new view puts every light under it,
// and so does going back to a view after a light was sent under another.
TEST_F(CommandsTest, LightsArePutUnderEachNewViewAndNotAgainForEachWorldMatrix)
{
    orvo_api::TransformState& transform = *orvo_api::TransformState::GetSingletonInstance();
    const auto view = [&](float x) {
        oxa::Matrix44 moved = oxa::Matrix44::Identity;
        moved(0, 3) = x;
        transform.m_view = moved;
        transform.m_modelViewDirty = true;
    };
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    oxa::RefPtr<orvo_api::CommandLight> light = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT);
    oxa::Matrix44 at = oxa::Matrix44::Identity;
    at(0, 3) = 1.0f;
    light->SetLightMatrix(at);
    std::vector<oxa::RefPtr<orvo_api::CommandVertexShader>> tasks;
    for (int task = 0; task < 3; ++task) {
        tasks.push_back(orvo_api::CommandVertexShader::Create());
        oxa::Matrix44 world = oxa::Matrix44::Identity;
        world(1, 3) = 0.1f * static_cast<float>(task);
        tasks.back()->SetWorldMatrix(world);
    }
    const auto frame = [&] {
        for (const auto& vertex : tasks)
            Draw({light.Get(), vertex.Get(), render.Get()});
    };

    view(2.0f);
    frame();
    EXPECT_FLOAT_EQ(gl_test::GetLight(0, "GL_POSITION")[0], 3.0f);
    gl_test::ResetCallCounts();
    frame();
    EXPECT_EQ(gl_test::GetCallCount("glLightfv"), 0u);

    view(5.0f);
    gl_test::ResetCallCounts();
    frame();
    EXPECT_FLOAT_EQ(gl_test::GetLight(0, "GL_POSITION")[0], 6.0f);
    EXPECT_EQ(gl_test::GetCallCount("glLightfv"), 1u) << "one position, sent once";

    // Sent again under another view, then back to the lights' view.
    view(-1.0f);
    at(0, 3) = 4.0f;
    light->SetLightMatrix(at);
    light->Execute(&Api());
    view(5.0f);
    frame();
    EXPECT_FLOAT_EQ(gl_test::GetLight(0, "GL_POSITION")[0], 9.0f);
}

TEST_F(CommandsTest, DestroyedLightsLeaveTheDrawListsAndExtraLightsStayOff)
{
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    {
        oxa::RefPtr<orvo_api::CommandLight> light = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT);
        Draw({light.Get(), render.Get()});
        EXPECT_TRUE(gl_test::IsLightEnabled(0));
    }
    EXPECT_FALSE(gl_test::IsLightEnabled(0));
    Draw({render.Get()}); // the flush must not touch the destroyed light
    Draw({render.Get()});

    const int32_t max = gl_test::GetMaxLights();
    std::vector<oxa::RefPtr<orvo_api::CommandLight>> lights;
    for (int32_t i = 0; i < max + 2; ++i)
        lights.push_back(orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT));
    oxa::test::DebuggerCapture capture;
    for (auto& light : lights)
        light->Execute(&Api());
    render->Execute(&Api());
    for (int32_t i = 0; i < max; ++i)
        EXPECT_EQ(static_cast<orvo_gl::LightCommand*>(lights[i].Get())->GetSlot(), i);
    EXPECT_EQ(static_cast<orvo_gl::LightCommand*>(lights[max].Get())->GetSlot(), -1);
}

TEST_F(CommandsTest, LightValuesFollowTheFormulas)
{
    oxa::RefPtr<orvo_api::CommandLight> spot = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_SPOT);
    auto* gl = static_cast<orvo_gl::LightCommand*>(spot.Get());
    spot->SetInnerConeAngle(3.1415927f / 6);
    spot->SetOuterConeAngle(3.1415927f / 4);
    spot->SetFalloff(1.0f);
    EXPECT_NEAR(gl->GetSpotExponent(), 5.5016f, 1e-3f);
    EXPECT_NEAR(gl->GetSpotCutoff(), 22.5f, 1e-4f);
    spot->SetFalloff(0.0f); // no real exponent: spread evenly
    EXPECT_FLOAT_EQ(gl->GetSpotExponent(), 0.0f);
    spot->SetFalloff(1.0f);
    spot->SetInnerConeAngle(0.0f);
    spot->SetOuterConeAngle(0.0f); // very narrow: OpenGL's sharpest
    EXPECT_FLOAT_EQ(gl->GetSpotExponent(), 128.0f);

    oxa::RefPtr<orvo_api::CommandLight> point = orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT);
    point->SetRange(10.0f);
    point->Execute(&Api());
    const uint32_t slot = static_cast<uint32_t>(static_cast<orvo_gl::LightCommand*>(point.Get())->GetSlot());
    EXPECT_NEAR(gl_test::GetLight(slot, "GL_QUADRATIC_ATTENUATION")[0], 0.014f, 1e-6f);
}

TEST_F(CommandsTest, SkinningPaletteGrowsBeforeTheCopy)
{
    oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
    vertex->SetSkinningPaletteSize(2);
    std::vector<oxa::Matrix44> bones(5, oxa::Matrix44::Identity);
    bones[4].m[3] = 7.0f;
    vertex->SetSkinningMatrices(bones.data(), 5);
    ASSERT_EQ(vertex->GetSkinningPaletteSize(), 5u);
    EXPECT_FLOAT_EQ(vertex->GetSkinningMatrix(4).m[3], 7.0f);
    vertex->Execute(&Api());
    EXPECT_TRUE(Body().skinningActive);
    oxa::RefPtr<orvo_api::CommandVertexShader> plain = orvo_api::CommandVertexShader::Create();
    plain->Execute(&Api());
    EXPECT_FALSE(Body().skinningActive);
}

TEST_F(CommandsTest, AClearColourBeyondItsRangeIsHeldToIt)
{
    oxa::RefPtr<orvo_api::CommandRender> render = orvo_api::CommandRender::Create();
    orvo_test::ExpectClearColoursHeldToTheRange(*render);
}

TEST_F(CommandsTest, RenderBlendsAsSetAndHonoursTheClearRequest)
{
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 0, 1, {1.0f, 0.0f, 0.0f, 0.5f}); // left half
    oxa::RefPtr<orvo_api::CommandRender> render = orvo_api::CommandRender::Create();
    render->SetPrimitive(quad.Get());
    EXPECT_TRUE(render->IsBlending());
    render->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    Draw({render.Get()});
    const std::vector<uint8_t> image = gl_test::ReadPixels(0, 0, kWidth, kHeight);
    ExpectNear(PixelAt(image, kWidth, 8, 20), {128, 0, 127, 191}); // blended over the cleared blue
    ExpectNear(PixelAt(image, kWidth, kWidth - 8, 20), {0, 0, 255, 255});

    render->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
    render->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
    render->SetOutputBlendOp(orvo::OUTPUTBLENDOP_SUBTRACT);
    EXPECT_FALSE(render->IsBlending());
    render->SetOutputBlendOp(orvo::OUTPUTBLENDOP_MIN);
    EXPECT_TRUE(render->IsBlending());
}

TEST_F(CommandsTest, RenderIntoATargetClearsItAndRestoresTheWindow)
{
    orvo::Texture* target = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 32, 1, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<QuadPrimitive> small = new QuadPrimitive(-1, -1, 0, 0, {0.0f, 1.0f, 0.0f, 1.0f});
    oxa::RefPtr<orvo_api::CommandRender> fill = Render(quad.Get());
    fill->SetRenderTarget(target);
    fill->SetQuad(true);
    Draw({fill.Get()});
    // A second pass with a clear request into the same (pooled) target.
    oxa::RefPtr<orvo_api::CommandRender> pass = Render(small.Get());
    pass->SetRenderTarget(target);
    pass->SetQuad(true);
    pass->SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    Draw({pass.Get()});
    EXPECT_EQ(Body().colorTarget, nullptr);
    EXPECT_EQ(gl_test::GetIntegers("GL_VIEWPORT", 4), (std::vector<int32_t>{0, 0, int32_t(kWidth), int32_t(kHeight)}));
    Api().SetRenderTarget(target, nullptr);
    const std::vector<uint8_t> image = gl_test::ReadPixels(0, 0, 32, 32);
    Api().SetRenderTarget(nullptr, nullptr);
    // A quarter drawn green, the rest cleared red: nothing of the first
    // pass's white is left.
    uint32_t green = 0, red = 0;
    for (uint32_t y = 0; y < 32; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            const Rgba pixel = PixelAt(image, 32, x, y);
            green += pixel == Rgba{0, 255, 0, 255};
            red += pixel == Rgba{255, 0, 0, 255};
        }
    }
    EXPECT_EQ(green, 256u);
    EXPECT_EQ(red, 768u);
}

TEST_F(CommandsTest, PostProcessProgramsShadeOnlyTheirPass)
{
    if (!orvo_gl::GetFragmentProgramState().arb)
        GTEST_SKIP() << "no fragment programs";
    orvo_gl::CommandPsImp grey(orvo_gl::PostProcessShader::Alpha2Grey);
    grey.Build();
    EXPECT_FALSE(orvo_gl::GetFragmentProgramState().enabled);
    EXPECT_FALSE(gl_test::IsFragmentProgramEnabled());
    orvo::Texture* texture = SolidTexture(0xCC336699u);
    oxa::RefPtr<orvo_api::CommandStage> stage = orvo_api::CommandStage::Create(0);
    stage->SetTexture(texture);
    stage->SetLastStage(true);
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
    render->SetQuad(true);
    Draw({&grey, stage.Get(), render.Get()});
    ExpectNear(Center(), {204, 204, 204, 204});
    EXPECT_FALSE(gl_test::IsFragmentProgramEnabled()); // off after the quad pass too

    orvo_gl::CommandPsImp constant(orvo_gl::PostProcessShader::ConstColor);
    constant.Build(0.5f);
    Draw({&constant, render.Get()});
    ExpectNear(Center(), {128, 128, 128, 128});
}

struct ProgramCase {
    orvo_gl::PostProcessShader shader;
    uint32_t textures[4]; // 0xAARRGGBB on units 0 to 3
    Rgba expected;
};

TEST_F(CommandsTest, BlurAndOutOfFocusProgramsMixTheirFourUnits)
{
    if (!orvo_gl::GetFragmentProgramState().arb)
        GTEST_SKIP() << "no fragment programs";
    const ProgramCase cases[] = {
        // A quarter of each.
        {orvo_gl::PostProcessShader::Blur, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}, {128, 128, 128, 255}},
        // Unit 1 looked up at unit 0's green and blue gives the weights
        // (0.25, 0.5, 0.25, 1) between unit 2 and unit 3.
        {orvo_gl::PostProcessShader::OutFocus, {0xFF001020u, 0xFF408040u, 0xFFFFFF00u, 0xFF0000FFu}, {64, 128, 191, 255}},
    };
    oxa::RefPtr<QuadPrimitive> quad = new QuadPrimitive(-1, -1, 1, 1, kWhite);
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shader));
        orvo_gl::CommandPsImp program(c.shader);
        program.Build();
        oxa::RefPtr<orvo_api::CommandVertexShader> vertex = orvo_api::CommandVertexShader::Create();
        std::vector<oxa::RefPtr<orvo_api::CommandStage>> stages;
        for (uint32_t unit = 0; unit < 4; ++unit) {
            // The programs read rectangle textures, but for the out-of-focus
            // look-up table on unit 1.
            const bool rectangle = !(c.shader == orvo_gl::PostProcessShader::OutFocus && unit == 1);
            orvo::Texture* texture = rectangle ? SolidTexture(c.textures[unit], 100, 64, orvo::ACCESS_RENDER_TARGET)
                                               : SolidTexture(c.textures[unit]);
            if (rectangle && texture->GetImpTexture()->GetBody().powerOfTwo)
                GTEST_SKIP() << "no rectangle textures";
            stages.push_back(orvo_api::CommandStage::Create(unit));
            stages.back()->SetTexture(texture);
            stages.back()->SetLastStage(unit == 3);
            vertex->RegisterStage(stages.back().Get());
        }
        oxa::RefPtr<orvo_api::CommandRender> render = Render(quad.Get());
        render->SetQuad(true);
        Draw({&program, vertex.Get(), stages[0].Get(), stages[1].Get(), stages[2].Get(), stages[3].Get(), render.Get()});
        ExpectNear(Center(), c.expected);
        EXPECT_FALSE(gl_test::IsFragmentProgramEnabled());
    }
}

TEST_F(CommandsTest, WithoutFragmentProgramsTheShadersAreLeftAlone)
{
    if (orvo_gl::GetFragmentProgramState().arb)
        GTEST_SKIP() << "fragment programs present";
    EXPECT_FALSE(Config().caps.opengl.pixel_shader_supported);
    orvo_gl::CommandPsImp blur(orvo_gl::PostProcessShader::Blur);
    blur.Build();
    blur.Execute(&Api());
    EXPECT_EQ(blur.GetProgram(), 0u);
    EXPECT_FALSE(orvo_gl::GetFragmentProgramState().enabled);
    EXPECT_FALSE(gl_test::IsFragmentProgramEnabled());
}

TEST(PostProcessText, ProgramsHaveTheirLengthsAndAPointInTheConstant)
{
    using orvo_gl::PostProcessShader;
    EXPECT_EQ(orvo_gl::BuildProgramText(PostProcessShader::Alpha2Grey).size(), 164u);
    EXPECT_EQ(orvo_gl::BuildProgramText(PostProcessShader::AlphaLut).size(), 270u);
    EXPECT_EQ(orvo_gl::BuildProgramText(PostProcessShader::Blur).size(), 483u);
    EXPECT_EQ(orvo_gl::BuildProgramText(PostProcessShader::OutFocus).size(), 382u);
    const std::string text = orvo_gl::BuildProgramText(PostProcessShader::ConstColor, 0.5f);
    EXPECT_NE(text.find("{ 0.500000, 0.500000, 0.500000, 0.500000 }"), std::string::npos) << text;
}

TEST_F(CommandsTest, PushAndPopQueueTheEntryOnceAndRestoreIt)
{
    orvo::RenderStateCache& cache = Api().GetStateCache();
    cache.ApplyPending(&Api());
    oxa::RefPtr<orvo::CommandImp> push = orvo_api::CreateStatePush<orvo::RENDERSTATE_LIGHTING>(false);
    oxa::RefPtr<orvo::CommandImp> pop = orvo_api::CreateStatePop<orvo::RENDERSTATE_LIGHTING>();
    EXPECT_EQ(push->Clone(orvo::EnumCloneType{}), nullptr);
    push->Execute(&Api());
    oxa::RefPtr<orvo::CommandImp> zpush = orvo_api::CreateStatePush<orvo::RENDERSTATE_ZENABLE>(false);
    zpush->Execute(&Api());
    cache.ApplyPending(&Api());
    EXPECT_FALSE(gl_test::IsEnabled("GL_DEPTH_TEST"));
    oxa::RefPtr<orvo::CommandImp> zpop = orvo_api::CreateStatePop<orvo::RENDERSTATE_ZENABLE>();
    zpop->Execute(&Api());
    pop->Execute(&Api());
    cache.ApplyPending(&Api());
    EXPECT_TRUE(gl_test::IsEnabled("GL_DEPTH_TEST"));
}

} // namespace
} // namespace orvo_gl_test
