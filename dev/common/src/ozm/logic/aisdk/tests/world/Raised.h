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
    return {};
}

// Whether an error's text, or the error `call` raises, is the handle's cast
// error.
inline bool IsCastError(const std::string& reason) { return reason.rfind("ResPtr::Cast Error", 0) == 0; }
inline bool IsCastError(const std::function<void()>& call) { return IsCastError(Raised(call)); }

} // namespace ai_test
