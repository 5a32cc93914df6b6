/*
 * Reports the resources whose instance name, class name or both equal the wanted ones. Each visit
 * offers the node first, then the object it carries, and for an instance also the effects of its
 * render tasks and the textures those effects refer to. Matches go to OnResourceFound along with
 * the node they were reached from, and the walk then continues with the children.
 */
#include <nevra/NodeVisitorFindInstance.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Light.h>
#include <nevra/Node.h>

#include <orvo/Effect.h>
#include <orvo/ParameterList.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <cstring>

namespace nevra {

namespace {

bool SameText(const char* a, const char* b)
{
    // A resource without a name matches no wanted name, and strcmp is not given a null pointer.
    return a && b && std::strcmp(a, b) == 0;
}

} // namespace

bool NodeVisitorFindInstance::Matches(orvo::Resource* resource) const
{
    // With no criterion set nothing matches, rather than everything; with both set, both must
    // agree.
    if (!m_instanceName && !m_className)
        return false;
    if (m_instanceName && !SameText(resource->GetInstanceName(), m_instanceName))
        return false;
    if (m_className && !SameText(resource->GetClassName(), m_className))
        return false;
    return true;
}

void NodeVisitorFindInstance::CallbackIfResourceFound(Node* node, orvo::Resource* resource)
{
    if (resource && Matches(resource))
        OnResourceFound(node, resource);
}

void NodeVisitorFindInstance::Visit(Node* node)
{
    CallbackIfResourceFound(node, node);
    VisitChildren(node);
}

void NodeVisitorFindInstance::Visit(Node* node, Camera* camera)
{
    CallbackIfResourceFound(node, node);
    CallbackIfResourceFound(node, camera);
    VisitChildren(node);
}

void NodeVisitorFindInstance::Visit(Node* node, Light* light)
{
    CallbackIfResourceFound(node, node);
    CallbackIfResourceFound(node, light);
    VisitChildren(node);
}

void NodeVisitorFindInstance::Visit(Node* node, GeometricInstance* instance)
{
    CallbackIfResourceFound(node, node);
    CallbackIfResourceFound(node, instance);
    // Textures are looked at only when the class asked for could be theirs.
    const bool scanTextures = !m_className || std::strcmp(m_className, orvo::Texture::ClassName()) == 0;
    // Runs once per task, so an effect shared by two tasks is reported twice, and so are its
    // textures.
    auto visitTask = [&](orvo::RenderTask* task) {
        orvo::Effect* effect = task->GetEffect();
        if (!effect)
            return;
        CallbackIfResourceFound(node, effect);
        if (!scanTextures)
            return;
        orvo::ParameterList* list = effect->GetParameterList();
        if (!list)
            return;
        for (uint32_t i = 0; i < list->GetParamNb(); ++i) {
            if (list->GetParameterEntry(i)->m_type != orvo::Parameter::PARAMETERTYPE_TEXREF)
                continue;
            // The entry type checked above is what allows this cast; a parameter that refers to no
            // texture is passed over.
            auto* reference = static_cast<orvo::TEXREF*>(list->GetParameter(i, effect));
            if (reference && reference->Get())
                CallbackIfResourceFound(node, reference->Get());
        }
    };
    instance->ForEachRenderTask(visitTask);
    VisitChildren(node);
}

} // namespace nevra
