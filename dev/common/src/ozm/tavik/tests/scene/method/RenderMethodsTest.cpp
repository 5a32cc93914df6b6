/*
 * Drives the tavik render methods with hand-made tasks and checks the order, targets and render
 * states of what reaches the device. A test builds tasks with a Make helper, renders them through
 * one orthogonal camera and calls EndRendering; Seen then turns the new part of the device log
 * into short lines to compare. The log position and the followed state values last for the whole
 * test, so calling Seen and dropping its result marks where the next comparison starts. Two other
 * tests check class registration and the parameters of the z-planes effect without drawing.
 */
#include "../aftereffect/AfterEffectFixture.h"
#include <ozm_tavik_test/EmptyPrimitive.h>

#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesExternalData.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZipExternalData.h>
#include <ozm_tavik/ZipRenderMethod.h>

#include <orvo/CameraOrthogonal.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/Matrix.h>
#include <orvo/ParameterList.h>
#include <orvo/Primitive.h>
#include <orvo/RenderStateCache.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/RefPtr.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tavik_test {
namespace {

using Calls = std::vector<std::string>;

// Keeps what one test needs between its frames. The Make helpers and Camera() hand out borrowed
// pointers; the references behind them are held by m_tasks and m_camera until TearDown or a reset.
class RenderMethodsTest : public AfterEffectFixture {
protected:
    void TearDown() override
    {
        // Tasks and camera are released before the base fixture is torn down. Left to the member
        // destructors, they would go only after AfterEffectFixture::TearDown had run.
        m_tasks.clear();
        m_camera.Reset();
        AfterEffectFixture::TearDown();
    }

    orvo::Camera* Camera()
    {
        // Made on first use and then reused, so a test that wants creation kept out of its
        // expected calls asks for the camera once before it empties the log with Seen. After
        // m_camera.Reset() the next call makes a new one.
        if (!m_camera) {
            m_camera = orvo::CameraOrthogonal::Create(m_device.Get(), 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                      100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                      orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f,
                                                      1.0f);
        }
        return m_camera.Get();
    }

    // A task at (tag, 5, 0) drawn by `method`. Its geometry draws nothing
    // itself: the draw shows in the log as the default effect's vertex
    // command, tagged by the x of its world position.
    orvo::RenderTask* MakeTask(float tag, orvo::RenderMethod* method)
    {
        const oxa::RefPtr<EmptyPrimitive> primitive = new EmptyPrimitive;
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr);
        oxa::Matrix44 world = oxa::Matrix44::Identity;
        // Elements 3 and 7 are the x and y of the translation; z keeps the identity's 0. Seen
        // reads this x back from the log, so two tasks of one frame need different tags to be told
        // apart.
        world.m[3] = tag;
        world.m[7] = 5.0f;
        const oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(world);
        task->SetWorldMatrix(matrix.Get());
        task->SetRenderMethod(method);
        // The stored reference keeps the task alive once the local RefPtr goes out of scope;
        // without it the returned raw pointer could dangle before EndRendering draws the task.
        m_tasks.push_back(task);
        return task.Get();
    }

    // A slice task of `type` (none: no slice data).
    orvo::RenderTask* MakeSlice(float tag, int type, orvo::RenderMethod* method)
    {
        orvo::RenderTask* task = MakeTask(tag, method);
        // The type is an int and not the enum so that -1 can stand for a task with no container at
        // all, which is how the tests reach the method's handling of untagged tasks.
        if (type < 0)
            return task;
        const oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
        const oxa::RefPtr<tavik::TextureBoxSliceExternalData> data = new tavik::TextureBoxSliceExternalData();
        data->SetSliceType(static_cast<tavik::eTextureBoxSliceType>(type));
        container->AddExternalData(data.Get());
        task->SetExternalDataContainer(container.Get());
        return task;
    }

    // A plane task tagged with its depth-alpha reference.
    orvo::RenderTask* MakePlane(float tag, uint8_t reference, orvo::RenderMethod* method)
    {
        orvo::RenderTask* task = MakeTask(tag, method);
        const oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
        const oxa::RefPtr<tavik::ZPlanesExternalData> data = tavik::ZPlanesExternalData::Create();
        // The reference is stored as given, not worked out from a depth, so a test can look for
        // the same number in the alpha reference state: 191 shows up as 0xbf.
        data->SetDepthAlphaRef(reference);
        container->AddExternalData(data.Get());
        task->SetExternalDataContainer(container.Get());
        return task;
    }

