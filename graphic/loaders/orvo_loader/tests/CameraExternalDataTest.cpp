/*
 * Checks the stored form of cameras and external-data containers. Most tests build the expected
 * bytes by hand, compare them with what the loader writes, then read a body back and compare the
 * objects. The camera tests share a placement matrix, a camera factory and a builder for the
 * fields both camera classes have in common. The container tests bring their own item class and
 * descriptor, which must exist before an item is written or read, so their fixture creates it
 * during set-up.
 */
#include "LoaderFixture.h"

#include <orvo_loader/ExternalDataContainerHelper.h>
#include <orvo_loader/StreamFields.h>

#include <orvo/Array.h>
#include <orvo/CameraOrthogonal.h>
#include <orvo/CameraPerspective.h>
#include <orvo/ExternalDataContainer.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

class CameraTest : public LoaderFixture {
protected:
    // The three values differ and lie off the diagonal, so a transposed matrix or one with its
    // elements out of order does not compare equal.
    static oxa::Matrix44 Placement()
    {
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix.m[3] = 10.0f;
        matrix.m[7] = -2.0f;
        matrix.m[11] = 0.5f;
        return matrix;
    }
    // Near, far, viewport and aspect ratio get values that differ from their neighbours, so that
    // two swapped fields show up in the comparisons. The 60 degrees apply to whichever direction
    // the aperture type selects. Callers put the result into a RefPtr.
    static orvo::CameraPerspective* Perspective(orvo::Camera::ApertureType type)
    {
        orvo::CameraPerspective* camera = orvo::CameraPerspective::Create(
            nullptr, 60.0f, type, 0.5f, 500.0f, 0.1f, 0.2f, 0.5f, 0.6f, 1.25f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
        camera->SetCameraMatrix(Placement());
        return camera;
    }
    // The common block as the descriptor writes it, frustum and viewport
    // taken from the camera.
    static ByteBuilder& Common(ByteBuilder& bytes, const orvo::Camera& camera)
    {
        // The order is 16 matrix floats, 6 for the frustum, 4 for the viewport, two sort modes and
        // the pixel aspect ratio: 64 + 24 + 16 + 8 + 4 = 116 bytes.
        for (float value : camera.GetCameraMatrix().m)
            bytes.F32(value);
        float f[6], v[4];
        camera.GetFrustum(f[0], f[1], f[2], f[3], f[4], f[5]);
        camera.GetViewport(v[0], v[1], v[2], v[3]);
        for (float value : f)
            bytes.F32(value);
        for (float value : v)
            bytes.F32(value);
        return bytes.U32(1).U32(4).F32(camera.GetPixelAspectRatio());
    }
};

TEST_F(CameraTest, PerspectiveCamerasKeepTheirApertureAndSettings)
{
    for (orvo::Camera::ApertureType type : {orvo::Camera::APERTURE_HORIZONTAL, orvo::Camera::APERTURE_VERTICAL}) {
        oxa::RefPtr<orvo::CameraPerspective> camera(Perspective(type));
        camera->SetInstanceName("eye");
        const bool horizontal = type == orvo::Camera::APERTURE_HORIZONTAL;
        // The stream holds a single angle, the one for the aperture direction, with a flag telling
        // which it is.
        const float fov = horizontal ? camera->GetFieldOfViewHorizontal() : camera->GetFieldOfViewVertical();
        // Both byte orders are covered by the byte comparison and by the round trip.
        for (bool swapped : {false, true}) {
            ByteBuilder expected(swapped);
            expected.Name("eye");
            Common(expected, *camera).F32(fov).Bool(horizontal);
            EXPECT_EQ(WriteBody(*camera, 5, swapped), expected.Get());
            // The name takes 4 bytes of length and 3 of text. The 112 bytes run from the matrix to
            // the sort modes (64 + 24 + 16 + 8), and the last 9 are aspect ratio, field of view
            // and a one-byte flag.
            EXPECT_EQ(expected.Get().size(), 4u + 3u + 112u + 9u);

            oxa::RefPtr<orvo::CameraPerspective> copy = RoundTrip<orvo::CameraPerspective>(*camera, 12, swapped);
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->GetApertureType(), type);
            // The angle is compared with a small tolerance, while the settings below must come
            // back exactly.
            EXPECT_FLOAT_EQ(horizontal ? copy->GetFieldOfViewHorizontal() : copy->GetFieldOfViewVertical(), 60.0f);
            EXPECT_EQ(copy->GetNear(), 0.5f);
            EXPECT_EQ(copy->GetFar(), 500.0f);
            float x, y, w, h;
            copy->GetViewport(x, y, w, h);
            EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({0.1f, 0.2f, 0.5f, 0.6f}));
            EXPECT_EQ(copy->GetPixelAspectRatio(), 1.25f);
            EXPECT_EQ(copy->GetCameraMatrix(), Placement());
            EXPECT_EQ(Text(copy->GetInstanceName()), "eye");
            EXPECT_EQ(copy->GetDevice(), nullptr);
        }
    }
}

