#pragma once

#include <ozm_tavik/ParameterFactory.h>

#include <ozm_base/Any.h>
#include <ozm_base/CStringUtil.h>

#include <base/ContainerAllocator.h>
#include <base/ParsedEntry.h>
#include <base/ParsedNode.h>

namespace tavik {

// A typed parameter entry of a description (`name(u8, 3)`) read through the
// parameter factory: true, with `value` set, only when the node is an entry
// that holds a T.
template <class T>
bool ReadTypedEntry(oxa::ParsedNode* node, T& value)
{
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return false;
    ozm_base::Any any;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(any, static_cast<oxa::ParsedEntry*>(node)))
        return false;
    const T* held = any.Get<T>();
    if (!held)
        return false;
    value = *held;
    return true;
}

// A value of a description as text (numbers with "."), converted to T.
template <class T>
T ValueFromText(const char* text)
{
    T value{};
    ozm_base::CStringUtil::ToType(text ? text : "", value);
    return value;
}

// The text of a value entry from parameter `first` on: a vector's components
// may come as separate parameters, which the text joins again with ",".
// False when the node is no entry or has no parameter there.
inline bool ReadValueText(oxa::ParsedNode* node, uint32_t first, oxa::BasicString& text)
{
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return false;
    const auto* entry = static_cast<const oxa::ParsedEntry*>(node);
    if (entry->GetParameterCount() <= first)
        return false;
    text.clear();
    for (uint32_t i = first; i < entry->GetParameterCount(); ++i) {
        if (i > first)
            text += ',';
        const char* part = entry->GetParameter(i);
        text += part ? part : "";
    }
    return true;
}

} // namespace tavik
