/*
 * Checks two things a render task tracks between compiles: its lights and its bone matrices.
 * Lights are activated anew before each compile, which compares them with the previous ones and
 * recompiles the effect when the set or the order has changed. Bone matrices fill an array sized
 * by the primitive's skinning parameters; the task uses skinning while every slot is connected,
 * and becomes dirty when that changes or the skinning is replaced.
 */
#include "TaskTestSupport.h"

#include <orvo/Configuration.h>
#include <orvo/Light.h>
#include <orvo/SkinningParameters.h>

#include <map>
#include <string>

namespace orvo_test {
namespace {

using orvo::RenderTask;

// The flags expected whenever skinning switches on or off or gets a new array.
constexpr uint32_t kDirtyPrimitive = RenderTask::DIRTY_COMPILE | RenderTask::DIRTY_PRIMITIVE;

oxa::Matrix44 LightTranslation(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.SetTranslation(oxa::Vector3(x, y, z));
    return matrix;
}

// Lights are known by one letter, so a test can write an ordered list of them as a string such as
// "CA".
class RenderTaskLightsTest : public RenderTaskFixture {
protected:
    void SetUp() override
    {
        RenderTaskFixture::SetUp();
        for (char name : std::string("ABCDE"))
            m_lights[name] = static_cast<orvo::Light*>(
                orvo::ResourceParameterizedFactory::Create(orvo::LightStdOmni::kClassID));
        // Gets the first compile out of the way before the tests count any.
        m_task->Compile();
    }
    void TearDown() override
    {
        // The lights are released before the base fixture tears down.
        m_lights.clear();
        RenderTaskFixture::TearDown();
    }

    // One frame: the lights named in `names`, in order, then the compile.
    // Answers whether the effect was recompiled.
    bool Frame(const std::string& names)
    {
        // An activation counts for one compile: "ABC" followed by "" leaves the task without
        // lights. The lookup uses at, which throws on an unknown letter instead of adding a null
        // light.
        for (char name : names)
            m_task->ActivateLight(m_lights.at(name).Get());
        const int before = m_frontEnd.m_compileCount;
        m_task->Compile();
        return m_frontEnd.m_compileCount != before;
    }
    // Spells the task's lights in the task's own order; a light the fixture does not know adds no
    // letter.
    std::string Names(const RenderTask& task) const
    {
        std::string names;
        for (const oxa::RefPtr<orvo::Light>& light : task.GetLightVector())
            for (const auto& [name, known] : m_lights)
                if (known == light)
                    names += name;
        return names;
    }

