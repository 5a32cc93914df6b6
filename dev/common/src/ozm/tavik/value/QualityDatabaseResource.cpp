/*
 * Loads a table of quality values per resource name and answers which value a resource uses at the
 * engine's quality level. Load reads the entries of a parsed file and stores them through
 * SetEntry, which brings them into range. Resource::GetQualityValue later searches the databases
 * in the global context through Find and remembers the answer in the resource.
 */
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/QualityDatabaseResource.h>
#include <ozm_tavik/ResourceManager.h>

#include "core/Warning.h"

#include <ozm_base/CStringUtil.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <memory>
#include <string>

namespace tavik {

const ozm_base::Class QualityDatabaseResource::ms_class("QualityDatabaseResource", &Resource::ms_class, 0, nullptr);

namespace {

// Accepts a decimal number only when it fills the whole text: "2" passes, while "2x" and an empty
// text fail. A number too large for 64 bits becomes the nearest limit, which SetEntry then clamps.
bool ParseValue(const char* text, int64_t& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end && *end == '\0';
}

} // namespace

// The file name is the entry's third parameter and is taken relative to the context's path. Only a
// missing name or an unreadable file fails the load: a malformed entry is skipped with a warning
// and the others still count.
bool QualityDatabaseResource::Load(oxa::ParsedEntry* entry, Context* context)
{
    const char* file = entry ? entry->GetParameter(2) : nullptr;
    if (!file) {
        TAVIK_WARNING("The quality database \"%s\" names no file.", GetName());
        return false;
    }
    const std::string path = std::string(context ? context->GetPath() : "") + file;
    std::unique_ptr<oxa::ParsedFile> parsed(oxa::Parser::ParseFile(path.c_str()));
    if (!parsed) {
        TAVIK_WARNING("The quality database \"%s\" cannot be read.", path.c_str());
        return false;
    }
    for (uint32_t i = 0; i < parsed->GetChildCount(); ++i) {
        const oxa::ParsedNode* node = parsed->GetChild(i);
        if (!node || node->GetType() != oxa::ParsedNode::kEntry)
            continue;
        const auto* line = static_cast<const oxa::ParsedEntry*>(node);
        std::array<int64_t, kLevels> values{};
        bool usable = line->GetParameterCount() == 1 + kLevels;
        for (uint32_t level = 0; usable && level < kLevels; ++level)
            usable = ParseValue(line->GetParameter(1 + level), values[level]);
        if (!usable) {
            TAVIK_WARNING("\"%s\": entry %" PRIu32 " is not (name, q0, q1, q2); it is skipped.", path.c_str(), i);
            continue;
        }
        SetEntry(line->GetParameter(0), values);
    }
    return true;
}

// Out-of-range values are clamped with a warning instead of dropped, so -1 is stored as 0. A
// second entry of the same name replaces the first.
void QualityDatabaseResource::SetEntry(const char* fullName, const std::array<int64_t, kLevels>& values)
{
    std::array<uint32_t, kLevels> clamped{};
    for (uint32_t level = 0; level < kLevels; ++level) {
        const int64_t value = std::clamp<int64_t>(values[level], 0, kMaxValue);
        if (value != values[level])
            TAVIK_WARNING("Quality of \"%s\" at level %" PRIu32 ": %" PRId64 " is not 0 to 2; %" PRId64 " is used.",
                          fullName, level, values[level], value);
        clamped[level] = static_cast<uint32_t>(value);
    }
    m_Entries[oxa::BasicString(fullName ? fullName : "")] = clamped;
}

bool QualityDatabaseResource::Find(std::string_view fullName, uint32_t level, uint32_t& value) const
{
    const auto found = m_Entries.find(fullName);
    if (found == m_Entries.end())
        return false;
    // A level beyond the last column uses the last column.
    value = found->second[std::min(level, kLevels - 1)];
    return true;
}

Resource* Resource::GetResource(const char* path)
{
    ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    return manager ? manager->GetResource(path) : nullptr;
}

uint32_t Resource::GetQualityValue() const
{
    if (m_QualityKnown)
        return m_QualityValue;
    // Marked as known before the search, so a miss or an absent manager is remembered as 0 too. A
    // database loaded after the first call no longer changes this resource's value.
    m_QualityKnown = true;
    m_QualityValue = 0;
    const ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    const Context* global = manager ? manager->GetGlobalContext() : nullptr;
    if (!global)
        return m_QualityValue;
    oxa::BasicString name;
    GetFullPathName(name);
    const uint32_t level = Engine::GetSingletonInstance()->GetQualityValue();
    // The first database that knows the name wins. Find leaves the value alone on a miss, so 0
    // stays when none does.
    for (auto it = global->Begin(); it != global->End(); ++it) {
        if (it->second->IsInstanceOf(QualityDatabaseResource::GetStaticType()) &&
            static_cast<const QualityDatabaseResource*>(it->second)->Find(name, level, m_QualityValue))
            break;
    }
    return m_QualityValue;
}

} // namespace tavik