    // A task of the zip bar tagged for one of its passes (none: untagged).
    orvo::RenderTask* MakeZipTask(float tag, int type, orvo::RenderMethod* method)
    {
        orvo::RenderTask* task = MakeTask(tag, method);
        // As in MakeSlice, a negative type returns the plain task before any container is made.
        if (type < 0)
            return task;
        const oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
        const oxa::RefPtr<tavik::ZipExternalData> data =
            tavik::ZipExternalData::Create(static_cast<tavik::ZipExternalData::Type>(type));
        container->AddExternalData(data.Get());
        task->SetExternalDataContainer(container.Get());
        return task;
    }

    // What the device saw since the last call: each draw with its tag and
    // the values then in force of the render states named in `states`, and
    // the target and clear calls between draws. State values are followed
    // over the whole test ("?" until first set).
    Calls Seen(const std::vector<uint32_t>& states)
    {
        Calls seen;
        const Calls& calls = Log().GetCalls();
        // The tag starts at 0 in each call and is not kept between calls. A draw whose vertex
        // command was consumed by an earlier call would therefore be listed as "draw 0".
        float tag = 0.0f;
        // The member itself is the loop counter, so calls already read are not reported twice.
        // This relies on the log growing throughout a test: if it were emptied, new calls below
        // the old position would be passed over.
        for (; m_seenUpTo < calls.size(); ++m_seenUpTo) {
            const std::string& call = calls[m_seenUpTo];
            unsigned index = 0;
            unsigned value = 0;
            // The match gives the first number after the name, the x of the world position. It is
            // held until the render command that follows, which is the one that adds a line.
            if (std::sscanf(call.c_str(), "CommandVertexShader::Execute %g", &tag) == 1)
                continue;
            // Values are stored whether or not `states` names them, so a later call can ask for a
            // state that was set long before. For example "State 3 191" stores 191 under 3, and a
            // draw then shows " 3=0xbf".
            if (std::sscanf(call.c_str(), "State %u %u", &index, &value) == 2) {
                m_states[index] = value;
            } else if (call.rfind("CommandRender::Execute", 0) == 0) {
                // Long enough for either piece written below: two 32-bit values with their
                // separators take at most 23 characters with the terminator. The line itself grows
                // in a std::string.
                char text[32];
                std::snprintf(text, sizeof text, "draw %g", static_cast<double>(tag));
                std::string line = text;
                // States are printed in the order of `states`, not by number, so the expected
                // strings must list them in that order. The %#x format writes zero without a
                // prefix, hence "0=0" beside "0=0x1".
                for (uint32_t wanted : states) {
                    const auto found = m_states.find(wanted);
                    if (found == m_states.end())
                        std::snprintf(text, sizeof text, " %u=?", wanted);
                    else
                        std::snprintf(text, sizeof text, " %u=%#x", wanted, found->second);
                    line += text;
                }
                seen.push_back(line);
            } else if (call.rfind("Device::SetRenderTarget", 0) == 0 || call.rfind("Device::Clear", 0) == 0 ||
                       call.rfind("Device::SetClearColor", 0) == 0) {
                // Target and clear calls are copied word for word and keep their place between the
                // draws, which lets a test check that a target was set before a draw and put back
                // after it. Other calls are skipped without a trace.
                seen.push_back(call);
            }
        }
        return seen;
    }

    // Empty until Camera() is first called.
    oxa::RefPtr<orvo::Camera> m_camera;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
    // Index of the first log entry that Seen has not read yet.
    std::size_t m_seenUpTo = 0;
    // Last logged value by state number. Seen does not clear it, so a state set in one frame and
    // left alone in the next still shows its value.
    std::map<uint32_t, uint32_t> m_states;
};

