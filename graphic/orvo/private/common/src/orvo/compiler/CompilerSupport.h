#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterValue.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Exception.h>

namespace orvo {

// A new command for the list being recorded; a command without memory for
// itself or its implementation cannot be recorded at all.
template <class C, class... Arguments>
C* NewCommand(Arguments... arguments)
{
    C* command = new C(arguments...);
    if (!command)
        throw oxa::MemoryException();
    if (!command->GetImp()) {
        delete command;
        throw oxa::MemoryException();
    }
    return command;
}

// The current values of the parameters whose classes answer through an
// output argument.
inline float ValueOf(const F32& parameter)
{
    float value = 0.0f;
    parameter.GetData(value);
    return value;
}

inline oxa::ColorPacked ValueOf(const COLOR_U32& parameter)
{
    oxa::ColorPacked value;
    parameter.GetData(value);
    return value;
}

inline const oxa::Matrix44& ValueOf(const F32_4x4& parameter)
{
    return parameter.Get();
}

inline oxa::Color ValueOf(const COLOR_F32_4& parameter)
{
    oxa::Color value;
    parameter.GetData(value);
    return value;
}

} // namespace orvo
