#pragma once

#include <base/GenericWriter.h>
#include <base/SerializerOverrides.h>

namespace oxa {

// Prints a serialisation pass as indented text: each label followed by its
// value, each block between opening and closing characters. There is no text
// reader. The writer never passes calls to a mirror, and it writes no header
// of its own: an owner that wants "oxa/text" in front writes it first.
class TextWriter : public GenericWriter {
public:
    explicit TextWriter(OutputStream* stream);

    void SetTabulation(uint32_t tabulation) { m_Tabulation = tabulation; }
    // Starts a new pass on the same stream: depth 0, nothing pending (the
    // characters and the tabulation stay).
    void Reset();
    // Tabulation 4, and the five characters to ' ', ':', '{', '}' and '\n'.
    void SetDefaults();

    // Each returns the previous character.
    char SetSpacingCharacter(char value) { return SetCharacter(m_Spacing, value); }
    char SetMarkingCharacter(char value) { return SetCharacter(m_Marking, value); }
    char SetOpeningCharacter(char value) { return SetCharacter(m_Opening, value); }
    char SetClosingCharacter(char value) { return SetCharacter(m_Closing, value); }
    char SetSkipingCharacter(char value) { return SetCharacter(m_Skipping, value); }

    const char* GetUniqueHeader() const override { return "oxa/text"; }

    using Serializer::Serialize;

protected:
    uint32_t SerializeValues(char* first, uint32_t count, uint32_t stride) override;
    OXA_SERIALIZER_SCALAR_OVERRIDES

    void Tabulate();
    static char SetCharacter(char& slot, char value)
    {
        const char previous = slot;
        slot = value;
        return previous;
    }
    void PrintOpening();
    void Translate(bool& value);
    void Translate(char& value);

private:
    // One value's text, placed as the pending label and depth say.
    void PrintValue(const char* text, uint32_t length);
    template <class T>
    void PrintNumber(T value);
    void Put(const char* text, uint32_t length);
    void Put(char character) { Put(&character, 1); }

    uint32_t m_Depth = 0;
    uint32_t m_Tabulation = 4;
    bool m_LabelPending = false;
    bool m_OpeningPending = false;
    bool m_ClosingArmed = false;
    char m_Spacing = ' ';
    char m_Marking = ':';
    char m_Opening = '{';
    char m_Closing = '}';
    char m_Skipping = '\n';
};

} // namespace oxa
