// The effects engine's plug-in folder from arbitrary files: a fresh folder
// per input holds the files the input gives, named after the module pattern
// or not, each with any bytes, and its modules are admitted, named and
// released. A file that is no module of the contract (no shared library,
// another version, entry points missing) is passed over; nothing of it is
// kept. The reports of files that do not load are taken and dropped.
//
// Input: records of one file each: byte 0 picks the name, bytes 1-2 give the
// length (little-endian, cut to what there is), then the file's bytes.

#include <selk/Libraries.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/TempFolder.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Names that match the pattern "selk_*rd.so" and names that do not.
constexpr const char* kNames[] = {"selk_alpha_rd.so", "selk_beta_rd.so", "selk_rd.so", "selk__rd.so",
                                  "selk_alpha_rd.so.1", "selk_alpha.so",  "alpha_rd.so", "selk_x_RD.so"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const oxa::test::TempFolder folder("selk-fuzz-libraries");
    for (size_t at = 0; at + 3 <= size;) {
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        std::ofstream file(folder.Native(kNames[data[at] % std::size(kNames)]), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + at + 3), static_cast<std::streamsize>(length));
        at += 3 + length;
    }
    {
        const oxa::test::DebuggerCapture quiet;
        selk::LoadLibraries(2, folder.Native().c_str());
    }
    // None of these files is a module: nothing is admitted.
    char name[64] = "";
    selk::GetLibraryName(0, name, sizeof name);
    if (selk::GetNumberOfLibraries() != 0 || name[0] != '\0')
        std::abort();
    selk::UnloadLibraries();
    return 0;
}
