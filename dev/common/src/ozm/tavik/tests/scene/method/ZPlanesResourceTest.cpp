/*
 * Checks how a ZPlanesResource turns depths into alpha references, how it loads from serialized
 * and text forms, and how its planes follow the camera while active. The helpers walk from the
 * resource's node down to its render tasks, or take plane corners into camera space, and the tests
 * compare what they find. The render methods, the camera and the depth image belong to the running
 * module and are shared, so a test that takes an extra request on the depth image gives it back.
 */
#include <ozm_tavik_test/RenderModuleFixture.h>
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesExternalData.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZPlanesResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <orvo/Array.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/Primitive.h>

#include <base/Vector3.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::ZPlanesResource;
using tavik_test::Format;

class ZPlanesResourceTest : public tavik_render_test::RenderModuleFixture {
protected:
    void SetUp() override
    {
        // The module is started once the base fixture is set up, because the tests use its render
        // methods and the camera singleton from their first lines.
        RenderModuleFixture::SetUp();
        Start();
    }

    // The module's own instance, the one whose request count an active resource changes.
    tavik::ZBoxRenderMethod& ZBox() { return *Module().GetZBoxRenderMethod(); }

    static orvo::RenderTask* Task(const ZPlanesResource& planes, uint32_t index)
    {
        nevra::Object* object = planes.GetNode()->GetObject();
        nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
        // Exactly one level of detail is expected; with another number the result is null, as it
        // is for a missing object, a missing instance or an index past the last task.
        nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() == 1 ? instance->GetLOD(0) : nullptr;
        return lod && index < lod->GetNumberOfRenderTask() ? lod->GetRenderTask(index) : nullptr;
    }

    static uint32_t TaskCount(const ZPlanesResource& planes)
    {
        nevra::Object* object = planes.GetNode()->GetObject();
        nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
        // A resource without geometry counts as 0 tasks, so callers need no null check of their
        // own.
        return instance && instance->GetNumberOfLOD() == 1 ? instance->GetLOD(0)->GetNumberOfRenderTask() : 0;
    }

    static int Reference(orvo::RenderTask* task)
    {
        const orvo::ExternalDataContainer* container = task ? task->GetExternalDataContainer() : nullptr;
        const auto* data = container ? static_cast<const tavik::ZPlanesExternalData*>(
                                           container->GetExternalDataFromId(tavik::ZPlanesExternalData::kClassID))
                                     : nullptr;
        // -1 lies outside the byte range 0 to 255, so a task without plane data cannot pass for
        // one with a reference. A null task gives -1 too.
        return data ? data->GetDepthAlphaRef() : -1;
    }

    // Where each corner of plane `index` stands seen from the camera.
    static std::vector<oxa::Vector3> CornersInCameraSpace(const ZPlanesResource& planes, uint32_t index)
    {
        // The inverse of the camera's transformation takes world positions into camera space,
        // where the corners can be compared with the frustum whatever way the camera looks.
        const oxa::Matrix44& toCamera = tavik::Camera::GetSingletonInstance()->GetInverseTransformationMatrix();
        const orvo::ArrayVertexPos* positions = planes.GetPlanes()[index].second.Get();
        std::vector<oxa::Vector3> corners(4);
        for (uint32_t i = 0; i < 4; ++i)
            toCamera.TransformPoint(corners[i], positions->GetArray()[i]);
        return corners;
    }

