#include <ozm_tavik/LogicLibraries.h>

#include <base/DynamicLibrary.h>
#include <base/Exception.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace tavik {

namespace {

// The name of a type as written in C++ ("std::runtime_error", "int").
std::string TypeName(const std::type_info* type)
{
    if (!type)
        return "an unknown type";
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && readable ? readable.get() : type->name();
}

// What the exception being handled is, for a report: the engine's own
// errors by their reason, standard ones by their type and text, anything
// else by its type.
std::string DescribeCurrentException()
{
    try {
        throw;
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    } catch (const std::exception& error) {
        return TypeName(&typeid(error)) + ": " + error.what();
    } catch (...) {
        return "an exception of type " + TypeName(abi::__cxa_current_exception_type());
    }
}

using Entry = void (*)();

// Calls a plug-in's entry point, catching whatever it raises: true when it
// returned, otherwise false with what it raised in `raised`
// ("std::runtime_error: ...", "an exception of type int").
bool CallEntry(Entry entry, std::string& raised)
{
    try {
        entry();
        return true;
    } catch (...) {
        raised = DescribeCurrentException();
    }
    return false;
}

} // namespace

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

bool LogicLibraries::Exists(const std::string& folder, const std::string& name)
{
    // The folder listed for the one name: a name that is a pattern (from a
    // preference file) or that leaves the folder names no library.
    const std::string file = name + "_rd.so";
    const oxa::Vector<oxa::BasicString> found = oxa::DynamicLibrary::ListFiles(folder.c_str(), file.c_str());
    return std::any_of(found.begin(), found.end(),
                       [&file](const oxa::BasicString& entry) { return file == entry.c_str(); });
}

LogicLibraries::Outcome LogicLibraries::Load(const std::string& folder, const std::string& name, const char* entry)
{
    // A missing file is told from one that does not load.
    if (!Exists(folder, name))
        return {Result::Missing, {}};
    if (IsLoaded(name))
        return {Result::AlreadyLoaded, {}};
    const std::string path = PathOf(folder, name);
    oxa::BasicString reason;
    std::unique_ptr<void, Closer> handle(oxa::DynamicLibrary::Open(path.c_str(), reason));
    if (!handle)
        return {Result::NotLoadable, reason.c_str()};
    // The system hands back a loaded library whatever name it is reached by
    // (a link, another path): the handle, not the name, tells. The extra
    // reference goes with `handle`.
    const auto same = [&handle](const Library& library) { return library.handle.get() == handle.get(); };
    if (std::any_of(m_Libraries.begin(), m_Libraries.end(), same))
        return {Result::AlreadyLoaded, {}};
    const auto function = reinterpret_cast<Entry>(oxa::DynamicLibrary::FindSymbol(handle.get(), entry));
    if (!function)
        return {Result::NoEntryPoint, {}};
    // Kept before the call: what the entry registers lives in the library,
    // which stays loaded even when the entry fails half-way.
    m_Libraries.push_back({name, std::move(handle)});
    std::string raised;
    if (!CallEntry(function, raised))
        return {Result::EntryFailed, raised};
    return {Result::Loaded, {}};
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