// Gives a typed reference to a new object of the class. The cast is unchecked and relies on
// Method::Create() making a Method; the z-planes effect is made this way too, although it is not a
// render method.
template <class Method>
oxa::RefPtr<Method> MakeMethod()
{
    return oxa::RefPtr<Method>(static_cast<Method*>(Method::Create()));
}

TEST_F(RenderMethodsTest, EachClassRegistersUnderItsIdentityAndLeavesItsListEmptyWhenUnregistered)
{
    // One class under test. Function pointers and a pointer to the class's own parameter list let
    // a single loop put all five classes through the same steps.
    struct Row {
        uint32_t id;
        const char* name;
        const char* editionName;
        void (*reg)(bool);
        void (*unreg)();
        orvo::ParameterList* list;
    };
    const Row rows[] = {
        {0x49C000B6u, "Zip render method when scrolling", tavik::ZipRenderMethod::GetEditionClassName(),
         &tavik::ZipRenderMethod::Register, &tavik::ZipRenderMethod::Unregister,
         &tavik::ZipRenderMethod::ms_parameterList},
        {0x49C00234u, "ZPlanesRenderMethod render method", tavik::ZPlanesRenderMethod::GetEditionClassName(),
         &tavik::ZPlanesRenderMethod::Register, &tavik::ZPlanesRenderMethod::Unregister,
         &tavik::ZPlanesRenderMethod::ms_parameterList},
        {0x49C00237u, "ZBoxRenderMethod render method", tavik::ZBoxRenderMethod::GetEditionClassName(),
         &tavik::ZBoxRenderMethod::Register, &tavik::ZBoxRenderMethod::Unregister,
         &tavik::ZBoxRenderMethod::ms_parameterList},
        {0x59700072u, "Texture box render method", tavik::TextureBoxRenderMethod::GetEditionClassName(),
         &tavik::TextureBoxRenderMethod::Register, &tavik::TextureBoxRenderMethod::Unregister,
         &tavik::TextureBoxRenderMethod::ms_parameterList},
        {0x49C00777u, "Effect z-planes", tavik::Effect_ZPlanes::GetEditionClassName(), &tavik::Effect_ZPlanes::Register,
         &tavik::Effect_ZPlanes::Unregister, &tavik::Effect_ZPlanes::ms_parameterList},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(row.editionName, row.name);
        row.reg(true);
        // These checks stop the test on failure because the next steps need them: an object can be
        // made from the id only when it is registered, and `made` is dereferenced below.
        ASSERT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(row.id)) << row.name;
        const oxa::RefPtr<orvo::ResourceParameterized> made = orvo::ResourceParameterizedFactory::Create(row.id);
        ASSERT_TRUE(made) << row.name;
        EXPECT_EQ(made->GetClassID(), row.id);
        EXPECT_TRUE(row.list->IsInitialized());
        // `made` is still alive here, as it goes at the end of the iteration. Unregistering must
        // thus empty the class's list even while an instance exists.
        row.unreg();
        EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(row.id)) << row.name;
        EXPECT_FALSE(row.list->IsInitialized()) << row.name;
    }
}

TEST_F(RenderMethodsTest, TheZPlanesEffectHasItsTextureAndACoordinateSetOfOne)
{
    // The setting is static and so shared with the other tests, which is why the old value is kept
    // and put back at the end. It has to be on before the effect is made, because the parameter's
    // name is read from m_info below.
    const bool kept = orvo::ParameterList::IsInfoKept();
    orvo::ParameterList::KeepInfo(true);
    {
        // The inner block releases the effect before the static parameter list is cleared;
        // otherwise an instance would still be around when its class's list is emptied.
        const oxa::RefPtr<tavik::Effect_ZPlanes> effect = MakeMethod<tavik::Effect_ZPlanes>();
        EXPECT_EQ(effect->m_texCoordId.Get(), 1);
        orvo::ParameterList& list = tavik::Effect_ZPlanes::ms_parameterList;
        ASSERT_EQ(list.GetParamNb(), 2u);
        const orvo::ParameterList::Entry* texture = list.GetParameterEntry(0);
        EXPECT_EQ(texture->m_type, orvo::Parameter::PARAMETERTYPE_TEXREF);
        ASSERT_NE(texture->m_info, nullptr);
        EXPECT_STREQ(texture->m_info->m_name, "texture");
        EXPECT_EQ(list.GetParameterEntry(1)->m_type, orvo::Parameter::PARAMETERTYPE_S32);
        EXPECT_TRUE(effect->IsParameterInInstance(&effect->m_texCoordId));
    }
    tavik::Effect_ZPlanes::ms_parameterList.ClearParameterList();
    orvo::ParameterList::KeepInfo(kept);
}