    // Each plane fills the wide view at its depth: its corners stand on the
    // frustum's edges scaled out to that depth, top-left first.
    static void ExpectPlanesFillTheView(const ZPlanesResource& planes)
    {
        tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
        const tavik::Camera::Frustum& frustum = camera->GetWideFrustum();
        // The near distance is divided by below, so zero has to stop the check here.
        ASSERT_GT(frustum.nearPlane, 0.0f);
        for (uint32_t p = 0; p < planes.GetPlanes().size(); ++p) {
            const float depth = planes.GetPlanes()[p].first;
            // Frustum edges are given at the near plane and grow in proportion to depth. With a
            // near plane of 0.5, a plane at depth 25 has its edges scaled by 50.
            const float scale = depth / frustum.nearPlane;
            // In camera space x runs across, y is the depth and z points up. The order is
            // top-left, bottom-left, bottom-right, top-right.
            const oxa::Vector3 expected[4] = {{frustum.left * scale, depth, frustum.top * scale},
                                              {frustum.left * scale, depth, frustum.bottom * scale},
                                              {frustum.right * scale, depth, frustum.bottom * scale},
                                              {frustum.right * scale, depth, frustum.top * scale}};
            const std::vector<oxa::Vector3> corners = CornersInCameraSpace(planes, p);
            for (uint32_t i = 0; i < 4; ++i) {
                // Float error grows with the coordinates, so the tolerance does too: 0.075 at
                // depth 75, and not less than 0.001 for planes nearer than 1.
                const float tolerance = 1e-3f * std::max(1.0f, depth);
                EXPECT_NEAR(corners[i].x, expected[i].x, tolerance) << p << " " << i;
                EXPECT_NEAR(corners[i].y, expected[i].y, tolerance) << p << " " << i;
                EXPECT_NEAR(corners[i].z, expected[i].z, tolerance) << p << " " << i;
            }
        }
    }

    // Collects warnings for the whole test, so a search also finds those of earlier cases.
    tavik_test::WarningRecorder m_Warnings;
    oxa::test::TempFolder m_Folder{"zplanes"};
};

// The reference falls from 255 at near to 0 at far and is rounded to the nearest whole number:
// depth 25 of 100 gives 255 * 0.75 = 191.25, so 191, and depth 50 gives 127.5, so 128.
TEST_F(ZPlanesResourceTest, ReferencesMapDepthsFromNearToFarOntoTheAlphaRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float nearDepth, farDepth, depth;
        int reference;
    } cases[] = {
        {0, 100, 25, 191}, {0, 100, 50, 128}, {0, 100, 75, 64}, {0, 100, 0, 255}, {0, 100, 100, 0},
        // Outside the range: the nearest end, never a wrapped byte.
        {0, 100, -50, 255}, {0, 100, 300, 0}, {10, 20, nan, 255},
        // Near equal to far: nothing to map, the planes write nothing.
        {40, 40, 40, 255}, {40, 40, 10, 255},
    };
    for (const auto& c : cases) {
        ZPlanesResource planes;
        // An equal near and far would make the range a division by zero; the two cases with 40
        // expect 255 for depths on and off that value.
        planes.SetNearFar(c.nearDepth, c.farDepth);
        EXPECT_EQ(planes.ComputeDepthAlphaRef(c.depth), c.reference)
            << c.nearDepth << " " << c.farDepth << " " << c.depth;
    }
    EXPECT_TRUE(m_Warnings.Contains("near and far depth are both 40"));
}

