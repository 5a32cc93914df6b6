#pragma once

#include <orvo/Command.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterized.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SlotStack.h>

#include <base/BoundingSphere.h>
#include <base/BoundingVolume.h>
#include <base/ContainerAllocator.h>
#include <base/OrientedBox3D.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

// A light: a parameterized resource that render tasks collect and that
// effects hand to their shaders. It holds its placement as a matrix
// parameter, a bounding volume telling which objects it can reach, the one
// command that sets it on the device (made on first request and shared by
// every render task that uses the light) and its own connections to its
// parameters' change signals. Lights are never cloned: Clone answers null.
class Light : public ResourceParameterized {
public:
    // Resource factory category of the lights.
    static constexpr uint32_t kCategory = 2;

    // Forgets every light type number handed out so far (module start, and
    // fixtures that register light classes of their own).
    static void Init() { ms_lightTypeNb = 0; }
    // How many light type numbers were handed out since the last Init.
    static uint32_t GetLightTypeNb() { return ms_lightTypeNb; }

    // Every light answers the same class name.
    static const char* ClassName() { return "orvo::Light"; }
    const char* GetClassName() const override { return ClassName(); }

    // The light type number of the light's class; 0 for a class without one.
    virtual uint32_t GetLightType() const { return 0; }
    // The command that sets this light on the device; the same every time.
    // Null only when memory runs out.
    virtual CommandLight* GetCommand();

    oxa::BoundingVolume* GetBoundingVolume() const { return m_boundingVolume.Get(); }
    // Takes a counted reference to `volume` (which may be null) and lets go
    // of the previous one.
    void SetBoundingVolume(oxa::BoundingVolume* volume) { m_boundingVolume = volume; }
    SlotStack& GetSlotStack() { return m_slotStack; }

    F32_4x4 m_lightMatrix{oxa::Matrix44::Identity};

protected:
    Light();
    ~Light() override;

    // GetCommand's body for a light of the given back-end kind (plain,
    // point, directional or spot: not the light type number).
    CommandLight* GetCommandOfKind(uint32_t kind);
    // The next light type number, for a class being registered.
    static uint32_t TakeLightTypeNumber() { return ms_lightTypeNb++; }

    // Definitions shared by the standard lights: the matrix and the three
    // colours, then range and attenuation; the first instance of a class
    // describes them in its list.
    void DefineMatrixAndColors(COLOR_F32_4& ambient, COLOR_F32_4& diffuse, COLOR_F32_4& specular);
    void DefineRangeAndAttenuation(F32& range, F32& constant, F32& linear, F32& quadratic);

private:
    static inline uint32_t ms_lightTypeNb = 0;

    oxa::RefPtr<CommandLight> m_command;
    oxa::RefPtr<oxa::BoundingVolume> m_boundingVolume;
    SlotStack m_slotStack;
};

// The lights an object is lit by, held by counted reference.
using LightVector = oxa::Vector<oxa::RefPtr<Light>>;

// The class-wide part that every standard light shares: its parameter list,
// its light type number, creation by the factory and registration under its
// class identifier. `Derived` names kClassID and kEditionName.
template <class Derived>
class LightStd : public Light {
public:
    static ResourceParameterized* Create() { return CreateInstance<Derived>(); }
    // Enters the class in the factory (category 2), then takes its light
    // type number.
    static void Register(bool listed)
    {
        ResourceParameterizedFactory::Register(Derived::kClassID, Derived::kEditionName, &Create, listed, kCategory);
        OnRegister();
    }
    // The light-type step of Register alone.
    static void OnRegister() { ms_lightTypeID = TakeLightTypeNumber(); }
    // Removes the class from the factory and clears its parameter list; the
    // light type number stays.
    static void Unregister()
    {
        ResourceParameterizedFactory::Unregister(Derived::kClassID);
        ms_parameterList.ClearParameterList();
    }
    static uint32_t ClassID() { return Derived::kClassID; }
    static const char* GetEditionClassName() { return Derived::kEditionName; }

    ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return Derived::kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    uint32_t GetLightType() const override { return ms_lightTypeID; }