TEST_F(RenderMethodsTest, TheDepthImageLivesFromTheFirstRequestToTheLastRelease)
{
    const oxa::RefPtr<tavik::ZBoxRenderMethod> method = MakeMethod<tavik::ZBoxRenderMethod>();
    EXPECT_EQ(method->GetRequestCount(), 0u);
    EXPECT_EQ(method->GetRenderTarget(), nullptr);

    method->IncRequestCount();
    // Two requests, so that the first release below leaves one: the texture must survive the step
    // from 2 to 1 and go at the step from 1 to 0.
    method->IncRequestCount();
    EXPECT_EQ(method->GetRequestCount(), 2u);
    orvo::Texture* target = method->GetRenderTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(SizeOf(target), std::make_pair(kWidth, kHeight));

    method->DecRequestCount();
    EXPECT_EQ(method->GetRenderTarget(), target);
    method->DecRequestCount();
    EXPECT_EQ(method->GetRequestCount(), 0u);
    EXPECT_EQ(method->GetRenderTarget(), nullptr);
    // A release without request changes nothing.
    method->DecRequestCount();
    // The count has to stay at 0. Were it to drop below, the next request would no longer be the
    // step from 0 to 1 that makes the texture.
    EXPECT_EQ(method->GetRequestCount(), 0u);
}

TEST_F(RenderMethodsTest, ClearingTheDepthImageRestoresTheTargetsAndNeedsARequest)
{
    const oxa::RefPtr<tavik::ZBoxRenderMethod> method = MakeMethod<tavik::ZBoxRenderMethod>();
    Seen({});
    // Nobody has asked for the depth image yet, so the method must return without touching the
    // device, not even its clear colour.
    method->ClearRenderTarget(m_device.Get());
    EXPECT_TRUE(Seen({}).empty());

    method->IncRequestCount();
    // Drops whatever making the texture logged, so that the comparison holds the calls of the
    // clear alone.
    Seen({});
    method->ClearRenderTarget(m_device.Get());
    // Of the two names in a target line, the first goes from the back buffer to the texture and
    // returns, while the second stays "back". Leaving out the last call would send later drawing
    // into the depth image.
    EXPECT_EQ(Seen({}), (Calls{"Device::SetRenderTarget texture back", "Device::SetClearColor 0 0 0 0",
                               "Device::Clear 1 texture back", "Device::SetRenderTarget back back"}));
    method->DecRequestCount();
}

TEST_F(RenderMethodsTest, TheDepthImageIsClearedAgainOnlyOnceSomethingMayHaveBeenDrawnIntoIt)
{
    const oxa::RefPtr<tavik::ZBoxRenderMethod> method = MakeMethod<tavik::ZBoxRenderMethod>();
    const Calls clear = {"Device::SetRenderTarget texture back", "Device::SetClearColor 0 0 0 0",
                         "Device::Clear 1 texture back", "Device::SetRenderTarget back back"};
    // A skipped clear still sets the clear colour; what is saved is the change of target and the
    // clear itself. The method has to remember whether its texture is still empty.
    const Calls kept = {"Device::SetClearColor 0 0 0 0"};
    Camera();
    method->IncRequestCount();
    Seen({});
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), clear);
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), kept) << "nothing was drawn since the clear";

    // A task drawn into the depth image, then the textures made again: each
    // makes the next clear happen.
    Camera()->Render(MakeTask(2, method.Get()));
    // The draw reaches the device here, so the log is emptied after this call and not before it.
    m_device->EndRendering();
    Seen({});
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), clear) << "after a draw";
    // The device is reset to a new size and made current before the manager refreshes its
    // textures. Nothing has been drawn since the last clear, so the full clear expected next comes
    // from the new textures alone.
    m_device->ResetDevice(320, 200);
    m_device->MakeCurrent();
    tavik::AfterEffectManager::GetSingletonInstance()->Refresh();
    Seen({});
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), clear) << "after the textures were made again";
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), kept);

    // A new request gets a new texture, cleared at its first frame.
    method->DecRequestCount();
    // The count goes from 1 to 0 and back to 1. What was remembered about the old texture must not
    // carry over, or the new one would be used uncleared.
    method->IncRequestCount();
    Seen({});
    method->ClearRenderTarget(m_device.Get());
    EXPECT_EQ(Seen({}), clear) << "after a new request";
    method->DecRequestCount();
}

