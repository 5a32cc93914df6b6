#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/StateSnapshot.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>
#include <ozm_base/EncryptedString.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ai {
namespace {

// Snapshots come from save files: deeper nesting is refused before it can
// exhaust the stack.
constexpr uint32_t kMaxDepth = 64;

// A snapshot as read, before any of it reaches the tree.
struct StagedTree {
    std::vector<std::pair<oxa::BasicString, ozm_base::Any>> m_Variables;
    std::vector<std::pair<oxa::BasicString, std::unique_ptr<StagedTree>>> m_Containers;
};

void CheckDepth(uint32_t depth)
{
    if (depth > kMaxDepth)
        throw oxa::Exception("State snapshot: containers are nested more than 64 deep.");
}

// A name: a block around the scrambled text.
void WriteName(oxa::Serializer& serializer, const oxa::BasicString& name)
{
    ozm_base::EncryptedString scrambled(name);
    serializer.Begin();
    scrambled.Serialize(serializer);
    serializer.End();
}

oxa::BasicString ReadName(oxa::Serializer& serializer)
{
    ozm_base::EncryptedString scrambled;
    serializer.Begin();
    scrambled.Serialize(serializer); // unscrambles
    serializer.End();
    return scrambled.Get();
}

// Every entry takes at least one byte of the data: a count beyond what a
// reader holding its data in memory has is refused before it is walked.
uint32_t ReadCount(oxa::Serializer& serializer)
{
    uint32_t count = 0;
    serializer.Serialize(count);
    if (count > serializer.GetTextCapacity())
        throw oxa::Exception("State snapshot: a count is larger than the data that holds it.");
    return count;
}

void Write(oxa::Serializer& serializer, ResPtr& container, uint32_t depth)
{
    CheckDepth(depth);
    tavik::ParameterFactory* factory = tavik::ParameterFactory::GetSingletonInstance();
    ResPtrList variables;
    container.GetChildren(variables, tavik::VariableResource::GetStaticType());
    uint32_t count = static_cast<uint32_t>(variables.size());
    serializer.Serialize(count);
    for (ResPtr& variable : variables) {
        WriteName(serializer, oxa::BasicString(variable.GetShortName()));
        factory->Serialize(serializer, *variable.Cast<tavik::VariableResource>()->GetValue());
    }
    ResPtrList containers;
    container.GetChildren(containers, tavik::ContainerResource::GetStaticType());
    count = static_cast<uint32_t>(containers.size());
    serializer.Serialize(count);
    for (ResPtr& child : containers) {
        WriteName(serializer, oxa::BasicString(child.GetShortName()));
        Write(serializer, child, depth + 1);
    }
}

// Reads one container's form. Entries are kept as they come, so what is
// held never outgrows what was read.
std::unique_ptr<StagedTree> Read(oxa::Serializer& serializer, uint32_t depth)
{
    CheckDepth(depth);
    tavik::ParameterFactory* factory = tavik::ParameterFactory::GetSingletonInstance();
    auto staged = std::make_unique<StagedTree>();
    for (uint32_t i = 0, count = ReadCount(serializer); i < count; ++i) {
        oxa::BasicString name = ReadName(serializer);
        ozm_base::Any value;
        factory->Serialize(serializer, value);
        staged->m_Variables.emplace_back(std::move(name), std::move(value));
    }
    for (uint32_t i = 0, count = ReadCount(serializer); i < count; ++i) {
        oxa::BasicString name = ReadName(serializer);
        std::unique_ptr<StagedTree> child = Read(serializer, depth + 1);
        staged->m_Containers.emplace_back(std::move(name), std::move(child));
    }
    return staged;
}

// Gives the staged values to the variables of the same names; what the
// tree does not have is dropped.
void Apply(const StagedTree& staged, ResPtr& container)
{
    for (const auto& [name, value] : staged.m_Variables) {
        ResPtr child;
        container.Child(child, name.c_str());
        if (child.IsResolved() && child.IsInstanceOf(tavik::VariableResource::GetStaticType()))
            child.Cast<tavik::VariableResource>()->SetValue(value);
    }
    for (const auto& [name, tree] : staged.m_Containers) {
        ResPtr child;
        container.Child(child, name.c_str());
        if (child.IsResolved())
            Apply(*tree, child);
    }
}

} // namespace

oxa::Serializer& operator<<(oxa::Serializer& serializer, ResPtr& container)
{
    container.GetPtr(); // a handle naming nothing raises here
    if (container.GetClass() != tavik::ContainerResource::GetStaticType())
        return serializer;
    if (serializer.IsWriting()) {
        Write(serializer, container, 0);
    } else {
        const std::unique_ptr<StagedTree> staged = Read(serializer, 0);
        Apply(*staged, container);
    }
    return serializer;
}

} // namespace ai
