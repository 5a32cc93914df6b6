/*
 * Drives command lists and single commands against a device whose calls end up as text in a shared
 * log. The fixture creates the device and an empty list and then empties the log, so a test that
 * adds commands and executes the list can compare the log with an exact sequence. TakeCalls
 * returns the log and empties it, which lets one test check several replays in turn. Other tests
 * skip the replay and look at the state a command holds after a setter, a bound parameter or a
 * changed capability table has acted on it.
 */
#include "RenderingFixture.h"
#include "ClearColorCases.h"

#include <orvo/CommandList.h>
#include <orvo/Material.h>
#include <orvo/Matrix.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterValue.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/SlotStack.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Device.h>

#include <memory>

namespace orvo_test {
namespace {

// The x part lands in m[3], the element the tests below read to see whether a matrix has arrived.
oxa::Matrix44 Translation(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.SetTranslation(oxa::Vector3(x, y, z));
    return matrix;
}

// A draw object that logs its draws.
class LoggedPrimitive : public orvo::PrimitiveInterface {
public:
    void Render(bool setStreams, bool restoreStates) override
    {
        orvo_recording::Recorder::Get().Record("Primitive::Render %d %d", setStreams, restoreStates);
    }
};

// Each test starts with a fresh device and an uncompiled, empty list, so compiled forms and
// capability changes are set up inside the test that needs them.
class CommandListTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        m_list = orvo::CommandList::Create();
        // Must come last: creating the device may log calls of its own, and the tests compare the
        // log with exact sequences.
        Log().TakeCalls();
    }
    orvo_api::Device* Imp() const { return m_device->GetImpDevice(); }

    oxa::RefPtr<orvo::CommandList> m_list;
};

TEST_F(CommandListTest, ListsCompileOnDemandAndReplayInOrder)
{
    // Compiling an empty list still yields a compiled form, one with no commands, so GetImp tells
    // "not compiled" (null) from "compiled but empty" (count 0).
    m_list->Compile();
    ASSERT_NE(m_list->GetImp(), nullptr);
    EXPECT_EQ(m_list->GetImp()->GetCommandImpCount(), 0u);
    m_list->Execute(Imp());
    EXPECT_TRUE(Log().GetCalls().empty());

    m_list->AddCommand(new orvo::CommandStage(0));
    EXPECT_EQ(m_list->GetImp(), nullptr); // any change drops the compiled form
    auto* render = new orvo::CommandRender;
    oxa::RefPtr<LoggedPrimitive> primitive = new LoggedPrimitive;
    render->GetRender()->SetPrimitive(primitive.Get());
    m_list->AddCommand(render);
    // No Compile call comes before this. Execute finds no compiled form and builds one, which is
    // why GetImp holds two commands on the next line.
    m_list->Execute(Imp());
    EXPECT_EQ(m_list->GetImp()->GetCommandImpCount(), 2u);
    EXPECT_EQ(Log().TakeCalls(),
              (Calls{"CommandStage::Execute 0 0 0", "CommandRender::Execute back 1", "Primitive::Render 1 1"}));

    // Removing the render command takes its primitive out of the replay too: the next log holds
    // the stage entry alone, and the list has been compiled again without being asked.
    m_list->RemoveLastCommand();
    m_list->Execute(Imp());
    EXPECT_EQ(Log().TakeCalls(), (Calls{"CommandStage::Execute 0 0 0"}));
    m_list->Clear();
    m_list->RemoveLastCommand(); // empty: only the compiled form goes
    EXPECT_EQ(m_list->GetCommandCount(), 0u);
    EXPECT_EQ(m_list->GetImp(), nullptr);
}