TEST_F(ZPlanesResourceTest, TextAndBinaryFormsGiveDepthsNearAndFar)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        // Written field by field and not through the resource, so the test fixes the layout: the
        // common fields, the count, one nested block per depth, then near and far.
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            tavik::WriteResourceFields(s, "planes");
            uint32_t count = 3;
            s.Serialize(count);
            for (float depth : {25.0f, 50.0f, 75.0f}) {
                s.Begin();
                s.Serialize(depth);
                s.End();
            }
            float nearDepth = 0.0f, farDepth = 100.0f;
            s.Serialize(nearDepth);
            s.Serialize(farDepth);
            s.End();
        });
        std::unique_ptr<ZPlanesResource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            // The loader picks the class from the number 62, and the cast relies on that being a
            // ZPlanesResource. The unique_ptr takes ownership of the result.
            read.reset(static_cast<ZPlanesResource*>(tavik::ResourceLoader::Create(62, s)));
        });
        ASSERT_TRUE(read);
        EXPECT_STREQ(read->GetName(), "planes");
        ASSERT_EQ(read->GetPlanes().size(), 3u);
        EXPECT_EQ(read->GetPlanes()[2].first, 75.0f);
        EXPECT_EQ(read->GetFar(), 100.0f);
        EXPECT_EQ(read->GetLayerNodeType(), tavik::Node::LAYER_NODE_ZPLANES);

        // Written back, it reads the same.
        const std::string again = tavik_test::Write(format, [&](oxa::Serializer& s) {
            // The enclosing Begin and End come from the caller, as Serialize writes just the
            // fields between them. Without them the bytes could not match the hand-written ones.
            s.Begin();
            read->Serialize(s);
            s.End();
        });
        EXPECT_EQ(again, bytes);
    }

    m_Folder.WriteText("planes.dsc", "depths(25, 50, 75)\nnear(f32, 0)\nfar(f32, 100)\n");
    // The entry holds only the name of the description file; depths, near and far are read from
    // that file.
    tavik_test::Description entry("resource(zplanes, p, \"" + m_Folder.Virtual("planes.dsc") + "\")\n");
    ZPlanesResource text;
    ASSERT_TRUE(text.Load(entry.Entry(), nullptr));
    ASSERT_EQ(text.GetPlanes().size(), 3u);
    EXPECT_EQ(text.GetPlanes()[1].first, 50.0f);
    EXPECT_EQ(text.GetNear(), 0.0f);
    EXPECT_EQ(text.GetFar(), 100.0f);
    EXPECT_EQ(text.GetLayerNodeType(), tavik::Node::LAYER_NODE_ZPLANES);
}

TEST_F(ZPlanesResourceTest, BadDescriptionsLoadNothingAndSayWhy)
{
    // In turn: far is missing, a depth is not a number, near has the wrong type, and the file does
    // not exist, for which the text is null and nothing is written.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"short.dsc", "depths(25, 50)\nnear(f32, 0)\n"},
        {"word.dsc", "depths(25, deep)\nnear(f32, 0)\nfar(f32, 100)\n"},
        {"typed.dsc", "depths(25)\nnear(string, close)\nfar(f32, 100)\n"},
        {"missing.dsc", nullptr},
    };
    for (const auto& c : cases) {
        if (c.text)
            m_Folder.WriteText(c.file, c.text);
        tavik_test::Description entry(std::string("resource(zplanes, p, \"") + m_Folder.Virtual(c.file) + "\")\n");
        ZPlanesResource planes;
        EXPECT_FALSE(planes.Load(entry.Entry(), nullptr)) << c.file;
        // A failed load must leave no part behind: in word.dsc the valid 25 before the bad word
        // may not stay as a plane.
        EXPECT_TRUE(planes.GetPlanes().empty()) << c.file;
        // The file names differ between the cases, so a warning kept from an earlier case cannot
        // satisfy this check.
        EXPECT_TRUE(m_Warnings.Contains(c.file)) << c.file;
    }
}

// The render method has one manager per plane: a resource keeps ten planes
// and says that the rest are not drawn.
TEST_F(ZPlanesResourceTest, PlanesPastTheTenthAreReportedAndNotKept)
{
    oxa::Vector<float> depths;
    for (int i = 1; i <= 12; ++i)
        depths.push_back(static_cast<float>(i));
    ZPlanesResource planes;
    planes.SetNearFar(0.0f, 20.0f);
    planes.SetDepths(depths);
    // Ten is asserted because the last kept plane is indexed next; the first ten depths stay in
    // order and 11 and 12 are left out.
    ASSERT_EQ(planes.GetPlanes().size(), 10u);
    EXPECT_EQ(planes.GetPlanes()[9].first, 10.0f);
    EXPECT_EQ(TaskCount(planes), 10u);
    EXPECT_TRUE(m_Warnings.Contains("12 depths given"));
}