TEST_F(RenderMethodsTest, TheZBoxMethodDrawsIntoTheDepthImageOnlyWhileRequested)
{
    const oxa::RefPtr<tavik::ZBoxRenderMethod> method = MakeMethod<tavik::ZBoxRenderMethod>();
    Camera();
    Seen({});
    Camera()->Render(MakeTask(1, method.Get()));
    m_device->EndRendering();
    // Without a request there is no depth image, and the task is dropped: it must not fall through
    // to the back buffer.
    EXPECT_EQ(Seen({}), Calls{});

    method->IncRequestCount();
    Camera()->Render(MakeTask(2, method.Get()));
    m_device->EndRendering();
    // States 0 and 2 are depth test and depth write, both off while drawing into the depth image.
    // The target is back on the back buffer once the frame ends.
    EXPECT_EQ(Seen({orvo::RENDERSTATE_ZENABLE, orvo::RENDERSTATE_ZWRITEENABLE}),
              (Calls{"Device::SetRenderTarget texture back", "draw 2 0=0 2=0", "Device::SetRenderTarget back back"}));
    method->DecRequestCount();
}

TEST_F(RenderMethodsTest, EachPlaneIsDrawnWithItsOwnAlphaReference)
{
    const std::vector<uint32_t> states = {orvo::RENDERSTATE_ZENABLE, orvo::RENDERSTATE_ZWRITEENABLE,
                                          orvo::RENDERSTATE_ALPHAREF, orvo::RENDERSTATE_ALPHAFUNC,
                                          orvo::RENDERSTATE_COLORWRITEMASK};
    // Hidden planes write no colour channel at all, shown ones the top byte of the mask. The depth
    // and alpha states are expected to be the same in both cases.
    const struct {
        bool show;
        const char* mask;
    } cases[] = {{false, "9=0"}, {true, "9=0xff000000"}};
    for (const auto& c : cases) {
        const oxa::RefPtr<tavik::ZPlanesRenderMethod> method = MakeMethod<tavik::ZPlanesRenderMethod>();
        // The first frame makes the method's group, which hides the planes.
        Camera()->Render(MakePlane(9, 1, method.Get()));
        m_device->EndRendering();
        // Drops the first frame's lines but keeps the state values it set, so a state that the
        // second frame does not set again is still shown with its value.
        Seen(states);
        // Has to come after the first frame: the group made there starts with its planes hidden,
        // which would undo an earlier call.
        method->ShowPlanes(c.show);

        Camera()->Render(MakePlane(1, 191, method.Get()));
        Camera()->Render(MakeTask(7, method.Get())); // no plane: dropped
        Camera()->Render(MakePlane(2, 64, method.Get()));
        // Tasks are counted when rendered, before the frame ends. Tag 7 carries no reference and
        // must already be missing here, which leaves tags 1 and 2.
        EXPECT_EQ(method->GetTaskCount(), 2u);
        m_device->EndRendering();
        const Calls seen = Seen(states);
        // Depth written and tested, alpha greater than the plane's reference.
        EXPECT_EQ(seen, (Calls{std::string("draw 1 0=0x1 2=0x1 3=0xbf 4=0x6 ") + c.mask,
                               std::string("draw 2 0=0x1 2=0x1 3=0x40 4=0x6 ") + c.mask}))
            << c.show;
        EXPECT_EQ(method->GetTaskCount(), 0u);
        // The next case makes a new method, and with this reset also a camera that has not drawn
        // with the old one.
        m_camera.Reset();
    }
}