// The lines a span covers, each once, as far as the capacity goes; nothing
// for a null address or an empty span.
TEST(ReplayReadsTest, SpansBecomeTheLinesTheyCoverUpToTheCapacity)
{
    // The alignment makes offset 0 the start of a line, so the expected counts below follow from
    // the offsets alone. The four lines beyond the capacity let one span overfill the set.
    alignas(64) static char memory[64 * (orvo::ReplayReads::kCapacity + 4)];
    struct Case {
        std::size_t offset;
        std::size_t bytes;
        uint32_t lines;
    };
    const Case cases[] = {{0, 1, 1}, {0, 64, 1}, {0, 65, 2}, {60, 8, 2}, {63, 1, 1}, {10, 200, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        orvo::ReplayReads reads;
        reads.Add(memory + c.offset, c.bytes);
        EXPECT_EQ(reads.GetCount(), c.lines) << c.offset << " " << c.bytes;
    }
    // A span from the line the one before ended on takes it once.
    orvo::ReplayReads adjacent;
    adjacent.Add(memory, 10);
    adjacent.Add(memory + 20, 50);
    adjacent.Add(memory + 200, 1);
    EXPECT_EQ(adjacent.GetCount(), 3u);
    EXPECT_EQ(adjacent.GetLine(1), memory + 64);
    // Nor does a line taken before the last span: objects that share lines
    // start each read once.
    adjacent.Add(memory + 30, 100);
    adjacent.Add(memory + 130, 1);
    EXPECT_EQ(adjacent.GetCount(), 4u);
    EXPECT_EQ(adjacent.GetLine(3), memory + 128);
    orvo::ReplayReads reads;
    reads.Add(nullptr, 64);
    EXPECT_EQ(reads.GetCount(), 0u);
    // This span covers four lines more than the set can hold. The surplus is dropped without an
    // error, and a further Add leaves the count at the capacity.
    reads.Add(memory, sizeof(memory));
    reads.Add(memory, 1);
    EXPECT_EQ(reads.GetCount(), orvo::ReplayReads::kCapacity);
    reads.Prefetch();
    reads.Clear();
    EXPECT_EQ(reads.GetCount(), 0u);
}

// A compiled list knows what its replay reads, and drops it with the
// compiled form.
TEST_F(CommandListTest, AListGathersItsReplayReadsWhenItCompilesAndDropsThemOnAChange)
{
    m_list->AddCommand(new orvo::CommandStage(0));
    auto* render = new orvo::CommandRender;
    oxa::RefPtr<LoggedPrimitive> primitive = new LoggedPrimitive;
    render->GetRender()->SetPrimitive(primitive.Get());
    m_list->AddCommand(render);
    EXPECT_EQ(m_list->GetReplayReads().GetCount(), 0u);
    m_list->Execute(Imp());
    // The list, its table, the stage and the render command with its draw
    // object at least.
    EXPECT_GE(m_list->GetReplayReads().GetCount(), 5u);
    // The reads go at once with the compiled form and not at the next compilation, so no addresses
    // of a removed command stay behind.
    m_list->RemoveLastCommand();
    EXPECT_EQ(m_list->GetReplayReads().GetCount(), 0u);
    m_list->Compile();
    // One command less lowers the bound to three: the list, its table and the stage.
    EXPECT_GE(m_list->GetReplayReads().GetCount(), 3u);
    m_list->Clear();
    EXPECT_EQ(m_list->GetReplayReads().GetCount(), 0u);
    Log().TakeCalls();
}

// A list adds its own line to what its compiled form reads.
TEST_F(CommandListTest, AListAddsItsOwnLineToTheReadsOfItsCompiledForm)
{
    m_list->AddCommand(new orvo::CommandStage(0));
    orvo::ReplayReads before;
    // Before compilation there is nothing but the list's own line to add, hence exactly one.
    m_list->AddReplayReads(before);
    EXPECT_EQ(before.GetCount(), 1u);
    m_list->Compile();
    orvo::ReplayReads after;
    m_list->AddReplayReads(after);
    ASSERT_GE(m_list->GetReplayReads().GetCount(), 2u);
    EXPECT_EQ(after.GetCount(), 1 + m_list->GetReplayReads().GetCount());
    // The list's own line comes first and the compiled form's lines follow in their order, so
    // index 1 here matches index 0 there.
    EXPECT_EQ(after.GetLine(1), m_list->GetReplayReads().GetLine(0));
}

// A binding joins a parameter's signal to a setter of the recorded command. Changing the parameter
// therefore alters the command in place, and the compiled list shows the new value without being
// rebuilt.
TEST_F(CommandListTest, BoundParametersUpdateRecordedCommandsWithoutRecompiling)
{
    orvo::SlotStack slots;
    auto* render = new orvo::CommandRender;
    // The raw pointer is used long after this call, so the test relies on the list keeping the
    // command alive.
    m_list->AddCommand(render);
    orvo::COLOR_F32_4 color(1.0f, 0.0f, 0.0f, 1.0f);
    slots.Bind(color.m_signal, render->GetRender(), &orvo_api::CommandRender::SetClearColorValue);
    oxa::Color current;
    color.Get(current);
    // The current value is passed on by hand, so the first colour check does not depend on whether
    // Bind sends it. Red at full alpha packs to 0xFFFF0000, with alpha in the top byte.
    render->GetRender()->SetClearColorValue(current);
    m_list->Compile();
    const orvo::CommandListImp* compiled = m_list->GetImp();
    EXPECT_EQ(render->GetRender()->GetClearColor(), 0xFFFF0000u);

    color.Set(oxa::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(render->GetRender()->GetClearColor(), 0xFF0000FFu);
    // The same pointer as before the change proves that the list was not recompiled.
    EXPECT_EQ(m_list->GetImp(), compiled);

    // A new compilation clears the bindings of the previous one.
    slots.Clear();
    // With the binding gone, green no longer reaches the command, which keeps the blue it was last
    // given.
    color.Set(oxa::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(render->GetRender()->GetClearColor(), 0xFF0000FFu);
}

// Channels beyond 0 to 1 are held to the range (not a number to 0), as
// every back end does, rather than wrapped.
TEST_F(CommandListTest, AClearColourBeyondItsRangeIsHeldToIt)
{
    oxa::RefPtr<orvo_api::CommandRender> render = orvo_api::CommandRender::Create();
    orvo_test::ExpectClearColoursHeldToTheRange(*render);
}

TEST_F(CommandListTest, ADestroyedParameterLeavesItsBindingDisconnected)
{
    orvo::SlotStack slots;
    oxa::RefPtr<orvo::CommandVertexShader> shader = new orvo::CommandVertexShader;
    // Held by a unique_ptr so that the parameter can be destroyed while the slot stack and the
    // shader live on.
    auto world = std::make_unique<orvo::F32_4x4>();
    slots.Bind(world->m_signal, shader->GetVertexShader(), &orvo_api::CommandVertexShader::SetWorldMatrix);
    orvo::F32_4x4 texCoords;
    // The trailing 2u is a fixed argument that the binding keeps for the setter, besides the
    // matrix the signal delivers.
    slots.Bind(texCoords.m_signal, shader->GetVertexShader(), &orvo_api::CommandVertexShader::SetTexCoordMatrix, 2u);
    ASSERT_EQ(slots.GetSize(), 2u);
    EXPECT_TRUE(slots.GetEntry(0)->IsConnected());

    // Disabling is not disconnecting: the entry stays joined to the signal, but the Set that
    // follows does not reach the shader, so m[3] is still 0.
    slots.GetEntry(0)->Disable();
    EXPECT_TRUE(slots.GetEntry(0)->IsConnected());
    EXPECT_FALSE(slots.GetEntry(0)->IsEnabled());
    world->Set(Translation(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(shader->GetVertexShader()->GetWorldMatrix().m[3], 0.0f);
    slots.GetEntry(0)->Enable();
    // The matrix is set once more before the check, so this test does not settle whether Enable
    // alone would deliver the value missed meanwhile.
    world->Set(Translation(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(shader->GetVertexShader()->GetWorldMatrix().m[3], 1.0f);

    // The parameter's destruction disconnects its entry but does not remove it. Entry 0 can still
    // be queried, the other binding keeps its index, and only Clear empties the stack.
    world.reset();
    EXPECT_FALSE(slots.GetEntry(0)->IsConnected());
    EXPECT_TRUE(slots.GetEntry(1)->IsConnected());
    slots.Clear();
    EXPECT_EQ(slots.GetSize(), 0u);
}

// The two pushed states appear in the log ahead of the first draw. The second replay logs only its
// draw, because nothing is pending any more.
TEST_F(CommandListTest, ReplayAppliesPendingRenderStatesJustBeforeTheDraw)
{
    m_list->AddCommand(new orvo::CommandRender);
    Imp()->GetStateCache().Push<bool>(orvo::RENDERSTATE_ZENABLE, false);
    Imp()->GetStateCache().Push<uint32_t>(orvo::RENDERSTATE_CULLMODE, orvo::CULLMODE_NONE);
    m_list->Execute(Imp());
    m_list->Execute(Imp());
    EXPECT_EQ(Log().TakeCalls(),
              (Calls{"State 0 0", "State 10 0", "CommandRender::Execute back 1", "CommandRender::Execute back 1"}));
}

// A request past the enumeration stands for its last value, which the
// capabilities then test like any other.
TEST_F(CommandListTest, StageOutOfRangeRequestsBecomeTheLastValueBeforeTheCapabilities)
{
    oxa::RefPtr<orvo::CommandStage> command = new orvo::CommandStage(1);
    orvo_api::CommandStage* stage = command->GetStage();
    // One request lies three past the last value's successor and the other exactly on it, so both
    // the boundary and a value further out are covered.
    const auto pastModes = static_cast<orvo::_TEXTUREADDRESSMODE>(orvo::TEXTUREADDRESSMODE::kValueCount + 3);
    const auto pastFilters = static_cast<orvo::_TEXTUREFILTERTYPE>(orvo::TEXTUREFILTERTYPE::kValueCount);
    const auto lastMode = static_cast<orvo::_TEXTUREADDRESSMODE>(orvo::TEXTUREADDRESSMODE::kValueCount - 1);
    const auto lastFilter = static_cast<orvo::_TEXTUREFILTERTYPE>(orvo::TEXTUREFILTERTYPE::kValueCount - 1);

    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, pastModes);
    stage->SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, pastFilters);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), lastMode);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), lastFilter);

    // With the last value unsupported, the same requests end at value 0 and not at the next lower
    // value. This shows that the clamping happens first and the capability test second.
    Config().caps.texture.textureAddressMode[lastMode] = false;
    Config().caps.texture.textureFilterMip[lastFilter] = false;
    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, pastModes);
    stage->SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, pastFilters);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), static_cast<orvo::_TEXTUREADDRESSMODE>(0));
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), static_cast<orvo::_TEXTUREFILTERTYPE>(0));

    stage->SetColorOp(static_cast<orvo::_TEXTUREOP>(orvo::TEXTUREOP::kValueCount));
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
}

