#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ai_global_fuzz {

// One input of the logic-class fuzzers: the first byte picks one of
// `choices`, the bytes up to the first zero byte after it are the object's
// init file, and what follows that zero is a text of the fuzzer's own.
struct FuzzInput {
    std::size_t choice = 0;
    const uint8_t* init = nullptr;
    std::size_t initSize = 0;
    std::string rest;
};

// False for an empty input.
inline bool SplitFuzzInput(const uint8_t* data, std::size_t size, std::size_t choices, FuzzInput& out)
{
    if (size == 0 || choices == 0)
        return false;
    out.choice = data[0] % choices;
    out.init = data + 1;
    const std::size_t rest = size - 1;
    const void* zero = std::memchr(out.init, 0, rest);
    out.initSize = zero ? static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - out.init) : rest;
    out.rest.assign(reinterpret_cast<const char*>(out.init) + out.initSize, rest - out.initSize);
    if (!out.rest.empty())
        out.rest.erase(0, 1);
    return true;
}

} // namespace ai_global_fuzz
