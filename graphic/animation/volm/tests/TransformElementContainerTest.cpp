/*
 * Checks the containers that turn transform elements into a rotation matrix or a position, and
 * that make animation tracks for those elements. Containers read their elements at each GetValue
 * call, so a value set on an element later shows in the next result. The same elements lend their
 * names to the pose and user tracks, are registered with an object, and are switched together by
 * SetAnimEnable.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/TrackUser.h>
#include <volm/TransformElementContainer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::BasicString;
using oxa::Quaternion;
using oxa::Vector3;
using volmtest::TestObject;
using VOLM::Track;

class TransformElementContainerTest : public volmtest::VolmTest {};

constexpr float kHalfPi = 1.5707964f;

// Compares the matrix row by row with the list. Nine values cover it; a shorter list leaves the
// rest unchecked, and a longer one would read past the matrix.
void ExpectRows(const oxa::Matrix33& m, std::initializer_list<float> rows)
{
    int i = 0;
    for (float expected : rows) {
        EXPECT_NEAR(m.m[i], expected, 1e-6f) << "element " << i;
        ++i;
    }
}

// Hands out a quaternion and Euler angles that need not describe the same rotation. The pose test
// uses an unrelated pair, so each container shows which of the two it reads.
class Rotation : public VOLM::RotationValue {
public:
    Rotation(const Quaternion& q, const Vector3& angles) : m_Q(q), m_Angles(angles) {}
    void GetQuaternion(Quaternion& out) const override { out = m_Q; }
    void GetEulerAngles(Vector3& out) const override { out = m_Angles; }

private:
    Quaternion m_Q;
    Vector3 m_Angles;
};

// Evaluates the track at the given index at time 0. The cast is unchecked: T must be the value
// type of that track, and the index must be below the number of tracks.
template <class T>
float Evaluate(const VOLM::Animation& animation, uint16_t index)
{
    auto it = animation.TrackBegin() + index;
    T value{};
    uint16_t hint = Track::kNoKeyHint;
    static_cast<const VOLM::TrackNormal<T>&>(**it).ComputeValue(value, 0.0f, hint);
    return value;
}

TEST_F(TransformElementContainerTest, EulerOrderIsZThenYThenX)
{
    ExpectRows(VOLM::EulerMatrix(kHalfPi, 0, 0), {1, 0, 0, 0, 0, -1, 0, 1, 0});
    // With X and Z turned this is the Z matrix times the X matrix. The other order would give the
    // rows 0 -1 0, 0 0 -1, 1 0 0, so this case tells the two apart, which a single angle cannot.
    ExpectRows(VOLM::EulerMatrix(kHalfPi, 0, kHalfPi), {0, 0, 1, 1, 0, 0, 0, 1, 0});

    auto* angles = new VOLM::TENormal_Vec3(1, Vector3(kHalfPi, 0, kHalfPi), BasicString("tec euler"));
    VOLM::TECRotation_Euler euler(angles);
    ExpectRows(euler.GetValue(), {0, 0, 1, 1, 0, 0, 0, 1, 0});

    VOLM::TENormal_Real* xyz[3] = {new VOLM::TENormal_Real(1, kHalfPi, BasicString("tec euler x")),
                                   new VOLM::TENormal_Real(1, 0.0f, BasicString("tec euler y")),
                                   new VOLM::TENormal_Real(1, 0.0f, BasicString("tec euler z"))};
    VOLM::TECRotation_EulerLocalXYZ local(xyz);
    ExpectRows(local.GetValue(), {1, 0, 0, 0, 0, -1, 0, 1, 0});
    // Changes the element and not the container: the next GetValue must pick it up and match the
    // matrix made from all three angles at once.
    xyz[2]->SetValue(kHalfPi);
    ExpectRows(local.GetValue(), {0, 0, 1, 1, 0, 0, 0, 1, 0});

    // The sine and cosine of 45 degrees are equal, so (0, 0, h, h) with w last is a quarter turn
    // about Z. It sends X to Y, as the first column 0, 1, 0 shows.
    const float h = std::sqrt(0.5f);
    auto* quat = new VOLM::TENormal_Quat(1, Quaternion(0, 0, h, h), BasicString("tec quat"));
    VOLM::TECRotation_Quaternion rotation(quat);
    ExpectRows(rotation.GetValue(), {0, -1, 0, 1, 0, 0, 0, 0, 1});
}

TEST_F(TransformElementContainerTest, PositionsReflectTheirElements)
{
    VOLM::TENormal_Real* xyz[3] = {new VOLM::TENormal_Real(1, 1.0f, BasicString("tec pos x")),
                                   new VOLM::TENormal_Real(1, 2.0f, BasicString("tec pos y")),
                                   new VOLM::TENormal_Real(1, 3.0f, BasicString("tec pos z"))};
    VOLM::TECPosition_LocalXYZ local(xyz);
    volmtest::ExpectVec3Near(local.GetValue(), Vector3(1, 2, 3));
    // Only y changes, so the next result must mix the new value with the two old ones.
    xyz[1]->SetValue(5.0f);
    volmtest::ExpectVec3Near(local.GetValue(), Vector3(1, 5, 3));

    auto* vec = new VOLM::TENormal_Vec3(1, Vector3(4, 5, 6), BasicString("tec pos vec"));
    VOLM::TECPosition_Vec3 position(vec);
    volmtest::ExpectVec3Near(position.GetValue(), Vector3(4, 5, 6));
}

TEST_F(TransformElementContainerTest, PoseUserTracksRegistrationAndEnable)
{
    VOLM::TENormal_Real* xyz[3] = {new VOLM::TENormal_Real(1, 0.0f, BasicString("tec tracks x")),
                                   new VOLM::TENormal_Real(1, 0.0f, BasicString("tec tracks y")),
                                   new VOLM::TENormal_Real(1, 0.0f, BasicString("tec tracks z"))};
    VOLM::TECRotation_EulerLocalXYZ local(xyz);
    auto* quat = new VOLM::TENormal_Quat(1, Quaternion::Identity, BasicString("tec tracks quat"));
    VOLM::TECRotation_Quaternion rotation(quat);

    auto animation = volmtest::MakeAnimation(1.0f, {});
    const Rotation value(Quaternion(0, 1, 0, 0), Vector3(0.1f, 0.2f, 0.3f));
    // The Euler container adds three scalar tracks and the quaternion container one more. They are
    // appended in call order, which is why the checks below find x, y and z at 0 to 2 and the
    // quaternion at 3.
    local.AddPoseTrack(animation.Get(), value);
    rotation.AddPoseTrack(animation.Get(), value);
    ASSERT_EQ(animation->GetNumberOfTracks(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(animation->TrackBegin()[i]->GetName(), xyz[i]->GetName());
        // The angles are 0.1, 0.2 and 0.3, so track i must give 0.1 * (i + 1); swapped axes would
        // fail.
        EXPECT_FLOAT_EQ(Evaluate<float>(*animation, uint16_t(i)), 0.1f * float(i + 1));
    }
    EXPECT_EQ(animation->TrackBegin()[3]->GetType(), Track::SIMPLE_QUAT);
    // A second pose of the same names is refused, and its tracks freed.
    local.AddPoseTrack(animation.Get(), value);
    EXPECT_EQ(animation->GetNumberOfTracks(), 4);

    struct Source {
        // Ignores time and hint and returns the float its context points to, so each track's
        // result names the variable it was bound to.
        static void Angle(void* context, float& out, float, uint16_t&) { out = *static_cast<float*>(context); }
    };
    float x = 1.0f, y = 2.0f, z = 3.0f;
    VOLM::GetValue<float> cx(&x, &Source::Angle), cy(&y, &Source::Angle), cz(&z, &Source::Angle);
    VOLM::GetValueContainer callbacks;
    // Slots 0, 1 and 2 belong to x, y and z. Evaluating the tracks later reads the three floats
    // through these contexts, so the floats must still exist then.
    callbacks.callbacks[0] = &cx;
    callbacks.callbacks[1] = &cy;
    callbacks.callbacks[2] = &cz;
    auto users = volmtest::MakeAnimation(1.0f, {});
    local.AddUserTrack(users.Get(), callbacks);
    ASSERT_EQ(users->GetNumberOfTracks(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(users->TrackBegin()[i]->GetType(), Track::USER_REAL);
        EXPECT_EQ(Evaluate<float>(*users, uint16_t(i)), float(i + 1));
    }

    TestObject object(1);
    local.RegisterTE(&object);
    rotation.RegisterTE(&object);
    EXPECT_EQ(std::distance(object.TEBegin(), object.TEEnd()), 4);
    // The lookup by id returns the very element given to the container, so registering passes on
    // the container's own elements and not copies.
    EXPECT_EQ(object.GetElement(uint16_t(xyz[1]->GetId())), xyz[1]);
    // One call on the container has to reach all three elements. The quaternion element belongs to
    // the other container and is switched separately below.
    local.SetAnimEnable(false);
    for (auto* element : xyz)
        EXPECT_FALSE(element->IsAnimEnable());
    rotation.SetAnimEnable(false);
    EXPECT_FALSE(quat->IsAnimEnable());
}

} // namespace