TEST_F(CommandListTest, StageAndRenderSettersFollowTheCapabilities)
{
    oxa::RefPtr<orvo::CommandStage> command = new orvo::CommandStage(1);
    orvo_api::CommandStage* stage = command->GetStage();
    // The capability is switched off after the stage was created, and the setter still obeys it,
    // so capabilities are looked up when a setter runs.
    Config().caps.texture.textureOp[orvo::TEXTUREOP_DOTPRODUCT3] = false;
    stage->SetColorOp(orvo::TEXTUREOP_DOTPRODUCT3);
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    stage->SetColorArg(1, orvo::TEXTUREARGUMENT_DIFFUSE);
    stage->SetAlphaArg(1, orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_FALSE(stage->IsReadingTexture());
    stage->SetColorArg(0, orvo::TEXTUREARGUMENT_TEXTURE);
    // LERP takes three arguments, with argument 0 as the third. The texture there makes the stage
    // read it although argument 1 is diffuse.
    stage->SetColorOp(orvo::TEXTUREOP_LERP);
    EXPECT_TRUE(stage->IsReadingTexture());

    // Even with no magnification filter supported, the setter has to settle on some value. POINT
    // then becomes GAUSSIANQUAD.
    for (bool& supported : Config().caps.texture.textureFilterMag)
        supported = false;
    stage->SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_GAUSSIANQUAD);
    Config().caps.texture.textureAddressMode[orvo::TEXTUREADDRESSMODE_BORDER] = false;
    Config().caps.texture.textureAddressMode[orvo::TEXTUREADDRESSMODE_WRAP] = false;
    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_BORDER);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_MIRROR);

    struct Case {
        orvo::_OUTPUTBLENDARG src;
        orvo::_OUTPUTBLENDARG dst;
        orvo::_OUTPUTBLENDOP op;
        bool blending;
    };
    // With factors ONE and ZERO, add and subtract both leave the source unchanged (src * 1 + dst *
    // 0), so no blending is needed. MAX compares source with destination whatever the factors, and
    // a ONE destination always contributes, so both count as blending.
    const Case cases[] = {
        {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, false},
        {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_SUBTRACT, false},
        {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_MAX, true},
        {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, true},
    };
    oxa::RefPtr<orvo::CommandRender> render = new orvo::CommandRender;
    EXPECT_TRUE(render->GetRender()->IsBlending());
    for (const Case& c : cases) {
        render->GetRender()->SetOutputBlendSrc(c.src);
        render->GetRender()->SetOutputBlendDst(c.dst);
        render->GetRender()->SetOutputBlendOp(c.op);
        EXPECT_EQ(render->GetRender()->IsBlending(), c.blending);
    }
    oxa::RefPtr<orvo::CommandImp> copy = render->GetImp()->Clone(orvo::CLONE_DEEP);
    EXPECT_NE(copy.Get(), nullptr);
}

