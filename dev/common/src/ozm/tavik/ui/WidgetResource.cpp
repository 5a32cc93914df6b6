/*
 * Builds widgets and textures from a parsed widget file or from a serializer. A new widget is
 * first registered with AddResource, which can refuse it, and then linked with AddChild; for this
 * class that makes it a top-level widget of the window manager. Unusable entries of a file are
 * skipped with a warning, but a serialized child of the wrong class ends the read with an
 * exception.
 */
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Widget.h>
#include <ozm_tavik/WidgetCreator.h>
#include <ozm_tavik/WidgetResource.h>
#include <ozm_tavik/WindowManager.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

namespace tavik {

const ozm_base::Class WidgetResource::ms_class("WidgetResource", &Resource::ms_class, 0, nullptr);

Resource* WidgetResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* WidgetResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<WidgetResource>(serializer);
}

void WidgetResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    SerializeChildren(serializer);
}

bool WidgetResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* path = entry ? entry->GetParameter(2) : nullptr;
    // A null entry, a missing path and an unreadable file take the same way out: a warning and
    // false.
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    if (!file) {
        TAVIK_WARNING("WidgetResource: the widget file \"%s\" of \"%s\" cannot be read.", path ? path : "",
                      GetName());
        return false;
    }
    LoadChildren(file->GetBegin(), file->GetEnd());
    // Released after the children are built, because LoadChildren walks the nodes of the file.
    ResourceLoader::ReleaseCachedFiles();
    return true;
}

void WidgetResource::Load(oxa::ParsedSection*, bool) {}

void WidgetResource::AddChild(Widget* widget)
{
    WindowManager::GetSingletonInstance()->AddTopLevelWidget(widget);
}

void WidgetResource::RemoveChild(Widget* widget)
{
    WindowManager::GetSingletonInstance()->RemoveTopLevelWidget(widget);
}

void WidgetResource::LoadChildren(NodeIterator first, NodeIterator last)
{
    for (NodeIterator it = first; it != last; ++it) {
        oxa::ParsedNode* node = *it;
        if (node->GetType() == oxa::ParsedNode::kSection) {
            LoadWidget(static_cast<oxa::ParsedSection*>(node));
        } else if (node->GetType() == oxa::ParsedNode::kEntry) {
            oxa::ParsedEntry* entry = static_cast<oxa::ParsedEntry*>(node);
            // The unique_ptr deletes the texture if it fails to load or to register; release()
            // gives it up once AddResource has accepted it.
            std::unique_ptr<Resource> texture(TextureResource::FromEntry(entry));
            const char* name = entry->GetParameter(1);
            texture->SetName(name ? name : "");
            if (!texture->Load(entry, nullptr) || !AddResource(texture.get())) {
                TAVIK_WARNING("WidgetResource: the texture \"%s\" of \"%s\" is not kept.", texture->GetName(),
                              GetName());
                continue;
            }
            texture.release();
        }
    }
}

Widget* WidgetResource::LoadWidget(oxa::ParsedSection* section)
{
    const oxa::ParsedEntry* header = section->GetName();
    const char* typeName = header ? header->GetIdentifier() : nullptr;
    const char* name = section->GetIdentifier();
    // Without a header the type name is null, which is treated like an unknown type. The
    // unique_ptr deletes the widget on the way out if it is refused below.
    std::unique_ptr<Widget> widget(typeName ? WidgetCreator::GetSingletonInstance()->Create(typeName) : nullptr);
    if (!widget) {
        TAVIK_WARNING("WidgetResource: the widget \"%s\" of \"%s\" has the unknown type \"%s\"; it is skipped.",
                      name ? name : "", GetName(), typeName ? typeName : "");
        return nullptr;
    }
    widget->SetName(name ? name : "");
    // Has to follow SetName, as a duplicate is judged by the name.
    if (!AddResource(widget.get())) {
        TAVIK_WARNING("WidgetResource: \"%s\" already holds a resource \"%s\"; the widget is skipped.", GetName(),
                      widget->GetName());
        return nullptr;
    }
    // Attached before it reads itself, so that its children and its own
    // fields see their place in the tree.
    Widget* const attached = widget.release();
    AddChild(attached);
    attached->Load(section, true);
    return attached;
}

void WidgetResource::SerializeChildren(oxa::Serializer& serializer)
{
    uint32_t count = 0;
    // The serializer fills the variable passed to it; the zero set above is just its start value.
    serializer.Serialize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t classId = 0;
        serializer.Serialize(classId);
        std::unique_ptr<Resource> child(ResourceLoader::Create(classId, serializer));
        if (!child || !child->IsInstanceOf(Widget::GetStaticType())) {
            // The length of an unknown record is not stored: nothing after it
            // can be read.
            char message[128];
            // snprintf cuts an overlong name to fit the buffer and still ends the text with a
            // zero.
            std::snprintf(message, sizeof(message),
                          "The widget \"%s\" holds a child of class %" PRIu32 " that is no widget.", GetName(),
                          classId);
            throw oxa::Exception(message);
        }
        Widget* const widget = static_cast<Widget*>(child.get());
        if (!AddResource(widget)) {
            TAVIK_WARNING("WidgetResource: \"%s\" already holds a resource \"%s\"; the child is dropped.",
                          GetName(), widget->GetName());
            // The record has already been read, so the next one starts at the right place; the
            // unique_ptr deletes the refused child.
            continue;
        }
        child.release();
        AddChild(widget);
    }
}

} // namespace tavik
