#pragma once

#include <ozm_tavik/ContextIdentifier.h>
#include <ozm_tavik/Resource.h>

#include <memory>

namespace tavik {

class Node;

// The resource holding one context's resources: the global context, the
// shared one or a node. Its path is the folder (ending with "/") its files
// are read from; it owns the context's scene root node, which it activates,
// deactivates and serialises with itself.
class Context : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 8;
    static const uint32_t ms_version = 1;

    // An empty path, the identifier 0/0/0, no scene root.
    Context();
    // The identifier is the invalid one.
    explicit Context(const char* path);
    Context(const char* path, ContextIdentifier identifier);
    ~Context() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The scene root, then every resource; then the console's step. A
    // resource whose activation raises is reported with the file it came
    // from and dropped.
    void Activate() override;
    // Every resource, then the scene root. A resource whose deactivation
    // raises is reported and dropped as in the activation, and the others
    // are left all the same: a context change never stops half-way.
    void Deactivate() override;
    // The base fields, then the scene root's.
    void Serialize(oxa::Serializer& serializer) override;

    const char* GetPath() const { return m_Path.c_str(); }
    ContextIdentifier Identifier() const { return m_Identifier; }
    Node* GetNode() const { return m_Node.get(); }

    // Remembers the file a resource of this context was read from, for the
    // reports about it.
    void SetSourceFile(const Resource* resource, const char* file);
    const char* GetSourceFile(const Resource* resource) const;

    // "global", "shared" or "w%01d_z%02d_n%03d".
    static oxa::BasicString BuildName(ContextIdentifier identifier);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static Resource* CreateResource() { return new Context(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    // `step` ("activate" or "deactivate") on every resource, each guarded:
    // one that raises is reported with its file and dropped.
    void StepEveryResource(void (Resource::*step)(), const char* name);

    oxa::BasicString m_Path;
    ContextIdentifier m_Identifier;
    std::unique_ptr<Node> m_Node;
    oxa::Map<const Resource*, oxa::BasicString> m_SourceFiles;
};

} // namespace tavik
