#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/InitStruct.h>

#include "core/CreatorRegistry.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContextIdentifier.h>
#include <ozm_tavik/ResourceManager.h>

#include <base/ParsedEntry.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace ai {

namespace {

// "<alias>ai/<class>/<name>.ai"; false when it does not fit 255 characters
// (a cut path would name another file).
bool BuildInitPath(const tavik::Context& context, const oxa::BasicString& className, const char* name,
                   char (&path)[256])
{
    const tavik::ContextIdentifier identifier(context);
    const int length =
        std::snprintf(path, sizeof path, "%sai/%s/%s.ai", identifier.Alias(), className.c_str(), name);
    return length >= 0 && static_cast<size_t>(length) < sizeof path;
}

// What one of the object's steps raised, as text; nothing when it
// completed. Whatever it throws: a logic class is the data's, and a throw of
// its own kind must not end the game either.
template <class Step>
std::optional<std::string> Raised(Step&& step)
{
    try {
        step();
    } catch (const oxa::Exception& error) {
        return std::string(error.GetReason());
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("an exception of no known type");
    }
    return std::nullopt;
}

} // namespace

AiResource::AiResource(Ai* object, const char* className)
    : m_Object(object), m_ClassName(className ? className : "")
{
    if (m_Object)
        m_Object->m_Owner = this;
}

AiResource::~AiResource()
{
    delete m_Object;
}

const ozm_base::Class* AiResource::GetStaticType()
{
    static const ozm_base::Class record("AiResource", tavik::Resource::GetStaticType(), 0, nullptr);
    return &record;
}

const ozm_base::Class* AiResource::GetType() const
{
    return GetStaticType();
}

bool AiResource::ActivateObject()
{
    const std::optional<std::string> failure = Raised([this] { m_Object->OnActivate(); });
    if (!failure) {
        m_ActivationFailed = false;
        return true;
    }
    // What the object connected before it raised must not run while it is
    // inactive; its next activation enables what it connects again.
    m_Object->DisableAll();
    m_ActivationFailed = true;
    oxa::BasicString path;
    GetFullPathName(path);
    AI_WARNING("The logic resource \"%s\" failed to activate (%s); it stays inactive.", path.c_str(), failure->c_str());
    return false;
}

void AiResource::Activate()
{
    if (m_Object && GetQualityValue() == 0 && !ActivateObject())
        return;
    tavik::Resource::Activate();
}

void AiResource::DeactivateObject()
{
    const std::optional<std::string> failure = Raised([this] { m_Object->OnDesactivate(); });
    if (!failure)
        return;
    // What the object left connected must not run once its node is left.
    m_Object->DisableAll();
    oxa::BasicString path;
    GetFullPathName(path);
    AI_WARNING("The logic resource \"%s\" of class \"%s\" failed to deactivate (%s); it is left inactive.",
               path.c_str(), m_ClassName.c_str(), failure->c_str());
}

void AiResource::Deactivate()
{
    // An object whose activation raised never became active: there is
    // nothing for its deactivation to undo.
    if (m_Object && GetQualityValue() == 0 && !m_ActivationFailed)
        DeactivateObject();
    m_ActivationFailed = false;
    tavik::Resource::Deactivate();
}

void AiResource::ResPause()
{
    if (m_Object)
        m_Object->ResPause();
    tavik::Resource::ResPause();
}

void AiResource::ResResume()
{
    if (m_Object)
        m_Object->ResResume();
    tavik::Resource::ResResume();
}

tavik::Resource* AiResource::FromEntry(oxa::ParsedEntry* entry)
{
    const char* name = entry ? entry->GetParameter(1) : nullptr;
    const char* className = entry ? entry->GetParameter(2) : nullptr;
    if (!name || !className)
        return nullptr;
    oxa::BasicString lowered;
    if (!CreatorRegistry::LowerName(className, lowered)) {
        AI_WARNING("The logic class of \"%s\" has a name longer than %u characters; it is not made.", name,
                   CreatorRegistry::kMaxNameLength);
        return nullptr;
    }
    const Ai::Creator creator = CreatorRegistry::Instance().Find(lowered);
    if (!creator)
        return nullptr;

    // The resource's memory first: when there is none, no object is made.
    void* block = detail::LogicResourceAllocation()(sizeof(AiResource));
    if (!block)
        return nullptr;
    Ai* object = nullptr;
    try {
        object = creator();
    } catch (...) {
        AiResource::operator delete(block);
        throw;
    }
    if (!object) {
        AiResource::operator delete(block);
        AI_WARNING("The logic class \"%s\" made no object for \"%s\".", className, name);
        return nullptr;
    }
    std::unique_ptr<AiResource> resource(new (block) AiResource(object, className));
    resource->SetName(name);

    tavik::Context* loading = tavik::ResourceManager::GetSingletonInstance()->GetLoadingContext();
    object->m_Context = static_cast<tavik::Resource*>(loading);

    char path[256];
    const bool hasPath = loading && BuildInitPath(*loading, lowered, name, path);
    if (loading && !hasPath)
        AI_WARNING("The init file of \"%s\" (class \"%s\") has a path over 255 characters; its defaults are used.",
                   name, lowered.c_str());
    InitStruct init(hasPath ? path : nullptr);
    object->OnLoadInitStruct(init);
    return resource.release();
}

bool ReadInitKeys(const char* className, const char* path, oxa::Vector<InitKeyRead>& keys)
{
    oxa::BasicString lowered;
    if (!className || !CreatorRegistry::LowerName(className, lowered))
        return false;
    const Ai::Creator creator = CreatorRegistry::Instance().Find(lowered);
    if (!creator)
        return false;
    const std::unique_ptr<Ai> object(creator());
    if (!object)
        return false;
    InitStruct init(path);
    if (!init.HasFile())
        return false;
    InitStruct::SetKeyHook([&keys](const char* key, bool matched) { keys.push_back({key ? key : "", matched}); });
    try {
        object->OnLoadInitStruct(init);
    } catch (...) {
        InitStruct::SetKeyHook({});
        throw;
    }
    InitStruct::SetKeyHook({});
    return true;
}

} // namespace ai