    std::map<char, oxa::RefPtr<orvo::Light>> m_lights;
};

TEST_F(RenderTaskLightsTest, OnlyAChangedSetOrOrderRecompilesTheEffect)
{
    struct Case {
        const char* before;
        const char* after;
        const char* kept;
        bool recompiled;
    };
    // "AB" then "BA" has the same lights and still recompiles, so order matters as much as
    // membership. The other rows shorten, extend, replace or empty the list.
    const Case cases[] = {
        {"AB", "AB", "AB", false},  {"AB", "BA", "BA", true},     {"ABC", "AB", "AB", true},
        {"", "", "", false},        {"ABC", "AD", "AD", true},    {"ABC", "ABCE", "ABCE", true},
        {"ABC", "B", "B", true},    {"ABC", "", "", true},        {"A", "AB", "AB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.after);
        // A fresh task for each row, so no lights carry over from the row before.
        m_task = RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
        Frame(c.before);
        EXPECT_EQ(Names(*m_task), c.before);
        // This call runs the second frame as well as checking it, so the lines after it see the
        // new lights.
        EXPECT_EQ(Frame(c.after), c.recompiled);
        EXPECT_EQ(Names(*m_task), c.kept);
        EXPECT_EQ(m_task->GetLightNb(), std::string(c.kept).size());
        // The effect is told the task's lights at every compile.
        EXPECT_EQ(orvo::Effect::GetActiveLights(), &m_task->GetLightVector());
        // A third frame like the second costs nothing.
        EXPECT_FALSE(Frame(c.after));
    }
}

TEST_F(RenderTaskLightsTest, AbandonedActivationsAreForgottenOnReset)
{
    oxa::RefPtr<RenderTask> other = RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
    Frame("AB");
    other->ActivateLight(m_lights['C'].Get()); // never compiled
    // The reset is static and names no task, so it clears what the other task left behind. The
    // frame after it must see the same two lights as before and not recompile.
    RenderTask::ResetLightActivations();
    EXPECT_FALSE(Frame("AB"));
    EXPECT_EQ(Names(*m_task), "AB");
}

TEST_F(RenderTaskLightsTest, ClonesTakeTheLightsOfTheirSource)
{
    Frame("CA");
    oxa::RefPtr<RenderTask> clone = static_cast<RenderTask*>(m_task->Clone(orvo::CLONE_SHARED));
    // The clone has the lights before any activation or compile of its own.
    EXPECT_EQ(Names(*clone), "CA");
    clone->ActivateLight(m_lights['C'].Get());
    clone->ActivateLight(m_lights['A'].Get());
    clone->Compile();
    EXPECT_EQ(Names(*clone), "CA");
}

// The primitive gets four bones, and the matrix at index i moves by i + 1 along x, so each can be
// told from the others.
class RenderTaskSkinningTest : public RenderTaskFixture {
protected:
    void SetUp() override
    {
        RenderTaskFixture::SetUp();
        m_bones = orvo::SkinningParameters::Create(4, 2);
        // Only bone 2 gets a bind pose of its own, used by the composition test.
        m_bones->SetNeutralMatrix(2, LightTranslation(0, 0, 5));
        m_primitive->SetSkinningParameters(m_bones.Get());
        for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
            m_matrices.emplace_back(orvo::Matrix::Create(LightTranslation(x, 0, 0)));
        // Clears the dirty flags raised by the setup, so the tests can expect 0 until they change
        // something.
        m_task->Compile();
    }

    oxa::RefPtr<orvo::SkinningParameters> m_bones;
    std::vector<oxa::RefPtr<orvo::Matrix>> m_matrices;
};

TEST_F(RenderTaskSkinningTest, TheTaskIsDirtyWhenTheArrayBecomesCompleteOrIncomplete)
{
    ASSERT_NE(m_task->GetSkinningMatrixArray(), nullptr);
    EXPECT_EQ(m_task->GetSkinningMatrixArraySize(), 4u);
    for (int16_t bone = 0; bone < 4; ++bone) {
        SCOPED_TRACE(bone);
        EXPECT_FALSE(m_task->IsUsingSkinning());
        m_task->ConnectSkinningMatrix(bone, m_matrices[bone].Get());
        // Bones 0 to 2 leave the task clean because the array is still incomplete; bone 3 fills
        // the last slot and makes it dirty.
        EXPECT_EQ(m_task->GetDirtyFlags(), bone == 3 ? kDirtyPrimitive : 0u);
    }
    EXPECT_TRUE(m_task->IsUsingSkinning());
    m_task->Compile();

    // Replacing a connected matrix keeps the array complete.
    m_task->ConnectSkinningMatrix(1, m_matrices[0].Get());
    EXPECT_EQ(m_task->GetDirtyFlags(), 0u);
    m_task->ConnectSkinningMatrix(1, nullptr);
    // Disconnecting one bone of four turns skinning off for the whole task, though three matrices
    // stay connected.
    EXPECT_EQ(m_task->GetDirtyFlags(), kDirtyPrimitive);
    EXPECT_FALSE(m_task->IsUsingSkinning());
    EXPECT_EQ(m_task->GetSkinningMatrixArray()->GetConnectedCount(), 3u);
}

TEST_F(RenderTaskSkinningTest, ABoneOutsideTheArrayIsRefusedAndReported)
{
    // The array has four slots, so 0 to 3 are valid; -1 and 4 lie just outside on either side.
    for (int16_t bone : {int16_t(-1), int16_t(4), int16_t(255), int16_t(260)}) {
        SCOPED_TRACE(bone);
        // A new capture for each bone, so an earlier report cannot satisfy the check.
        ReportCapture capture;
        m_task->ConnectSkinningMatrix(bone, m_matrices[0].Get());
        EXPECT_TRUE(capture.Contains("bone the render task's primitive does not have"));
        EXPECT_EQ(m_task->GetSkinningMatrixArray()->GetConnectedCount(), 0u);
        EXPECT_EQ(m_task->GetDirtyFlags(), 0u);
    }
    // A task whose primitive is not skinned has no bone at all.
    oxa::RefPtr<RenderTask> rigid = RenderTask::Create(TestPrimitive::Make(), m_effect.Get(), nullptr);
    ReportCapture capture;
    rigid->ConnectSkinningMatrix(0, m_matrices[0].Get());
    EXPECT_EQ(capture.m_count, 1);
    // Without skinning the array is null, not empty, so callers have to test it before use.
    EXPECT_EQ(rigid->GetSkinningMatrixArray(), nullptr);
    EXPECT_EQ(rigid->GetSkinningMatrixArraySize(), 0u);
}

TEST_F(RenderTaskSkinningTest, ABoneMatrixIsComposedWithItsBindPose)
{
    m_task->ConnectSkinningMatrix(2, m_matrices[1].Get());
    oxa::Matrix44 result;
    m_task->GetSkinningMatrix(2, result);
    // The two translations combine into one by (2, 0, 5).
    EXPECT_EQ(result, LightTranslation(2, 0, 0) * LightTranslation(0, 0, 5));
    // The result still holds the previous matrix, so this also shows that an unconnected bone
    // writes the identity instead of leaving the output alone.
    m_task->GetSkinningMatrix(0, result); // not connected
    EXPECT_EQ(result, oxa::Matrix44::Identity);
}

TEST_F(RenderTaskSkinningTest, NewSkinningEmptiesTheArray)
{
    for (int16_t bone = 0; bone < 4; ++bone)
        m_task->ConnectSkinningMatrix(bone, m_matrices[bone].Get());
    m_task->Compile();

    // New bones on the same primitive.
    m_primitive->SetSkinningParameters(orvo::SkinningParameters::Create(2, 1));
    // The change was made on the primitive alone, yet the task is already dirty and its array
    // resized.
    EXPECT_EQ(m_task->GetDirtyFlags(), kDirtyPrimitive);
    EXPECT_EQ(m_task->GetSkinningMatrixArraySize(), 2u);
    EXPECT_EQ(m_task->GetSkinningMatrixArray()->GetConnectedCount(), 0u);
    EXPECT_FALSE(m_task->IsUsingSkinning());

    // Another primitive.
    m_task->ConnectSkinningMatrix(0, m_matrices[0].Get());
    // Three bones instead of two, so the new size shows that the array was rebuilt and the matrix
    // connected above was not carried over.
    oxa::RefPtr<TestPrimitive> skinned = TestPrimitive::Make();
    skinned->SetSkinningParameters(orvo::SkinningParameters::Create(3, 1));
    m_task->SetPrimitive(skinned.Get());
    EXPECT_EQ(m_task->GetSkinningMatrixArray()->GetSize(), 3u);
    EXPECT_EQ(m_task->GetSkinningMatrixArray()->GetConnectedCount(), 0u);

    // A rigid one.
    m_task->SetPrimitive(TestPrimitive::Make());
    EXPECT_EQ(m_task->GetSkinningMatrixArray(), nullptr);
    EXPECT_FALSE(m_task->IsUsingSkinning());
}

TEST_F(RenderTaskSkinningTest, APaletteLargerThanTheDeviceTakesMovesTheVerticesToSystemMemory)
{
    for (uint32_t cap : {2u, 4u}) {
        SCOPED_TRACE(cap);
        // Changed after the device exists, so the limit has to be read when the bones are
        // connected.
        Config().caps.min_max.max_skinning_matrices = cap;
        // Forgets the requests recorded before this round.
        m_primitive->m_allocationTypes.clear();
        for (int16_t bone = 0; bone < 4; ++bone)
            m_task->ConnectSkinningMatrix(bone, m_matrices[bone].Get());
        using Types = std::vector<orvo::ArrayBase::BufferAllocationType>;
        // Four matrices exceed a limit of 2, which asks once for system memory; a limit of 4 is
        // just enough and asks for nothing.
        EXPECT_EQ(m_primitive->m_allocationTypes,
                  cap < 4 ? Types{orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY} : Types{});
        // Leaves the array incomplete, so the next round's connections complete it again under the
        // new limit.
        m_task->ConnectSkinningMatrix(0, nullptr);
    }
}

} // namespace
} // namespace orvo_test
