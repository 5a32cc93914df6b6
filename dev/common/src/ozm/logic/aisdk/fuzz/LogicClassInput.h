#pragma once

// What the fuzzers that feed init files to logic classes share: how an input
// splits into a class, an init file and command arguments, and how the
// object reads its init file and is driven.

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/InitStruct.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ai_fuzz {

// The first byte picks the class, the bytes up to the first zero byte are
// the init file, and what follows that zero byte are the arguments of the
// commands run on the object.
struct LogicClassInput {
    size_t classIndex = 0;
    const uint8_t* init = nullptr;
    size_t initSize = 0;
    std::string arguments;
};

// False for an empty input, which picks no class.
inline bool SplitLogicClassInput(const uint8_t* data, size_t size, size_t classCount, LogicClassInput& input)
{
    if (size == 0 || classCount == 0)
        return false;
    input.classIndex = data[0] % classCount;
    input.init = data + 1;
    const size_t rest = size - 1;
    const void* zero = std::memchr(input.init, 0, rest);
    input.initSize = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - input.init) : rest;
    const size_t afterZero = input.initSize < rest ? input.initSize + 1 : rest;
    input.arguments.assign(reinterpret_cast<const char*>(input.init) + afterZero, rest - afterZero);
    return true;
}

// The object for the next input: the input split as above, the drive
// serving its init file with the loader's cached files released, then the
// class it picks created. Null for an empty input, or when the class makes
// no object.
template <class Drive, size_t N>
ai::Ai* CreateForInput(const uint8_t* data, size_t size, const ai::Ai::Creator (&classes)[N], Drive& drive,
                       LogicClassInput& input)
{
    if (!SplitLogicClassInput(data, size, N, input))
        return nullptr;
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    return classes[input.classIndex]();
}

// The object reads the drive's file as its init file, then `drive` runs it;
// the SDK's own errors (a name that resolves to nothing, a cast) end that.
// The reader is closed before the drive, as the loader closes it before the
// node runs: a drive that changes context releases the loader's files.
template <class Drive>
void ReadInitAndDrive(ai::Ai& object, Drive&& drive)
{
    try {
        {
            ai::InitStruct init("/fuzz/probe.ai");
            object.OnLoadInitStruct(init);
        }
        drive(object);
    } catch (const oxa::Exception&) {
    }
}

} // namespace ai_fuzz