// The orthogonal body ends with the height and has no aperture flag, so a camera created as
// horizontal returns as vertical with the same height.
TEST_F(CameraTest, OrthogonalCamerasComeBackVerticalAndTheFrustumIsNotApplied)
{
    oxa::RefPtr<orvo::CameraOrthogonal> camera(orvo::CameraOrthogonal::Create(
        nullptr, 8.0f, orvo::Camera::APERTURE_HORIZONTAL, 1.0f, 10.0f, 0, 0, 1, 1, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f));
    camera->SetCameraMatrix(Placement());
    // Version 4: the matrix right after the class name.
    ByteBuilder expected;
    // Without a name in front, the matrix starts at byte 0, which the fixed offsets further down
    // rely on.
    Common(expected, *camera).F32(camera->GetHeight());
    const Bytes body = WriteBody(*camera, 4);
    EXPECT_EQ(body, expected.Get());

    oxa::RefPtr<orvo::CameraOrthogonal> copy = ReadBody<orvo::CameraOrthogonal>("orvo::CameraOrthogonal", body, 4);
    EXPECT_EQ(copy->GetApertureType(), orvo::Camera::APERTURE_VERTICAL);
    EXPECT_EQ(copy->GetHeight(), camera->GetHeight());
    EXPECT_EQ(copy->GetCameraMatrix(), Placement());

    // A frustum (left, right, bottom, top) that disagrees changes nothing,
    // and nor do other sort modes.
    Bytes altered = body;
    const float odd = 123.0f;
    // The matrix fills bytes 0 to 63, so the loop overwrites bytes 64 to 79: left, right, bottom
    // and top. Near and far, at 80 and 84, keep their values.
    for (int i = 0; i < 4; ++i)
        std::memcpy(&altered[64 + 4 * i], &odd, 4);
    const uint32_t mode = 7;
    // Offset 104 follows the matrix (64), frustum (24) and viewport (16), and is the first of the
    // two sort modes.
    std::memcpy(&altered[64 + 24 + 16], &mode, 4);
    oxa::RefPtr<orvo::CameraOrthogonal> same = ReadBody<orvo::CameraOrthogonal>("orvo::CameraOrthogonal", altered, 4);
    // Compares the frustums of the two loaded cameras, one from the untouched body and one from
    // the altered body, so equality shows that the stored sides were not used.
    std::vector<float> a(6), b(6);
    copy->GetFrustum(a[0], a[1], a[2], a[3], a[4], a[5]);
    same->GetFrustum(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(a, b);
}

// The trailing blanks belong to the labels: a label written without its padding would not be found
// in the listing.
TEST_F(CameraTest, TheListingNamesEveryFieldWithItsBlanks)
{
    oxa::RefPtr<orvo::CameraPerspective> camera(Perspective(orvo::Camera::APERTURE_HORIZONTAL));
    SaveFile(*camera, "camera", 12);
    const std::string listing = oxa::test::ReadNativeFile(m_folder.Native("camera.bin.dat"));
    for (const char* label : {"CameraMatrix", "Frustum left  ", "Frustum top   ", "Viewport posX  ", "Viewport height",
                              "SortMode opaque     ", "SortMode transparent", "Pixel Aspect Ratio",
                              "Field of view     ", "Is FOV horizontal "})
        EXPECT_NE(listing.find(label), std::string::npos) << label;
    oxa::RefPtr<orvo::CameraPerspective> loaded = LoadFile<orvo::CameraPerspective>("camera", 12);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetCameraMatrix(), Placement());
}

// External data of the tests, with a descriptor of its own built on the
// loader's frame.
class Tag : public orvo::ExternalData {
public:
    explicit Tag(uint32_t value = 0) : m_value(value) {}
    const char* GetClassName() const override { return "orvo_loader_test::Tag"; }
    uint32_t GetClassID() const override { return 0x7A6u; }
    uint32_t m_value;
};

// The smallest useful record: one field, filled from the tag, moved through the stream in either
// direction and used to construct a new tag.
struct TagHelper : orvo_loader::ResourceRecord {
    using ResourceType = Tag;
    void Fill(Tag& tag, oxa::Serializer&) { m_value = tag.m_value; }
    void Serialize(oxa::Serializer& serializer) { orvo_loader::Field(serializer, "Value", m_value); }
    orvo_loader::CreatedResource Create(oxa::Serializer&) { return {new Tag(m_value), true}; }
    uint32_t m_value = 0;
};

