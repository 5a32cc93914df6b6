#pragma once

#include <ozm_tavik/Resource.h>

#include <cstdint>

namespace oxa {
class ParsedNode;
class ParsedSection;
} // namespace oxa

namespace tavik {

class Widget;

// The resource of a widget file: the widgets described there become
// top-level widgets of the window manager. It is also the base of every
// widget class, which loads its own children through LoadChildren and
// SerializeChildren.
class WidgetResource : public Resource {
public:
    using NodeIterator = oxa::Vector<oxa::ParsedNode*>::const_iterator;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 46;
    static const uint32_t ms_version = 1;

    WidgetResource() = default;
    ~WidgetResource() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    void Serialize(oxa::Serializer& serializer) override;
    // Reads the widget file named by the entry's parameter 2.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // The widget operations. The file resource reads nothing of a section of
    // its own and attaches its widgets to the window manager's top level.
    virtual void Load(oxa::ParsedSection* section, bool loadChildren);
    virtual void AddChild(Widget* widget);
    virtual void RemoveChild(Widget* widget);

    // A section becomes a widget, an entry a texture resource held here (so
    // that buttons and canvases find it by name); other nodes are skipped.
    void LoadChildren(NodeIterator first, NodeIterator last);
    // The widget a section describes: its name entry gives the type, its own
    // identifier the name. Null (with a warning) for an unknown type; the
    // section and its children are then skipped.
    Widget* LoadWidget(oxa::ParsedSection* section);
    // A u32 count, then per child its class identifier and record. A count
    // beyond the stream or a class that is not a widget raises the
    // serialiser's exception: the record's length cannot be known.
    void SerializeChildren(oxa::Serializer& serializer);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "widget"; }
    static Resource* CreateResource() { return new WidgetResource(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);
};

} // namespace tavik