// Light maps first into their target, then the colour slices, the panels in
// slices without touching alpha, and the masks into their target on a
// transparent clear; a task without slice data is a colour slice.
TEST_F(RenderMethodsTest, TheTextureBoxMethodDrawsEachSliceTypeInItsPassAndTarget)
{
    const oxa::RefPtr<tavik::TextureBoxRenderMethod> method = MakeMethod<tavik::TextureBoxRenderMethod>();
    // Serves as the owner's identity for both scratch buffers; the same address must be passed
    // again when they are released.
    CountingEffect requester;
    tavik::AfterEffectManager::Request* lightmap =
        Manager().AllocScratchBuffer(tavik::AfterEffectManager::BUFFER_DEDICATED, &requester, 0.5f);
    tavik::AfterEffectManager::Request* mask =
        Manager().AllocScratchBuffer(tavik::AfterEffectManager::BUFFER_DEDICATED, &requester, 1.0f);
    method->SetLightmapRenderTarget(Manager().GetTexture(lightmap));
    method->SetMaskRenderTarget(Manager().GetTexture(mask));
    // A colour other than the method's own 0 0 0 0, so that the last line of the frame shows that
    // the device's colour was put back.
    m_device->SetClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    Camera();
    Seen({});

    // Submitted out of pass order on purpose. Tags go in as 3, 1, 2, 4, 5 and must come out as 2,
    // 4, 5, 1, 3, so the order seen comes from the passes; within the colour pass 4 stays ahead of
    // 5.
    Camera()->Render(MakeSlice(3, tavik::TEXTURE_BOX_SLICE_MASK, method.Get()));
    Camera()->Render(MakeSlice(1, tavik::TEXTURE_BOX_SLICE_PANEL, method.Get()));
    Camera()->Render(MakeSlice(2, tavik::TEXTURE_BOX_SLICE_LIGHTMAP, method.Get()));
    Camera()->Render(MakeSlice(4, -1, method.Get()));
    Camera()->Render(MakeSlice(5, tavik::TEXTURE_BOX_SLICE_COLOR, method.Get()));
    m_device->EndRendering();
    EXPECT_EQ(Seen({orvo::RENDERSTATE_COLORWRITEMASK}),
              (Calls{"Device::SetRenderTarget texture back", "Device::Clear 1 texture back", "draw 2 9=0xffffffff",
                     "Device::SetRenderTarget back back", "draw 4 9=0xffffffff", "draw 5 9=0xffffffff",
                     "draw 1 9=0xffffff00",
                     "Device::SetClearColor 0 0 0 0", "Device::SetRenderTarget texture back",
                     "Device::Clear 1 texture back", "draw 3 9=0xffffffff", "Device::SetRenderTarget back back",
                     "Device::SetClearColor 0.25 0.5 0.75 1"}));
    EXPECT_TRUE(method->MasksWereRendered());

    // Without mask slices the mask target is still cleared, and no mask is
    // reported; without targets every slice draws where the device draws.
    method->ClearMasksWereRendered();
    // The flag was reset just above because it tells about masks drawn since then; this frame
    // holds a colour slice alone.
    Camera()->Render(MakeSlice(6, tavik::TEXTURE_BOX_SLICE_COLOR, method.Get()));
    m_device->EndRendering();
    const Calls seen = Seen({});
    // One clear for the light map and one for the mask, although neither has a slice. Skipping
    // them would leave the images of the frame before in both textures.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Device::Clear 1 texture back"), 2);
    EXPECT_FALSE(method->MasksWereRendered());

    method->SetLightmapRenderTarget(nullptr);
    method->SetMaskRenderTarget(nullptr);
    Camera()->Render(MakeSlice(7, tavik::TEXTURE_BOX_SLICE_MASK, method.Get()));
    Camera()->Render(MakeSlice(8, tavik::TEXTURE_BOX_SLICE_LIGHTMAP, method.Get()));
    m_device->EndRendering();
    // Without targets there is neither a target change nor a clear, but the mask pass still sets
    // and restores the clear colour. The pass order holds as well: light map 8 before mask 7.
    EXPECT_EQ(Seen({}), (Calls{"draw 8", "Device::SetClearColor 0 0 0 0", "draw 7",
                               "Device::SetClearColor 0.25 0.5 0.75 1"}));
    // Mask slice 7 was drawn, but not into a mask target, so it does not count as a rendered mask.
    EXPECT_FALSE(method->MasksWereRendered());

    // Released after the method was given null targets, so it no longer points at textures whose
    // buffers are handed back.
    Manager().ReleaseScratchBuffer(lightmap, &requester);
    Manager().ReleaseScratchBuffer(mask, &requester);
}

} // namespace
} // namespace tavik_test

