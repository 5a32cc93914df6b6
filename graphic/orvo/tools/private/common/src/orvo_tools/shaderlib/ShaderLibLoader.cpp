/*
 * Finds the shader libraries under the application's folder, keeps those that export four entry
 * points and report the expected version, and starts them. Init first gathers the accepted
 * libraries in m_libraries and runs their init functions in a second pass; Shutdown calls their
 * shutdown functions in the same order. The counter gs_initNb pairs nested calls, so inner ones do
 * nothing else.
 */
#include <orvo_tools/ShaderLibLoader.h>

#include "NativeEnvironment.h"

#include <orvo_tools/Module.h>

#include <base/DynamicLibrary.h>
#include <base/ErrorManager.h>

#include <orvo/ResourceParameterizedFactory.h>

namespace orvo_tools {

namespace {

// Where the libraries lie under the application's folder, and their names.
constexpr const char* kAppPathVariable = "OxaAppPath";
// The slashes at both ends matter: an application path of "/opt/app" becomes
// "/opt/app/orvo/shaders/", to which a file name is appended directly.
constexpr const char* kShaderFolder = "/orvo/shaders/";
constexpr const char* kLibraryPattern = "*_rd.so";
constexpr const char* kLibrarySuffix = "_rd.so";

// The entry points' exported names: functions of the global namespace taking
// no argument, as the toolchain that builds the libraries names them.
constexpr const char* kGetShaderLibName = "_Z16GetShaderLibNamev";
// The number is the length of the function's name, 19 for GetShaderLibVersion, so a renamed entry
// point needs both parts changed.
constexpr const char* kGetShaderLibVersion = "_Z19GetShaderLibVersionv";
constexpr const char* kInitShaderLib = "_Z13InitShaderLibv";
constexpr const char* kShutdownShaderLib = "_Z17ShutdownShaderLibv";

template <class Function>
Function Symbol(void* library, const char* name)
{
    // The address is untyped, so Function must match the exported function's real signature.
    return reinterpret_cast<Function>(oxa::DynamicLibrary::FindSymbol(library, name));
}

// Tells that the file of the library could not be loaded, with the system's
// reason (a library it needs that cannot be found, for one).
void ReportNotLoadable(const oxa::BasicString& folder, const oxa::BasicString& file, const oxa::BasicString& reason)
{
    static oxa::ErrorManager::QueryUserFlag flag = 0;
    // Cuts the suffix for display: "water_rd.so" is reported as "water".
    const oxa::BasicString name = file.substr(0, file.rfind(kLibrarySuffix));
    const oxa::BasicString message = "The shader library " + name + " (" + folder + file +
                                     ") could not be loaded: " + reason + "; it is left out";
    if (oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance())
        errors->DisplayWarning(GetOrvoToolsErrorCategory(), flag, message.c_str(), __FILE__, __LINE__);
}

} // namespace

uint32_t ShaderLibLoader::Init(uint32_t version)
{
    // A nested call returns 0 and ignores its version, so 0 does not by itself mean failure. The
    // count rises even when the path variable is unset, so a Shutdown is still due.
    if (gs_initNb++ != 0)
        return 0;
    m_expectedVersion = version;
    oxa::BasicString folder;
    if (!native::GetEnvironmentVariable(kAppPathVariable, folder))
        return 0;
    folder += kShaderFolder;

    uint32_t accepted = 0;
    for (const oxa::BasicString& file : oxa::DynamicLibrary::ListFiles(folder.c_str(), kLibraryPattern)) {
        oxa::BasicString reason;
        void* handle = oxa::DynamicLibrary::Open((folder + file).c_str(), reason);
        if (!handle) {
            ReportNotLoadable(folder, file, reason);
            continue;
        }
        const Library library{Symbol<GetShaderLibNameFunction>(handle, kGetShaderLibName),
                              Symbol<GetShaderLibVersionFunction>(handle, kGetShaderLibVersion),
                              Symbol<InitShaderLibFunction>(handle, kInitShaderLib),
                              Symbol<ShutdownShaderLibFunction>(handle, kShutdownShaderLib)};
        // The pointer tests must come first: they stop the version call from going through a null
        // pointer.
        if (library.getShaderLibName && library.getShaderLibVersion && library.initShaderLib &&
            library.shutdownShaderLib && library.getShaderLibVersion() == m_expectedVersion) {
            // The library stays open, since the stored function pointers lead into it.
            m_libraries.push_back(library);
            ++accepted;
        } else {
            oxa::DynamicLibrary::Close(handle);
        }
    }

    for (const Library& library : m_libraries) {
        // Must precede the init call, or the previous library's group name would still be set
        // while this one initializes.
        orvo::ResourceParameterizedFactory::SetGroupName(library.getShaderLibName());
        library.initShaderLib();
    }
    return accepted;
}

void ShaderLibLoader::Shutdown()
{
    // Compares the count before the decrement: after two Init calls, the first Shutdown sees 2 and
    // returns, the second sees 1 and goes on.
    if (gs_initNb-- != 1)
        return;
    for (const Library& library : m_libraries)
        library.shutdownShaderLib();
}

} // namespace orvo_tools
