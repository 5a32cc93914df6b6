#pragma once

#include <base/Exception.h>

#include <functional>
#include <string>

namespace ai_test {

// The reason of the exception the call raises; empty when it raises none.
inline std::string Raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return {};
}

inline bool IsCastError(const std::string& reason) { return reason.rfind("ResPtr::Cast Error", 0) == 0; }

} // namespace ai_test
