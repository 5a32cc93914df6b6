// Arbitrary text as a context's list of resource files, read by the
// autoloader into loading requests: lines that leave the context's folder,
// name a missing file or a kind of file the loader does not know are
// skipped with a warning; every request made names a file of the folder.
//
// The scratch folder holds a file of each kind a line may name (empty
// files: the requests are made, not loaded): "scene.bin", "scene.dsc",
// "sub/more.dsc", "ai/guard/door.ai" and "notes.txt".

#include "FuzzSetup.h"

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/LoadingRequest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(0, "autoload");
    static const bool filesMade = [] {
        std::filesystem::create_directories(setup.Native() + "sub");
        std::filesystem::create_directories(setup.Native() + "ai/guard");
        for (const char* name : {"scene.bin", "scene.dsc", "sub/more.dsc", "ai/guard/door.ai", "notes.txt"})
            setup.WriteFile(name, nullptr, 0);
        return true;
    }();
    (void)filesMade;
    if (!Accept(size, 1u << 16))
        return 0;
    setup.WriteFile("list.lst", data, size);

    std::vector<std::unique_ptr<tavik::LoadingRequest>> requests;
    tavik::Autoloader::GetSingletonInstance()->BuildRequests(setup.Virtual().c_str(),
                                                             (setup.Virtual() + "list.lst").c_str(), requests);
    for (const std::unique_ptr<tavik::LoadingRequest>& request : requests)
        if (std::string(request->GetPath()).compare(0, setup.Virtual().size(), setup.Virtual()) != 0)
            __builtin_trap(); // a request outside the context's folder
    return 0;
}
