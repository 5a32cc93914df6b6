/*
 * Google Test cases for the standard omni, direct and spot lights: registration and type numbers,
 * parameter definitions, bounding volumes and render commands. Lights are made through the
 * resource factory by class ID, and their parameters are described by one static list per class
 * that its instances share. Type numbers and parameter lists are therefore process-wide state,
 * which the fixture sets up and takes down around each test. An additional light class, registered
 * only inside the tests that need it, shows what a class beyond the standard three receives.
 */
#include "../RenderingFixture.h"

#include <orvo/Camera.h>
#include <orvo/Light.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo_api/Commands.h>

#include <base/BoundingVolumeInfinite.h>
#include <base/Frustum.h>
#include <base/Plane.h>

#include <cmath>

namespace orvo_test {
namespace {

// Default of both cone angles, used for the parameter table and for the expected size of the spot
// light's box.
constexpr float kQuarterPi = 0.7853982f;

// The module started with the parameter lists keeping their names and
// validation values, so the definitions can be read back.
class LightTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which starts the module. The parameter test
        // dereferences the information that is kept only while this flag is on.
        orvo::ParameterList::KeepInfo(true);
        RenderingFixture::SetUp();
    }
    void TearDown() override
    {
        // The base class takes the module down while the flag is still set, mirroring SetUp. The
        // flag is then cleared, so whatever runs later in the same process does not inherit it.
        RenderingFixture::TearDown();
        orvo::ParameterList::KeepInfo(false);
        orvo::Light::Init();
    }

    // Creates a light through the factory by its class ID. The downcast holds only because T is
    // registered under its own kClassID. A null result stays null through the cast, so callers can
    // test the pointer.
    template <class T>
    static oxa::RefPtr<T> Make()
    {
        return oxa::RefPtr<T>(static_cast<T*>(orvo::ResourceParameterizedFactory::Create(T::kClassID)));
    }

    static float Value(const orvo::F32& parameter)
    {
        float value = 0.0f;
        parameter.GetData(value);
        return value;
    }

    // Converts a vector from engine to user coordinates. The spot tests state directions in engine
    // space, where the cone points along negative y, while bounding volumes are in user space.
    // TransformVector takes its output first.
    static oxa::Vector3 ToUser(const oxa::Vector3& engineVector)
    {
        oxa::Vector3 user;
        orvo::Camera::GetOrvoToUserCoordSystem().TransformVector(user, engineVector);
        return user;
    }

    // The axis-aligned box [center - half, center + half], inside positive.
    static oxa::Frustum BoxFrustum(const oxa::Vector3& center, float half)
    {
        oxa::Frustum frustum;
        // A point is inside when the dot product with the normal is at least the plane's constant.
        // With center.x = 5 and half = 0.5 this plane demands x >= 4.5, and the next one demands
        // -x >= -5.5, which is x <= 5.5.
        frustum.push_back(oxa::Plane(1, 0, 0, center.x - half));
        frustum.push_back(oxa::Plane(-1, 0, 0, -center.x - half));
        frustum.push_back(oxa::Plane(0, 1, 0, center.y - half));
        frustum.push_back(oxa::Plane(0, -1, 0, -center.y - half));
        frustum.push_back(oxa::Plane(0, 0, 1, center.z - half));
        frustum.push_back(oxa::Plane(0, 0, -1, -center.z - half));
        return frustum;
    }

    // The frustum is taken by value, so a temporary can be passed and any change the volume makes
    // to it stays here. The flags start from zero on each call, so one query cannot influence the
    // next.
    static bool IsCulled(orvo::Light& light, oxa::Frustum frustum)
    {
        uint32_t flags = 0;
        return light.GetBoundingVolume()->IsCulled(frustum, flags);
    }
};

// A light class of the tests' own, registered after the standard ones.
class ExtraLight : public orvo::LightStd<ExtraLight> {
public:
    static constexpr uint32_t kClassID = 0x7E57A001u;
    static constexpr const char* kEditionName = "Light - Test";

    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        // The end address is one past this object, so the range covers exactly the object's own
        // bytes. A parameter of another light lies outside it, even when that light has the same
        // class.
        return IsAddressInside(parameter, this, this + 1);
    }

