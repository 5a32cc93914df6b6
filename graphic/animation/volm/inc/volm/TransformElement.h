#pragma once

#include <volm/TrackDisplacement.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix33.h>
#include <base/Quaternion.h>
#include <base/Vector3.h>

#include <cstdint>

namespace VOLM {

class RenderTrack;
class Track;

// One named animated value of an object: what the tracks of an animation
// animate, matched by the identifier of their common name.
class TransformElement {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum Type : uint32_t {
        REAL = 0,
        VEC3 = 1,
        QUAT = 2,
        CONST_QUAT = 3,
        U16 = 4,
        EVENT = 6,
        DISPLACEMENT = 7,
    };

    explicit TransformElement(const oxa::BasicString& name);
    TransformElement(const TransformElement&) = default;
    TransformElement& operator=(const TransformElement&) = default;
    virtual ~TransformElement() = default;

    virtual Type GetType() const = 0;
    // A new user track of the element's value type, named like it, with no
    // callback; null for elements that cannot be animated that way.
    virtual Track* CreateUserTrack() const = 0;
    // A new track that plays back values captured from the element's own
    // per-layer slots; null where the element keeps none.
    virtual Track* CreateLinkedPoseTrack() const { return nullptr; }
    // The element's render track, which blends the playing layers into it;
    // null for an element that cannot be animated.
    virtual RenderTrack* CreateRenderTrack() = 0;

    uint32_t GetId() const { return m_Id; }
    const oxa::BasicString& GetName() const { return m_Name; }
    bool ShouldBegin() const { return m_ShouldBegin; }
    void SetShouldBegin(bool on) { m_ShouldBegin = on; }
    bool ShouldTerminate() const { return m_ShouldTerminate; }
    void SetShouldTerminate(bool on) { m_ShouldTerminate = on; }
    bool IsAnimEnable() const { return m_AnimEnable; }
    void SetAnimEnable(bool on) { m_AnimEnable = on; }

private:
    // Evaluate the element when a layer ends inside a frame.
    bool m_ShouldTerminate = false;
    // Evaluate the element as soon as a layer starts.
    bool m_ShouldBegin = false;
    oxa::BasicString m_Name;
    uint32_t m_Id;
    bool m_AnimEnable = true;
};

// An element holding a value of type T, with one value per value slot of
// the animation data (what each playing layer gave) and a changed flag.
template <class T>
class TENormal : public TransformElement {
public:
    using ValueType = T;

    // No value slots; the changed flag is set.
    TENormal(uint16_t, const oxa::BasicString& name) : TransformElement(name), m_Value() {}
    TENormal(uint16_t layers, const T& value, const oxa::BasicString& name)
        : TransformElement(name), m_Value(value), m_LayerValues(layers, value)
    {
    }

    const T& GetValue() const { return m_Value; }
    void SetValue(const T& value)
    {
        m_Value = value;
        m_Changed = true;
    }
    // The value was set since the element was made (nothing here clears it).
    bool DidChange() const { return m_Changed; }

    uint16_t GetNumberOfLayerValues() const { return static_cast<uint16_t>(m_LayerValues.size()); }
    // A slot the element was not made with reads as the current value.
    const T& GetLayerValue(uint16_t layer) const
    {
        return layer < m_LayerValues.size() ? m_LayerValues[layer] : m_Value;
    }
    // A slot the element was not made with is not written.
    void SetLayerValue(uint16_t layer, const T& value)
    {
        if (layer < m_LayerValues.size())
            m_LayerValues[layer] = value;
    }

    // A new stepped track holding `value` from time 0, named like the element.
    virtual Track* CreatePoseTrack(const T& value) const = 0;

protected:
    void ClearChanged() { m_Changed = false; }

private:
    T m_Value;
    oxa::Vector<T> m_LayerValues;
    bool m_Changed = true;
};

class TENormal_Real : public TENormal<float> {
public:
    TENormal_Real(uint16_t layers, const float& value, const oxa::BasicString& name)
        : TENormal(layers, value, name)
    {
    }
    Type GetType() const override { return REAL; }
    Track* CreateUserTrack() const override;
    Track* CreateLinkedPoseTrack() const override;
    RenderTrack* CreateRenderTrack() override;
    Track* CreatePoseTrack(const float& value) const override;
};

class TENormal_Vec3 : public TENormal<oxa::Vector3> {
public:
    TENormal_Vec3(uint16_t layers, const oxa::Vector3& value, const oxa::BasicString& name)
        : TENormal(layers, value, name)
    {
    }
    Type GetType() const override { return VEC3; }
    Track* CreateUserTrack() const override;
    Track* CreateLinkedPoseTrack() const override;
    RenderTrack* CreateRenderTrack() override;
    Track* CreatePoseTrack(const oxa::Vector3& value) const override;
};

class TENormal_Quat : public TENormal<oxa::Quaternion> {
public:
    TENormal_Quat(uint16_t layers, const oxa::Quaternion& value, const oxa::BasicString& name)
        : TENormal(layers, value, name)
    {
    }
    Type GetType() const override { return QUAT; }
    Track* CreateUserTrack() const override;
    Track* CreateLinkedPoseTrack() const override;
    RenderTrack* CreateRenderTrack() override;
    Track* CreatePoseTrack(const oxa::Quaternion& value) const override;
    // The rotation matrix of the current value, recomputed while the changed
    // flag is set.
    virtual const oxa::Matrix33& GetValueMatrix() const;

protected:
    mutable oxa::Matrix33 m_Matrix;
};

// A rotation that never moves: its matrix is computed once. It makes no
// tracks and no render track, so nothing can animate it.
class TENormal_ConstQuat : public TENormal_Quat {
public:
    TENormal_ConstQuat(const oxa::Quaternion& value, const oxa::BasicString& name);
    Type GetType() const override { return CONST_QUAT; }
    Track* CreateUserTrack() const override { return nullptr; }
    RenderTrack* CreateRenderTrack() override { return nullptr; }
    Track* CreatePoseTrack(const oxa::Quaternion&) const override { return nullptr; }
    const oxa::Matrix33& GetValueMatrix() const override { return m_Matrix; }
};

class TENormal_U16 : public TENormal<uint16_t> {
public:
    TENormal_U16(uint16_t layers, const uint16_t& value, const oxa::BasicString& name)
        : TENormal(layers, value, name)
    {
    }
    Type GetType() const override { return U16; }
    Track* CreateUserTrack() const override;
    Track* CreateLinkedPoseTrack() const override;
    RenderTrack* CreateRenderTrack() override;
    Track* CreatePoseTrack(const uint16_t& value) const override;
};

// The root motion of an object, with the motion of the last advance (the
// differential) that moves the object through the world. It is evaluated at
// layer starts and ends, so that no motion is lost or invented there.
class TENormal_Displacement : public TENormal<Displacement> {
public:
    TENormal_Displacement(uint16_t layers, const Displacement& value, const oxa::BasicString& name);
    Type GetType() const override { return DISPLACEMENT; }
    Track* CreateUserTrack() const override;
    Track* CreateLinkedPoseTrack() const override;
    RenderTrack* CreateRenderTrack() override;
    Track* CreatePoseTrack(const Displacement& value) const override;

    const Displacement& GetDifferentialValue() const { return m_Differential; }
    void SetDifferentialValue(const Displacement& value) { m_Differential = value; }

private:
    Displacement m_Differential{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Quaternion::Identity};
};

} // namespace VOLM
