#include <ozm_tavik/LogicLibraries.h>

#include <base/DynamicLibrary.h>

#include <algorithm>

namespace tavik {

void LogicLibraries::Closer::operator()(void* library) const
{
    oxa::DynamicLibrary::Close(library);
}

LogicLibraries::~LogicLibraries()
{
    UnloadAll();
}

std::string LogicLibraries::PathOf(const std::string& folder, const std::string& name)
{
    return folder + name + "_rd.so";
}

LogicLibraries::Result LogicLibraries::Load(const std::string& folder, const std::string& name, const char* entry)
{
    if (IsLoaded(name))
        return Result::AlreadyLoaded;
    // The folder listed for the one name tells a missing file from one that
    // does not load. Only the name itself counts: a name that is a pattern
    // (from a preference file) or that leaves the folder names no library.
    const std::string file = name + "_rd.so";
    const oxa::Vector<oxa::BasicString> found = oxa::DynamicLibrary::ListFiles(folder.c_str(), file.c_str());
    const auto named = [&file](const oxa::BasicString& entry) { return file == entry.c_str(); };
    if (std::none_of(found.begin(), found.end(), named))
        return Result::Missing;
    std::unique_ptr<void, Closer> handle(oxa::DynamicLibrary::Open(PathOf(folder, name).c_str()));
    if (!handle)
        return Result::NotLoadable;
    using Entry = void (*)();
    const auto function = reinterpret_cast<Entry>(oxa::DynamicLibrary::FindSymbol(handle.get(), entry));
    if (!function)
        return Result::NoEntryPoint;
    // Kept before the call: what the entry registers lives in the library,
    // which stays loaded even when the entry fails half-way.
    m_Libraries.push_back({name, std::move(handle)});
    function();
    return Result::Loaded;
}

bool LogicLibraries::IsLoaded(const std::string& name) const
{
    return std::any_of(m_Libraries.begin(), m_Libraries.end(),
                       [&name](const Library& library) { return library.name == name; });
}

std::vector<std::string> LogicLibraries::GetLoaded() const
{
    std::vector<std::string> names;
    for (const Library& library : m_Libraries)
        names.push_back(library.name);
    return names;
}

void LogicLibraries::UnloadAll()
{
    while (!m_Libraries.empty())
        m_Libraries.pop_back();
}

} // namespace tavik
