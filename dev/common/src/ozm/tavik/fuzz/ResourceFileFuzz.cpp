// Arbitrary files of a context's list, loaded through the loading requests
// as a context change loads them, then activated, deactivated and unloaded:
// a binary resource file (stream header, class identifier, then the class's
// fields, so that every class of the identifier dispatch is reached: the
// containers, texts, variables, fonts, sky reflections and the rest) or a
// description file of "resource(...)" entries (the quality database, the
// z-box materials and every other type read by name). A request may refuse
// its file with the library's errors; anything else is a bug.
//
// Input: bit 0 of byte 0 picks the kind of file (0 binary, 1 description);
// byte 1 is where the rest is cut (in 256ths of its length): the first part
// is the file loaded, the second is written as "sub.dsc" beside it, for the
// entries that name another description ("resource(quality_database, q,
// \"sub.dsc\")"). The scratch folder is mounted at "/node/", as a node's
// folder is in the game, so that the entries that name their files as the
// game's data does ("resource(rail, r, \"/node/sub.dsc\")", widgets, and the
// rest) find them.

#include "FuzzSetup.h"

#include <ozm_tavik/LoadingRequest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoShader | kOrvoLoader | kNevraLoader, "resource-file");
    static const bool mounted =
        oxa::FileManager::Instance().Mount("/node/", setup.Virtual().c_str()) == oxa::FileManager::MountOk;
    (void)mounted;
    if (!Accept(size) || size < 2)
        return 0;
    const bool description = data[0] & 1;
    const size_t rest = size - 2;
    const size_t cut = rest * data[1] / 256;
    const char* name = description ? "file.dsc" : "file.bin";
    setup.WriteFile(name, data + 2, cut);
    setup.WriteFile("sub.dsc", data + 2 + cut, rest - cut);

    const oxa::RefPtr<orvo::Device> device(RecordingDevice());
    {
        // A new context per input in the scratch folder, so that relative
        // names resolve beside the file and nothing of one input outlives it.
        tavik::Context context(setup.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
        tavik::ResourceLoader::SetLoadingContext(&context);
        std::unique_ptr<tavik::LoadingRequest> request;
        const std::string path = setup.Virtual() + name;
        if (description)
            request = std::make_unique<tavik::LoadingRequestDescription>(path.c_str());
        else
            request = std::make_unique<tavik::LoadingRequestBinary>(path.c_str());
        Refusable([&] { request->Load(&context); });
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        Refusable([&] {
            request->Activate();
            request->Deactivate();
        });
        request->Unload(&context);
    }
    orvo_recording::Recorder::Get().Reset();
    return 0;
}
