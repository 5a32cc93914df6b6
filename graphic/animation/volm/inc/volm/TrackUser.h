#pragma once

#include <volm/TrackNormal.h>

#include <base/Quaternion.h>
#include <base/Vector3.h>

namespace VOLM {

// A track whose value comes from the application: a function registered with
// its context computes it. No callback is stored in files.
template <class T>
class TrackUser : public TrackNormal<T> {
public:
    // Takes the context and the function of a callback made for this value
    // type; `callback` is not kept. A callback of another value type is
    // ignored.
    void RegisterGetValueCallback(GetValueBase* callback) override
    {
        if (const auto* typed = dynamic_cast<const GetValue<T>*>(callback)) {
            m_Context = typed->m_Context;
            m_Function = typed->m_Function;
        }
    }

    // Hands the context, the output, the time and the hint to the function;
    // without one, leaves the output and the hint alone.
    void ComputeValue(T& out, float time, uint16_t& keyHint) const override
    {
        if (m_Function)
            m_Function(m_Context, out, time, keyHint);
    }

private:
    void* m_Context = nullptr;
    typename GetValue<T>::Function m_Function = nullptr;
};

class TrackUser_U16 : public TrackUser<uint16_t> {
public:
    Type GetType() const override { return USER_U16; }
};

class TrackUser_Real : public TrackUser<float> {
public:
    Type GetType() const override { return USER_REAL; }
};

class TrackUser_Vec3 : public TrackUser<oxa::Vector3> {
public:
    Type GetType() const override { return USER_VEC3; }
};

class TrackUser_Quat : public TrackUser<oxa::Quaternion> {
public:
    Type GetType() const override { return USER_QUAT; }
};

} // namespace VOLM