    COLOR_F32_4 m_ambientColor;
    COLOR_F32_4 m_diffuseColor;
    COLOR_F32_4 m_specularColor;

    static inline ParameterList ms_parameterList;
    static inline uint32_t ms_lightTypeID = 0;

protected:
    LightStd() = default;
    ~LightStd() override = default;

    // The end of every standard light's constructor: the parameters are
    // defined for this instance and the class list is complete.
    void DefineInstance()
    {
        DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }
    void DefineMatrixAndColors() { Light::DefineMatrixAndColors(m_ambientColor, m_diffuseColor, m_specularColor); }
};

// A directional light: reaches everything, so it is never culled.
class LightStdDirect : public LightStd<LightStdDirect> {
public:
    static constexpr uint32_t kClassID = 0x42700193u;
    static constexpr const char* kEditionName = "Light - Standard Direct";

    CommandLight* GetCommand() override;
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, &m_specularColor + 1);
    }

protected:
    friend class ResourceParameterized; // Create constructs through it
    LightStdDirect() { DefineInstance(); }
    ~LightStdDirect() override = default;

    void DefineParameters() override;
};

// A point light whose bounding sphere, centred on the light, follows its
// range.
class LightStdOmni : public LightStd<LightStdOmni> {
public:
    static constexpr uint32_t kClassID = 0x42700192u;
    static constexpr const char* kEditionName = "Light - Standard Omni";

    CommandLight* GetCommand() override;
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, &m_quadraticAttenuation + 1);
    }

    void OnRangeModified(const float& range);

    F32 m_range;
    F32 m_constantAttenuation;
    F32 m_linearAttenuation;
    F32 m_quadraticAttenuation;

protected:
    friend class ResourceParameterized;
    LightStdOmni() { DefineInstance(); }
    ~LightStdOmni() override = default;

    void DefineParameters() override;

private:
    // The sphere this light made; its radius is kept equal to the range.
    oxa::RefPtr<oxa::BoundingSphere> m_sphere;
};

// A cone light shining along its local negative y axis; its bounding box
// encloses the cone up to the range and follows range and outer angle.
class LightStdSpot : public LightStd<LightStdSpot> {
public:
    static constexpr uint32_t kClassID = 0x42700194u;
    static constexpr const char* kEditionName = "Light - Standard Spot";

    CommandLight* GetCommand() override;
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, &m_falloff + 1);
    }

    void OnRangeModified(const float& range);
    void OnOuterAngleModified(const float& angle);

    F32 m_range;
    F32 m_constantAttenuation;
    F32 m_linearAttenuation;
    F32 m_quadraticAttenuation;
    F32 m_innerConeAngle;
    F32 m_outerConeAngle;
    F32 m_falloff;

protected:
    friend class ResourceParameterized;
    LightStdSpot() { DefineInstance(); }
    ~LightStdSpot() override = default;

    void DefineParameters() override;

private:
    // The box this light made; kept around the cone.
    oxa::RefPtr<oxa::OrientedBox3D> m_box;
};

// The parameter ids of the standard lights, which are also their places in
// the class lists.
enum EnumLightParameter : uint32_t {
    LIGHTPARAM_MATRIX = 0,
    LIGHTPARAM_AMBIENT = 1,
    LIGHTPARAM_DIFFUSE = 2,
    LIGHTPARAM_SPECULAR = 3,
    LIGHTPARAM_RANGE = 4,
    LIGHTPARAM_CONSTANT_ATTENUATION = 5,
    LIGHTPARAM_LINEAR_ATTENUATION = 6,
    LIGHTPARAM_QUADRATIC_ATTENUATION = 7,
    LIGHTPARAM_INNER_CONE_ANGLE = 8,
    LIGHTPARAM_OUTER_CONE_ANGLE = 9,
    LIGHTPARAM_FALLOFF = 10
};

// Module start and stop: register the three standard lights (omni,
// direct, spot, so with light types 0, 1 and 2), and remove them again.
void RegisterStandardLights();
void UnregisterStandardLights();

} // namespace orvo