protected:
    // The constructor is protected, so ResourceParameterized needs this access to construct the
    // light.
    friend class orvo::ResourceParameterized;
    // DefineInstance is called here and not in a base constructor, because virtual calls reach the
    // overrides of ExtraLight only once its bases have been constructed.
    ExtraLight() { DefineInstance(); }
    void DefineParameters() override { DefineMatrixAndColors(); }
};

TEST_F(LightTest, StandardLightsRegisterWithTypesInModuleOrder)
{
    EXPECT_EQ(orvo::Light::GetLightTypeNb(), 3u);
    oxa::RefPtr<orvo::LightStdOmni> omni = Make<orvo::LightStdOmni>();
    oxa::RefPtr<orvo::LightStdDirect> direct = Make<orvo::LightStdDirect>();
    oxa::RefPtr<orvo::LightStdSpot> spot = Make<orvo::LightStdSpot>();
    ASSERT_TRUE(omni && direct && spot);
    // Type numbers follow the order of registration and start at zero, so they change if the
    // module registers its lights in another order.
    EXPECT_EQ(omni->GetLightType(), 0u);
    EXPECT_EQ(direct->GetLightType(), 1u);
    EXPECT_EQ(spot->GetLightType(), 2u);
    EXPECT_EQ(omni->GetClassID(), 0x42700192u);
    EXPECT_EQ(direct->GetClassID(), 0x42700193u);
    EXPECT_EQ(spot->GetClassID(), 0x42700194u);
    for (orvo::Light* light : {static_cast<orvo::Light*>(omni.Get()), static_cast<orvo::Light*>(direct.Get()),
                               static_cast<orvo::Light*>(spot.Get())}) {
        EXPECT_STREQ(light->GetClassName(), "orvo::Light");
        EXPECT_EQ(light->GetVersionNumber(), 1u);
        // Lights cannot be cloned: both modes return null.
        EXPECT_EQ(light->Clone(orvo::CLONE_SHARED), nullptr);
        EXPECT_EQ(light->Clone(orvo::CLONE_DEEP), nullptr);
    }

    // Listed in the lights' category under their edition names.
    orvo::ResourceParameterizedFactory::InfoVector* listing =
        orvo::ResourceParameterizedFactory::CreateVectorOfResourceInfo(orvo::Light::kCategory);
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> names;
    for (const auto& info : *listing)
        names.emplace_back(info.m_name);
    // The names were copied into strings above, so the comparison that follows does not depend on
    // the destroyed listing.
    orvo::ResourceParameterizedFactory::DestroyVectorOfResourceInfo(listing);
    // The comparison is sensitive to order, and the listing order differs from the type numbers:
    // spot comes first here although its number is 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Light - Standard Spot", "Light - Standard Omni",
                                                "Light - Standard Direct"}));

    // A class registered later takes the next number; unregistering keeps it.
    ExtraLight::Register(false);
    // The light is a temporary that is released at the end of this statement, so the test holds no
    // instance when the class is unregistered below.
    EXPECT_EQ(Make<ExtraLight>()->GetLightType(), 3u);
    EXPECT_EQ(orvo::Light::GetLightTypeNb(), 4u);
    ExtraLight::Unregister();
    // Unregistering empties the parameter list but leaves the type number in place.
    EXPECT_EQ(ExtraLight::ms_lightTypeID, 3u);
    EXPECT_EQ(ExtraLight::ms_parameterList.GetParamNb(), 0u);
}

TEST_F(LightTest, ShutdownRemovesTheLightsAndTheNextStartNumbersThemAfresh)
{
    // The light itself is not needed. Constructing it ensures that the static list has entries, so
    // the zero count after shutdown means that they were removed.
    Make<orvo::LightStdSpot>();
    EXPECT_GT(orvo::LightStdSpot::ms_parameterList.GetParamNb(), 0u);
    orvo::Init(); // a second user: nothing happens
    EXPECT_EQ(orvo::Light::GetLightTypeNb(), 3u);
    // The module counts its users. The fixture is the first and the Init above the second, so this
    // call only goes from two to one and the classes stay registered. The next Shutdown reaches
    // zero and takes the lights down.
    orvo::Shutdown();
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(orvo::LightStdSpot::kClassID));
    orvo::Shutdown();
    EXPECT_EQ(orvo::LightStdSpot::ms_parameterList.GetParamNb(), 0u);
    EXPECT_FALSE(orvo::LightStdSpot::ms_parameterList.IsInitialized());

    // Starts the module from nothing, so numbering begins at 0 again instead of continuing at 3.
    // It also leaves the module running for TearDown, as SetUp had done.
    orvo::Init();
    EXPECT_EQ(orvo::Light::GetLightTypeNb(), 3u);
    EXPECT_EQ(orvo::LightStdOmni::ms_lightTypeID, 0u);
    EXPECT_EQ(orvo::LightStdSpot::ms_lightTypeID, 2u);
    for (uint32_t id : {0x42700192u, 0x42700193u, 0x42700194u})
        EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(id));
}