TEST_F(ZPlanesResourceTest, ActivePlanesFillTheViewAndFollowTheCamera)
{
    ZPlanesResource planes;
    planes.SetNearFar(0.0f, 100.0f);
    oxa::Vector<float> depths;
    for (float depth : {25.0f, 50.0f, 75.0f})
        depths.push_back(depth);
    planes.SetDepths(depths);
    // Giving the resource depths builds its planes but does not yet ask for the depth image;
    // activation does.
    EXPECT_EQ(ZBox().GetRequestCount(), 0u);
    planes.Activate();
    EXPECT_EQ(ZBox().GetRequestCount(), 1u);
    ASSERT_NE(ZBox().GetRenderTarget(), nullptr);

    ASSERT_EQ(TaskCount(planes), 3u);
    // The references for depths 25, 50 and 75 in the range 0 to 100, as in the mapping test above.
    const int references[] = {191, 128, 64};
    for (uint32_t i = 0; i < 3; ++i) {
        orvo::RenderTask* task = Task(planes, i);
        EXPECT_EQ(Reference(task), references[i]) << i;
        EXPECT_EQ(task->GetRenderMethod(), Module().GetZPlanesRenderMethod()) << i;
        EXPECT_EQ(task->GetEffect(), planes.GetEffect()) << i;
    }
    ASSERT_NE(planes.GetEffect(), nullptr);
    EXPECT_EQ(planes.GetEffect()->m_texture.Get(), ZBox().GetRenderTarget());
    EXPECT_EQ(planes.GetEffect()->m_texCoordId.Get(), 1);
    ExpectPlanesFillTheView(planes);

    // A turn and a zoom move every plane with the view.
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    // Copied by value, since the position array changes when the camera moves and a reference
    // would then compare with itself.
    const oxa::Vector3 before = planes.GetPlanes()[0].second->GetArray()[0];
    camera->SetYaw(camera->GetYaw() + 40.0f);
    camera->SetPitch(10.0f);
    // The result is dropped. The call is made so that the camera has worked out its new matrix
    // before the corners are read.
    camera->GetTransformationMatrix();
    const oxa::Vector3 turned = planes.GetPlanes()[0].second->GetArray()[0];
    // Shows that the corner really moved in the world; the check in camera space that follows says
    // how the planes fit the view, not that they changed.
    EXPECT_GT((turned - before).GetLength(), 1.0f);
    ExpectPlanesFillTheView(planes);
    camera->SetFOV(camera->GetFOV() * 0.5f);
    camera->GetTransformationMatrix();
    EXPECT_GT((planes.GetPlanes()[0].second->GetArray()[0] - turned).GetLength(), 1.0f);
    ExpectPlanesFillTheView(planes);

    // Recreated textures give the effect the new depth image.
    planes.GetEffect()->m_texture.Set(nullptr);
    // The texture was set to null just above, so it can be the depth image again only if the
    // resource answers this signal.
    tavik::AfterEffectManager::GetSingletonInstance()->m_SignalTexturesRecreated.Emit();
    EXPECT_EQ(planes.GetEffect()->m_texture.Get(), ZBox().GetRenderTarget());

    // Activation twice holds one request; the depth image lives on while
    // someone else still asks for it.
    planes.Activate();
    EXPECT_EQ(ZBox().GetRequestCount(), 1u);
    // Stands for another user of the depth image and raises the count to 2, so the first
    // Deactivate leaves 1 and the texture stays.
    ZBox().IncRequestCount();
    planes.Deactivate();
    EXPECT_EQ(ZBox().GetRequestCount(), 1u);
    EXPECT_NE(ZBox().GetRenderTarget(), nullptr);
    // A second Deactivate must not release again; it would take away the request that belongs to
    // the other user.
    planes.Deactivate();
    EXPECT_EQ(ZBox().GetRequestCount(), 1u);
    // Gives back the test's own request, which brings the shared count to 0.
    ZBox().DecRequestCount();
}

} // namespace