class ExternalDataTest : public LoaderFixture {
protected:
    // The static inside is constructed on the first call and then shared by all tests of the
    // fixture, so the descriptor is built once per process.
    static orvo_loader::ResourceDescriptor<TagHelper>& Tags()
    {
        static orvo_loader::ResourceDescriptor<TagHelper> descriptor("orvo_loader_test::Tag");
        return descriptor;
    }
    void SetUp() override
    {
        LoaderFixture::SetUp();
        // Called only for its side effect of constructing the descriptor before the test body
        // runs.
        Tags();
    }
};

TEST_F(ExternalDataTest, ItemsKeepTheirOrderAndClasses)
{
    oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    oxa::RefPtr<Tag> first(new Tag(1)), second(new Tag(2));
    container->AddExternalData(first.Get());
    container->AddExternalData(second.Get());
    // The first tag is added twice, so the expected values 1, 2, 1 show both that the order is
    // kept and that a repeated item is not merged into one slot.
    container->AddExternalData(first.Get());
    container->SetInstanceName("data");
    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::ExternalDataContainer> copy = RoundTrip<orvo::ExternalDataContainer>(*container, 12, swapped);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->GetExternalDataNb(), 3u);
        std::vector<uint32_t> values;
        for (uint32_t i = 0; i < 3; ++i)
            values.push_back(dynamic_cast<Tag*>(copy->GetExternalData(i))->m_value);
        EXPECT_EQ(values, std::vector<uint32_t>({1, 2, 1}));
        EXPECT_EQ(Text(copy->GetInstanceName()), "data");
    }

    // Empty: the name and a count of 0; at version 4 the count alone.
    oxa::RefPtr<orvo::ExternalDataContainer> empty(orvo::ExternalDataContainer::Create());
    // At version 5 the first zero is the length of the empty name and the second is the item
    // count.
    EXPECT_EQ(WriteBody(*empty, 5), ByteBuilder().U32(0).U32(0).Get());
    EXPECT_EQ(WriteBody(*empty, 4), ByteBuilder().U32(0).Get());
    EXPECT_EQ(ReadBody<orvo::ExternalDataContainer>("orvo::ExternalDataContainer", ByteBuilder().U32(0).Get(), 4)
                  ->GetExternalDataNb(),
              0u);
    // An empty slot costs its flag and reads back as an empty slot, in its
    // place among the items.
    oxa::RefPtr<orvo::ExternalDataContainer> hole(orvo::ExternalDataContainer::Create());
    hole->AddExternalData(nullptr);
    // Empty name, a count of 1, then a false flag for the slot and nothing more.
    EXPECT_EQ(WriteBody(*hole, 5), ByteBuilder().U32(0).U32(1).Bool(false).Get());
    oxa::RefPtr<orvo::ExternalDataContainer> holes = ReadBody<orvo::ExternalDataContainer>(
        "orvo::ExternalDataContainer", ByteBuilder().U32(0).U32(1).Bool(false).Get(), 5);
    ASSERT_EQ(holes->GetExternalDataNb(), 1u);
    EXPECT_EQ(holes->GetExternalData(0), nullptr);
    // The container now holds an empty slot followed by a tag, which shows that reading goes on
    // correctly after a slot without data.
    hole->AddExternalData(first.Get());
    oxa::RefPtr<orvo::ExternalDataContainer> mixed = RoundTrip<orvo::ExternalDataContainer>(*hole, 12);
    ASSERT_EQ(mixed->GetExternalDataNb(), 2u);
    EXPECT_EQ(mixed->GetExternalData(0), nullptr);
    EXPECT_EQ(dynamic_cast<Tag*>(mixed->GetExternalData(1))->m_value, 1u);
}

TEST_F(ExternalDataTest, ItemsOfOtherClassesAndCountsBeyondTheDataAreRefused)
{
    // A vertex array where an item belongs.
    oxa::RefPtr<orvo::ArrayVertexIndex> array(orvo::ArrayVertexIndex::Create(0, nullptr));
    const Bytes wrong = ByteBuilder()
                            .U32(0)
                            .U32(1)
                            .Bool(true)
                            .String("")
                            .String("orvo::ArrayVertexIndex")
                            .Append(WriteBody(*array, 5))
                            .Get();
    // A plain EXPECT_THROW would not do here, because the reason must also name the ExternalData
    // row.
    try {
        ReadBody<orvo::ExternalDataContainer>("orvo::ExternalDataContainer", wrong, 5);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string(error.GetReason()).find("ExternalData"), std::string::npos) << error.GetReason();
    }
    // The count claims 2147483647 items while the data holds one flag, so reading has to end in an
    // exception.
    EXPECT_THROW(ReadBody<orvo::ExternalDataContainer>("orvo::ExternalDataContainer",
                                                       ByteBuilder().U32(0).U32(0x7FFFFFFF).Bool(false).Get(), 5),
                 oxa::Exception);
}

} // namespace
} // namespace orvo_loader_test