TEST_F(LightTest, ParametersCarryTheirNamesDefaultsAndBounds)
{
    struct FloatCase {
        uint32_t id;
        const char* name;
        float value, minimum, maximum;
        bool spotOnly;
    };
    // Rows must stay in ID order without gaps, beginning at 4, because the loop below finds a name
    // with floats[index - 4]: index 8 reads row 4, the inner cone angle. The runs of spaces inside
    // the attenuation names are part of the compared text.
    const FloatCase floats[] = {
        {4, "range", 10.0f, 0.0f, 100.0f, false},
        {5, "constant  attenuation factor", 0.0f, 0.0f, 1.0f, false},
        {6, "linear    attenuation factor", 1.0f, 0.0f, 1.0f, false},
        {7, "quadratic attenuation factor", 0.0f, 0.0f, 1.0f, false},
        {8, "inner cone angle", kQuarterPi, 0.0f, 3.1415927f, true},
        {9, "outer cone angle", kQuarterPi, 0.0f, 3.1415927f, true},
        {10, "falloff", 1.0f, 0.0f, 100.0f, true},
    };
    const char* const common[] = {"light matrix", "ambient color", "diffuse color", "specular color"};

    oxa::RefPtr<orvo::LightStdOmni> omni = Make<orvo::LightStdOmni>();
    oxa::RefPtr<orvo::LightStdDirect> direct = Make<orvo::LightStdDirect>();
    oxa::RefPtr<orvo::LightStdSpot> spot = Make<orvo::LightStdSpot>();
    struct ClassCase {
        orvo::Light* light;
        uint32_t count;
    };
    // The counts add up from the shared parts: one matrix and three colors make 4 for the direct
    // light, range and attenuation bring the omni light to 8, and the three cone parameters bring
    // the spot light to 11.
    for (const ClassCase& c : {ClassCase{omni.Get(), 8}, ClassCase{direct.Get(), 4}, ClassCase{spot.Get(), 11}}) {
        SCOPED_TRACE(c.count);
        orvo::ParameterList* list = c.light->GetParameterList();
        // A fatal check, because the loop below fetches this many entries and dereferences them.
        ASSERT_EQ(list->GetParamNb(), c.count);
        for (uint32_t index = 0; index < c.count; ++index) {
            const orvo::ParameterList::Entry* entry = list->GetParameterEntry(index);
            EXPECT_EQ(entry->m_id, index);
            ASSERT_NE(entry->m_info, nullptr);
            EXPECT_TRUE(entry->m_info->m_persistenceFlag);
            const char* expected = index < 4 ? common[index] : floats[index - 4].name;
            EXPECT_STREQ(entry->m_info->m_name, expected);
            EXPECT_EQ(entry->m_type, index == 0   ? orvo::Parameter::PARAMETERTYPE_F32_4x4
                                     : index < 4 ? orvo::Parameter::PARAMETERTYPE_COLOR_F32_4
                                                 : orvo::Parameter::PARAMETERTYPE_F32);
            // The list belongs to the class, so the light is passed along to find the parameter
            // inside that particular instance.
            EXPECT_TRUE(c.light->IsParameterInInstance(list->GetParameter(index, c.light)));
        }
        EXPECT_EQ(c.light->m_lightMatrix.Get(), oxa::Matrix44::Identity);
        EXPECT_EQ(c.light->m_lightMatrix.GetDefaultValue(), oxa::Matrix44::Identity);
        for (uint32_t id = 1; id < 4; ++id) {
            auto* color = static_cast<orvo::COLOR_F32_4*>(list->GetParameterFromId(id, c.light));
            oxa::Color value;
            color->GetData(value);
            EXPECT_EQ(value, oxa::Color(1, 1, 1, 1));
            EXPECT_EQ(color->GetDefaultValue(), oxa::Color(1, 1, 1, 1));
            EXPECT_EQ(color->GetMinimumValue(), oxa::Color(0, 0, 0, 0));
            EXPECT_EQ(color->GetMaximumValue(), oxa::Color(1, 1, 1, 1));
        }
    }
    for (const FloatCase& f : floats) {
        SCOPED_TRACE(f.name);
        for (orvo::Light* light : {static_cast<orvo::Light*>(omni.Get()), static_cast<orvo::Light*>(spot.Get())}) {
            auto* parameter = static_cast<orvo::F32*>(light->GetParameterList()->GetParameterFromId(f.id, light));
            // The omni light does not define the cone parameters, and looking up their IDs in its
            // list yields null.
            if (f.spotOnly && light == omni.Get()) {
                EXPECT_EQ(parameter, nullptr);
                continue;
            }
            ASSERT_NE(parameter, nullptr);
            EXPECT_EQ(Value(*parameter), f.value);
            EXPECT_EQ(parameter->GetDefaultValue(), f.value);
            EXPECT_EQ(parameter->GetMinimumValue(), f.minimum);
            EXPECT_EQ(parameter->GetMaximumValue(), f.maximum);
        }
    }

    // A second instance binds its own members without growing the list.
    oxa::RefPtr<orvo::LightStdOmni> second = Make<orvo::LightStdOmni>();
    // The list is filled once per class, so a second omni light leaves it at 8 entries instead of
    // 16.
    EXPECT_EQ(orvo::LightStdOmni::ms_parameterList.GetParamNb(), 8u);
    EXPECT_EQ(Value(second->m_linearAttenuation), 1.0f);
    // Membership is decided by address: the same member in another omni light is rejected just
    // like the one in a spot light.
    EXPECT_FALSE(omni->IsParameterInInstance(&second->m_range));
    EXPECT_FALSE(omni->IsParameterInInstance(&spot->m_range));
    EXPECT_TRUE(omni->IsParameterInInstance(&omni->m_quadraticAttenuation));
}