TEST_F(CommandListTest, MaterialsAndSkinningPalettesReachTheVertexCommand)
{
    oxa::RefPtr<orvo::CommandVertexShader> command = new orvo::CommandVertexShader;
    orvo_api::CommandVertexShader* shader = command->GetVertexShader();
    orvo::MATERIAL material;
    orvo::SlotStack slots;
    slots.Bind(material.m_diffuse.m_signal, shader, &orvo_api::CommandVertexShader::SetMaterialDiffuse);
    slots.Bind(material.m_alpha.m_signal, shader, &orvo_api::CommandVertexShader::SetMaterialAlpha);
    // Only the diffuse colour is set, so its own alpha byte, 0x10, must arrive untouched while the
    // alpha binding stays idle.
    material.m_diffuse.Set(oxa::ColorPacked(0x10203040u));
    EXPECT_EQ(shader->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE),
              oxa::ColorPacked(0x10203040u));

    // The palette keeps the size it was given.
    const oxa::Matrix44 bones[3] = {Translation(1, 0, 0), Translation(2, 0, 0), Translation(3, 0, 0)};
    // The size is set before the matrices. Three matrices are then offered to a palette of two:
    // the third is dropped, and index 1 holds the second, with x = 2.
    shader->SetSkinningPaletteSize(2);
    shader->SetSkinningMatrices(bones, 3);
    ASSERT_EQ(shader->GetSkinningPaletteSize(), 2u);
    EXPECT_EQ(shader->GetSkinningMatrix(1).m[3], 2.0f);
}

