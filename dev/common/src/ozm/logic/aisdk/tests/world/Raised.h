#pragma once

#include <base/Exception.h>

#include <functional>
#include <string>

namespace ai_test {

// The text of the error `call` raises, "" when it raises none.
inline std::string Raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return "";
}

// Whether `call` raises the handle's cast error.
inline bool IsCastError(const std::function<void()>& call)
{
    return Raised(call).find("ResPtr::Cast Error") != std::string::npos;
}

} // namespace ai_test