TEST_F(LightTest, NewLightsReachTheirDefaultRangeBeforeAnyChange)
{
    // Something five units from the light, inside its default range of 10.
    oxa::RefPtr<orvo::LightStdOmni> omni = Make<orvo::LightStdOmni>();
    auto* sphere = static_cast<oxa::BoundingSphere*>(omni->GetBoundingVolume());
    EXPECT_EQ(sphere->Radius(), 10.0f);
    // The test box spans x from 4.5 to 5.5, well within the sphere of radius 10 around the light.
    EXPECT_FALSE(IsCulled(*omni, BoxFrustum(oxa::Vector3(5, 0, 0), 0.5f)));

    oxa::RefPtr<orvo::LightStdSpot> spot = Make<orvo::LightStdSpot>();
    auto* box = static_cast<oxa::OrientedBox3D*>(spot->GetBoundingVolume());
    // The outer cone angle is the full opening, so half of it gives the radius at the far end: 10
    // * tan(pi / 8), about 4.14. Along the cone the half extent is half the range, 5.
    const float radius = 10.0f * std::tan(kQuarterPi / 2.0f);
    EXPECT_FLOAT_EQ(box->Extent(0), radius);
    EXPECT_FLOAT_EQ(box->Extent(1), 5.0f);
    EXPECT_FLOAT_EQ(box->Extent(2), radius);
    // The spot's box reaches from y = -10 to y = 0 in engine space. A test box at -8 meets it, and
    // one at +3 lies wholly outside.
    EXPECT_FALSE(IsCulled(*spot, BoxFrustum(ToUser(oxa::Vector3(0, -8, 0)), 0.5f)));
    // Behind the light there is nothing to reach.
    EXPECT_TRUE(IsCulled(*spot, BoxFrustum(ToUser(oxa::Vector3(0, 3, 0)), 0.5f)));
}

