/*
 * Four macros that expand to override declarations, so that a serialiser need not spell out the
 * overload set by hand. They nest: the full array and scalar sets each contain the matching wide
 * set, so a class body takes one or the other of a kind, since using both would declare the same
 * members twice. The scalar and structure operations are pure virtual in Serializer and must all
 * be overridden somewhere before a class can be instantiated, while the array forms may be left to
 * the base's element-by-element default. The macros set no access level and define no bodies.
 */
#pragma once

// Declares, inside a class body, the operations of oxa::Serializer that a
// concrete serialiser replaces.

// The array and scalar forms of the 2-, 4- and 8-byte types: the ones whose
// byte order matters.
#define OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES                                         \
    uint32_t SerializeValues(double* first, uint32_t count, uint32_t stride) override;   \
    uint32_t SerializeValues(float* first, uint32_t count, uint32_t stride) override;    \
    uint32_t SerializeValues(int64_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t SerializeValues(uint64_t* first, uint32_t count, uint32_t stride) override; \
    uint32_t SerializeValues(int32_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t SerializeValues(uint32_t* first, uint32_t count, uint32_t stride) override; \
    uint32_t SerializeValues(int16_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t SerializeValues(uint16_t* first, uint32_t count, uint32_t stride) override;

// Used alone, this leaves the one-byte scalars and the three structure calls to a base class,
// which must implement them or the class stays abstract. These declarations also hide the base's
// other SerializeValue overloads from unqualified calls inside the class.
#define OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES       \
    void SerializeValue(double& value) override;   \
    void SerializeValue(float& value) override;    \
    void SerializeValue(int64_t& value) override;  \
    void SerializeValue(uint64_t& value) override; \
    void SerializeValue(int32_t& value) override;  \
    void SerializeValue(uint32_t& value) override; \
    void SerializeValue(int16_t& value) override;  \
    void SerializeValue(uint16_t& value) override;

// The twelve array forms.
#define OXA_SERIALIZER_ARRAY_OVERRIDES                                               \
    uint32_t SerializeValues(char* first, uint32_t count, uint32_t stride) override;          \
    uint32_t SerializeValues(bool* first, uint32_t count, uint32_t stride) override;          \
    OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES                                                 \
    uint32_t SerializeValues(signed char* first, uint32_t count, uint32_t stride) override;   \
    uint32_t SerializeValues(unsigned char* first, uint32_t count, uint32_t stride) override;

// The twelve scalar forms and the three structure calls.
#define OXA_SERIALIZER_SCALAR_OVERRIDES                 \
    void SerializeValue(char& value) override;          \
    void SerializeValue(bool& value) override;          \
    OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES                \
    void SerializeValue(signed char& value) override;   \
    void SerializeValue(unsigned char& value) override; \
    void IdentifyLabel(const char* label) override;     \
    void BeginBlock() override;                         \
    void EndBlock() override;