TEST_F(CommandListTest, LightMatricesPlaceAndAimTheLight)
{
    oxa::RefPtr<orvo::CommandLight> spot = new orvo::CommandLight(orvo_api::CommandLight::LIGHT_SPOT);
    oxa::RefPtr<orvo::CommandLight> point = new orvo::CommandLight(orvo_api::CommandLight::LIGHT_POINT);
    oxa::Matrix44 matrix = Translation(4.0f, 5.0f, 6.0f);
    spot->GetLight()->SetLightMatrix(matrix);
    point->GetLight()->SetLightMatrix(matrix);
    EXPECT_EQ(spot->GetLight()->GetPosition().x, 4.0f);
    // The matrix has no rotation, so the spot keeps its unrotated aim, straight down the y axis.
    EXPECT_EQ(spot->GetLight()->GetDirection().y, -1.0f);
    EXPECT_EQ(point->GetLight()->GetPosition().z, 6.0f);

    // A directional light has no place: its position is the way towards it.
    oxa::RefPtr<orvo::CommandLight> direct = new orvo::CommandLight(orvo_api::CommandLight::LIGHT_DIRECTIONAL);
    direct->GetLight()->SetLightMatrix(matrix);
    // This is the reverse of the downward aim, and the translation (4, 5, 6) leaves no trace in
    // it.
    EXPECT_EQ(direct->GetLight()->GetPosition(), oxa::Vector3(0.0f, 1.0f, 0.0f));
}