TEST_F(LightTest, BoundingVolumesFollowRangeAndOuterConeOnly)
{
    oxa::RefPtr<orvo::LightStdOmni> omni = Make<orvo::LightStdOmni>();
    omni->m_range.Set(25.0f);
    EXPECT_EQ(static_cast<oxa::BoundingSphere*>(omni->GetBoundingVolume())->Radius(), 25.0f);

    oxa::RefPtr<orvo::LightStdSpot> spot = Make<orvo::LightStdSpot>();
    auto* box = static_cast<oxa::OrientedBox3D*>(spot->GetBoundingVolume());
    for (int axis = 0; axis < 3; ++axis) {
        oxa::Vector3 unit(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
        // The box is aligned with the engine's axes, expressed in user coordinates, and not with
        // the user axes themselves.
        EXPECT_EQ(box->Axis(axis), ToUser(unit));
    }
    spot->m_outerConeAngle.Set(3.1415927f / 2.0f);
    // Only the magnitude of the range counts. With the opening at pi / 2 the radius is 8 * tan(pi
    // / 4) = 8, the half length is 4 and the center lies 4 along negative y. The box pointer was
    // fetched before these changes, so the light updates the same box in place.
    spot->m_range.Set(-8.0f);
    EXPECT_NEAR(box->Extent(0), 8.0f, 1e-5f);
    EXPECT_NEAR(box->Extent(1), 4.0f, 1e-6f);
    EXPECT_NEAR(box->Extent(2), 8.0f, 1e-5f);
    EXPECT_EQ(box->Center(), ToUser(oxa::Vector3(0, -4, 0)));

    // The inner cone and the falloff shape the light within the outer cone, so the box keeps its
    // size.
    spot->m_innerConeAngle.Set(0.1f);
    spot->m_falloff.Set(50.0f);
    EXPECT_NEAR(box->Extent(0), 8.0f, 1e-5f);
    // A closed cone has tan(0) = 0 and so no width, but the length along the range remains.
    spot->m_outerConeAngle.Set(0.0f);
    EXPECT_EQ(box->Extent(0), 0.0f);
    EXPECT_NEAR(box->Extent(1), 4.0f, 1e-6f);

    oxa::RefPtr<orvo::LightStdDirect> direct = Make<orvo::LightStdDirect>();
    ASSERT_NE(dynamic_cast<oxa::BoundingVolumeInfinite*>(direct->GetBoundingVolume()), nullptr);
    // A direct light has no position or range to limit it, so even a box this far away is not
    // culled.
    EXPECT_FALSE(IsCulled(*direct, BoxFrustum(oxa::Vector3(1000, -500, 80), 0.5f)));

    // A light keeps a volume it is given.
    oxa::RefPtr<oxa::BoundingVolume> placed = new oxa::BoundingSphere(oxa::Vector3(1, 2, 3), 4.0f);
    // From here on the light hands out the given volume in place of its own sphere. The RefPtr in
    // this test keeps that volume alive as well.
    omni->SetBoundingVolume(placed.Get());
    EXPECT_EQ(omni->GetBoundingVolume(), placed.Get());
    omni->m_range.Set(30.0f); // the light's own sphere follows; the placed one is left alone
    EXPECT_EQ(static_cast<oxa::BoundingSphere*>(placed.Get())->Radius(), 4.0f);
}

TEST_F(LightTest, EachLightHandsOutOneCommandOfItsKind)
{
    oxa::RefPtr<orvo::LightStdOmni> omni = Make<orvo::LightStdOmni>();
    oxa::RefPtr<orvo::LightStdOmni> other = Make<orvo::LightStdOmni>();
    oxa::RefPtr<orvo::LightStdDirect> direct = Make<orvo::LightStdDirect>();
    oxa::RefPtr<orvo::LightStdSpot> spot = Make<orvo::LightStdSpot>();
    orvo::CommandLight* command = omni->GetCommand();
    ASSERT_NE(command, nullptr);
    // A light hands out the same command object on each call, while a second light of the same
    // class has a different one.
    EXPECT_EQ(omni->GetCommand(), command);
    EXPECT_NE(other->GetCommand(), command);
    EXPECT_EQ(command->GetLight()->GetLightType(), orvo_api::CommandLight::LIGHT_POINT);
    EXPECT_EQ(direct->GetCommand()->GetLight()->GetLightType(), orvo_api::CommandLight::LIGHT_DIRECTIONAL);
    EXPECT_EQ(spot->GetCommand()->GetLight()->GetLightType(), orvo_api::CommandLight::LIGHT_SPOT);
    ExtraLight::Register(false);
    // A class that states no kind of its own gets the plain light command. The temporary light
    // lives until the end of the full statement, so its command is still valid while the type is
    // read.
    EXPECT_EQ(Make<ExtraLight>()->GetCommand()->GetLight()->GetLightType(), orvo_api::CommandLight::LIGHT_PLAIN);
    // Removes the class again, so the factory does not keep it after this test.
    ExtraLight::Unregister();
}

} // namespace
} // namespace orvo_test