namespace tavik_test {
namespace {

// The spare pass first; then, while the bar scrolls, the mask raises the
// cleared stencil and the slot images are drawn only where it lies, the
// overlays last; at rest the mask is not drawn and no stencil is used.
// Untagged tasks are drawn by no pass.
TEST_F(RenderMethodsTest, TheZipMethodRoutesTasksByTagAndClipsTheSlotsWhileScrolling)
{
    const std::vector<uint32_t> states = {orvo::RENDERSTATE_ALPHAFUNC, orvo::RENDERSTATE_STENCILENABLE,
                                          orvo::RENDERSTATE_STENCILFUNC, orvo::RENDERSTATE_STENCILPASS};
    const oxa::RefPtr<tavik::ZipRenderMethod> method = MakeMethod<tavik::ZipRenderMethod>();
    // A task without any container must be answered with kUntagged, not read through a null
    // pointer.
    EXPECT_EQ(tavik::ZipRenderMethod::GetExternalDataType(MakeTask(0, method.Get())),
              tavik::ZipRenderMethod::kUntagged);
    Camera();
    Seen(states);
    // Submits the tags in an order that differs from the passes and includes the mask and an
    // untagged task, so the same six tasks show both what is drawn and what is left out. Draws 2
    // and 6 are both slots and keep their order.
    auto frame = [&]() {
        Camera()->Render(MakeZipTask(1, tavik::ZipExternalData::OverlayImage, method.Get()));
        Camera()->Render(MakeZipTask(2, tavik::ZipExternalData::SlotImage, method.Get()));
        Camera()->Render(MakeZipTask(3, tavik::ZipExternalData::StencilMask, method.Get()));
        Camera()->Render(MakeZipTask(4, -1, method.Get()));
        Camera()->Render(MakeZipTask(5, tavik::ZipExternalData::Spare, method.Get()));
        Camera()->Render(MakeZipTask(6, tavik::ZipExternalData::SlotImage, method.Get()));
        m_device->EndRendering();
        return Seen(states);
    };
    // The device's defaults: alpha not equal, stencil off, always, keep.
    EXPECT_EQ(frame(), (Calls{"draw 5 4=0x3 5=0 8=0x1 7=0", "draw 2 4=0x1 5=0 8=0x1 7=0",
                              "draw 6 4=0x1 5=0 8=0x1 7=0", "draw 1 4=0x1 5=0 8=0x1 7=0"}));

    method->SetScrolling(true);
    // The spare draw comes before the stencil clear and still has stencil off and alpha function
    // 3, though the frame before ended with 1: the defaults are back at the start of a frame. Mask
    // 3 is drawn with stencil pass 3; slots 2 and 6 then change the function to 4 and the pass to
    // keep, so they test the stencil without altering it.
    EXPECT_EQ(frame(), (Calls{"draw 5 4=0x3 5=0 8=0x1 7=0", "Device::Clear 4 back back",
                              "draw 3 4=0x1 5=0x1 8=0x1 7=0x3", "draw 2 4=0x1 5=0x1 8=0x4 7=0",
                              "draw 6 4=0x1 5=0x1 8=0x4 7=0", "draw 1 4=0x1 5=0x1 8=0x1 7=0x3"}));

    // Once at rest again the stencil is off.
    method->Init();
    const Calls rest = frame();
    // Four draws and no clear show that mask and stencil clear are gone again. It must hold before
    // rest[1], the first slot, is read.
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[1], "draw 2 4=0x1 5=0 8=0x1 7=0");
}

} // namespace
} // namespace tavik_test