// The shared matrix: listeners follow Set and ModifyEnd, not bare edits.
TEST_F(CommandListTest, SharedMatricesNotifyTheirListeners)
{
    oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(oxa::Matrix44::Identity);
    matrix->Set(oxa::Matrix44::Identity); // no listener: only stored

    oxa::RefPtr<orvo::CommandVertexShader> first = new orvo::CommandVertexShader;
    oxa::RefPtr<orvo::CommandVertexShader> second = new orvo::CommandVertexShader;
    orvo::SlotStack slots;
    slots.Bind(matrix->m_signal, first->GetVertexShader(), &orvo_api::CommandVertexShader::SetWorldMatrix);
    slots.Bind(matrix->m_signal, second->GetVertexShader(), &orvo_api::CommandVertexShader::SetWorldMatrix);

    matrix->Set(Translation(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(first->GetVertexShader()->GetWorldMatrix().m[3], 1.0f);
    EXPECT_EQ(second->GetVertexShader()->GetWorldMatrix().m[3], 1.0f);

    oxa::Matrix44* value = nullptr;
    // ModifyBegin hands out a pointer to the stored matrix. Writing through it tells nobody, so
    // the shader keeps 1 until ModifyEnd sends the 7; leaving out ModifyEnd would leave listeners
    // with the old matrix.
    matrix->ModifyBegin(value);
    value->m[3] = 7.0f;
    EXPECT_EQ(first->GetVertexShader()->GetWorldMatrix().m[3], 1.0f);
    matrix->ModifyEnd();
    EXPECT_EQ(first->GetVertexShader()->GetWorldMatrix().m[3], 7.0f);

    oxa::RefPtr<orvo::Matrix> copy = static_cast<orvo::Matrix*>(matrix->Clone(orvo::CLONE_DEEP));
    EXPECT_EQ(copy->GetMatrix44()->m[3], 7.0f);
    // A deep copy takes the value but not the listeners, so changing it leaves the bound shader at
    // 7.
    copy->Set(oxa::Matrix44::Identity);
    EXPECT_EQ(first->GetVertexShader()->GetWorldMatrix().m[3], 7.0f);
    // A shared clone is the same object, and a clone type outside the known ones gives null.
    EXPECT_EQ(matrix->Clone(orvo::CLONE_SHARED), matrix.Get());
    EXPECT_EQ(matrix->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);

    // This drops the last reference. The matrix dies and disconnects both entries, which also
    // shows that the shared clone above left no reference behind.
    matrix.Reset();
    EXPECT_FALSE(slots.GetEntry(0)->IsConnected());
    EXPECT_FALSE(slots.GetEntry(1)->IsConnected());
}

} // namespace
} // namespace orvo_test
