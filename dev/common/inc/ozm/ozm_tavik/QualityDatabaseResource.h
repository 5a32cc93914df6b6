#pragma once

#include <ozm_tavik/Resource.h>

#include <array>
#include <string_view>

namespace tavik {

// The quality database: for a resource's full name, its quality value at
// each of the engine's three quality levels. Described as
// resource(quality_database, name, "file"), the file (relative to the
// context's folder) holding entry("full.path.name", q0, q1, q2) lines.
class QualityDatabaseResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static constexpr uint32_t kLevels = 3;
    static constexpr uint32_t kMaxValue = 2;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // Adds or replaces an entry; values above kMaxValue are clamped with a
    // warning.
    void SetEntry(const char* fullName, const std::array<int64_t, kLevels>& values);
    // False when the name has no entry.
    bool Find(std::string_view fullName, uint32_t level, uint32_t& value) const;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static const char* ResourceName() { return "quality_database"; }
    static Resource* FromEntry(oxa::ParsedEntry*) { return new QualityDatabaseResource(); }

private:
    oxa::Map<oxa::BasicString, std::array<uint32_t, kLevels>, std::less<>> m_Entries;
};

} // namespace tavik
