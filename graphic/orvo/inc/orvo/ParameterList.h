#pragma once

#include <orvo/Parameter.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo {

class ResourceParameterized;

// The class-wide description of a parameterized resource class: one entry per
// parameter member, in definition order, with its type code, its byte offset
// inside an instance and its id. The first instance of the class fills it and
// the class marks it initialized; later instances only bind their own
// parameters. Optional information for editing tools (names, validation
// records, hints and a tree of section names) is kept only while the global
// information switch is on; set the switch once at start-up, before any class
// defines its list.
class ParameterList {
public:
    // What the list keeps of an entry for editing tools; owned by the list.
    struct OptionalInfo {
        char* m_name;
        void* m_validationValues;
        bool m_persistenceFlag;
        Parameter::GuiType m_guiType;
    };

    struct Entry {
        Parameter::EnumType m_type;
        uint32_t m_offset;
        uint32_t m_id;
        OptionalInfo* m_info; // null when the switch was off at definition
    };

    struct Section {
        uint16_t m_parent; // 1-based index of the parent section, 0 at the top
        oxa::BasicString m_name;
    };

    ParameterList() = default;
    ~ParameterList();
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;

    static void KeepInfo(bool keep) { ms_keepOptionalInfo = keep; }
    static bool IsInfoKept() { return ms_keepOptionalInfo; }

    // Modifiable: the owning class sets it after its first definition pass.
    bool& IsInitialized() { return m_isInitialized; }

    // Appends {type, offset, id}; with the switch on, also a copy of the name
    // and `validation`, which the list owns from then on.
    void AddParameter(Parameter::EnumType type, const char* name, uint32_t id, bool persistent, uint32_t offset,
                      Parameter::GuiType guiType, void* validation);

    uint32_t GetParamNb() const { return static_cast<uint32_t>(m_entries.size()); }
    // `index` must lie below GetParamNb().
    Entry* GetParameterEntry(uint32_t index) { return &m_entries[index]; }
    // The first entry with the id, or null.
    Entry* GetParameterEntryFromId(uint32_t id);
    // The parameter of `instance` described by the entry at `index`, which
    // must lie below GetParamNb().
    Parameter* GetParameter(uint32_t index, ResourceParameterized* instance);
    // The parameter of `instance` with the id, or null.
    Parameter* GetParameterFromId(uint32_t id, ResourceParameterized* instance);

    // Open and close a named section; both do nothing while the switch is off.
    void BeginSection(const char* name);
    void EndSection();
    const oxa::Vector<Section>& GetSections() const { return m_sections; }
    uint16_t GetCurrentSection() const { return m_currentSection; }

    // Frees the optional information kept with the entries, empties the
    // entries and clears the initialized flag; sections stay.
    void ClearParameterList();

private:
    static Parameter* ParameterAt(const Entry& entry, ResourceParameterized* instance);

    static inline bool ms_keepOptionalInfo = false;

    oxa::Vector<Entry> m_entries;
    bool m_isInitialized = false;
    oxa::Vector<Section> m_sections;
    uint16_t m_currentSection = 0;
};

} // namespace orvo
