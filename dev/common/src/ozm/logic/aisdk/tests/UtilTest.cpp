/*
 * Checks the angle between view directions, the objects that are created once and shared, and the
 * user data attached to a resource. The user data tests need a started world, because their
 * handles find resources by name in the global context.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/ErrorCategory.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/GeometryResource.h>

#include <ozm_base/Object.h>

namespace ai_test {
namespace {

TEST(UtilTest, TheDeltaAngleIsTheArcBetweenTwoViewDirections)
{
    constexpr float pi = 3.1415927f;
    struct Case {
        float pitch1, yaw1, pitch2, yaw2, angle;
    };
    // Angles are in radians. The last two rows are the special ones: straight up against straight
    // down gives pi whatever the yaw, and a yaw of 2 pi is the same direction as 0.
    for (const Case c : {Case{0, 0, 0, 0, 0}, Case{0, 0, 0, pi, pi}, Case{0, 0, 0, pi / 2, pi / 2},
                         Case{0, 0, pi / 2, 0, pi / 2}, Case{0.3f, 1.0f, 0.3f, 1.0f, 0}, Case{0, -0.25f, 0, 0.25f, 0.5f},
                         Case{pi / 2, 0, -pi / 2, 0, pi}, Case{0, 2 * pi, 0, 0, 0}}) {
        EXPECT_NEAR(ai::Util::GetDeltaAngle(c.pitch1, c.yaw1, c.pitch2, c.yaw2), c.angle, 1e-3f)
            << c.pitch1 << "," << c.yaw1 << " to " << c.pitch2 << "," << c.yaw2;
    }
    // Opposite and equal directions must come out exactly, without the tolerance used above.
    EXPECT_EQ(ai::Util::GetDeltaAngle(0, 0, 0, pi), pi);
    EXPECT_EQ(ai::Util::GetDeltaAngle(0.7f, 0.2f, 0.7f, 0.2f), 0.0f);
}

TEST(UtilTest, TheGeneratorAndTheCategoryAreMadeOnce)
{
    EXPECT_EQ(&ai::Util::RandNum(), &ai::Util::RandNum());
    EXPECT_STREQ(ai::Util::GetErrorCategoryName(), "Ai");
    EXPECT_EQ(ai::Util::GetErrorCategoryId(), ai::GetErrorCategoryId());
    EXPECT_EQ(ai::Util::GetErrorCategoryId(), ai::Util::GetErrorCategoryId());
}

// Counts its own destruction.
class Tracked : public ozm_base::Object {
public:
    explicit Tracked(int& destroyed) : m_Destroyed(destroyed) {}
    ~Tracked() override { ++m_Destroyed; }

private:
    // Refers to the caller's counter, which must outlive the object because the destructor writes
    // to it.
    int& m_Destroyed;
};

class UserDataTest : public TestWorld {};

TEST_F(UserDataTest, AHolderKeepsItsObjectAndDeletesItWithItself)
{
    Start();
    auto* geometry = new tavik::GeometryResource();
    geometry->SetName("lamp");
    Manager()->GetGlobalContext()->AddResource(geometry);
    ai::ResPtr handle("global.lamp");
    EXPECT_EQ(ai::UserDataHolderGetUserData(handle), nullptr);

    int destroyed = 0;
    Tracked first(destroyed); // the caller's: replacing it deletes nothing
    ai::UserDataHolderSetUserData(handle, &first);
    EXPECT_EQ(ai::UserDataHolderGetUserData(handle), &first);
    auto* second = new Tracked(destroyed);
    // The replacement has to happen before the handle is deleted: the holder deletes the object it
    // holds at that moment, and the first one lives on the stack.
    ai::UserDataHolderSetUserData(handle, second);
    EXPECT_EQ(ai::UserDataHolderGetUserData(handle), second);
    EXPECT_EQ(destroyed, 0);
    handle.Delete();
    // Only the second object is counted here; the first is destroyed later, at the end of the
    // test.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(UserDataTest, AResourceWithoutAHolderRaisesTheCastErrorAndNothingTheNotFoundError)
{
    Start();
    ai::ResPtr state("global.state");
    try {
        ai::UserDataHolderGetUserData(state);
        ADD_FAILURE() << "no cast error";
    } catch (const oxa::Exception& e) {
        EXPECT_NE(std::string(e.GetReason()).find("ResPtr::Cast Error"), std::string::npos) << e.GetReason();
    }
    // Even a null value raises, so the kind of resource is checked whatever is being stored.
    EXPECT_THROW(ai::UserDataHolderSetUserData(state, nullptr), oxa::Exception);
    // Making a handle for an unknown name does not raise; the error comes with the first use,
    // which is why this line stands outside the try block.
    ai::ResPtr nothing("global.nothing");
    try {
        ai::UserDataHolderGetUserData(nothing);
        ADD_FAILURE() << "no not-found error";
    } catch (const oxa::Exception& e) {
        EXPECT_NE(std::string(e.GetReason()).find("Resource not found"), std::string::npos) << e.GetReason();
    }
}

} // namespace
} // namespace ai_test
