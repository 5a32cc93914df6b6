/*
 * Holds the library-wide sampling settings and error category in a singleton. Getters fall back on
 * defaults when no instance can be had, and setters then do nothing, so callers need no error
 * handling. Init creates the two descriptor singletons ahead of their first use.
 */
#include <volm/AnimationDescriptor.h>
#include <volm/ClipDescriptor.h>
#include <volm/Globals.h>

#include <base/ErrorManager.h>
#include <base/LibraryErrorCategory.h>
#include <base/Mem.h>

namespace VOLM {

namespace {

// The defaults of a freshly created instance, also answered while no
// instance can be had.
constexpr float kDefaultOverSamplingDelta = 1.0f / 120.0f;
constexpr uint16_t kDefaultMaxNumberOfSamples = 10;

} // namespace

Globals* Globals::ms_SingletonInstance = nullptr;

Globals::Globals()
    : m_Category(oxa::RegisterLibraryErrorCategory("VOLM")), m_OverSamplingDelta(kDefaultOverSamplingDelta),
      m_MaxNumberOfSamples(kDefaultMaxNumberOfSamples)
{
}

Globals* Globals::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<Globals, &oxa::Mem::GetGeneralAlloc>();
}

// The results are ignored, so a failed creation goes unreported here.
void Globals::Init()
{
    if (!AnimationDescriptor::GetSingletonInstanceFast())
        AnimationDescriptor::GetSingletonInstance();
    if (!ClipDescriptor::GetSingletonInstanceFast())
        ClipDescriptor::GetSingletonInstance();
}

float Globals::GetOverSamplingDelta()
{
    const Globals* globals = GetSingletonInstance();
    return globals ? globals->m_OverSamplingDelta : kDefaultOverSamplingDelta;
}

void Globals::SetOverSamplingDelta(float delta)
{
    if (Globals* globals = GetSingletonInstance())
        globals->m_OverSamplingDelta = delta;
}

uint16_t Globals::GetMaxNumberOfSamples()
{
    const Globals* globals = GetSingletonInstance();
    return globals ? globals->m_MaxNumberOfSamples : kDefaultMaxNumberOfSamples;
}

// A count of 0 is ignored and the old value stays, because the displacement track divides by this
// number to size its sub-steps.
void Globals::SetMaxNumberOfSamples(uint16_t count)
{
    Globals* globals = GetSingletonInstance();
    if (globals && count != 0)
        globals->m_MaxNumberOfSamples = count;
}

// Without an instance there is no registered category, and 0 stands in.
uint32_t Globals::GetCategory()
{
    const Globals* globals = GetSingletonInstance();
    return globals ? globals->m_Category : 0;
}

// The message is dropped when there is no error manager. The file and line passed on are those of
// this function, not of its caller, so the message itself must tell where the problem arose.
void Globals::ReportWarning(const char* message)
{
    oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
    if (!manager)
        return;
    oxa::ErrorManager::QueryUserFlag flag{};
    manager->DisplayWarning(GetCategory(), flag, message, __FILE__, __LINE__);
}

} // namespace VOLM
