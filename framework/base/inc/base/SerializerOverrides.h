#pragma once

// Declares, inside a class body, the operations of oxa::Serializer that a
// concrete serialiser replaces.

// The array and scalar forms of the 2-, 4- and 8-byte types: the ones whose
// byte order matters.
#define OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES                                         \
    uint32_t Serialize(double* first, uint32_t count, uint32_t stride) override;   \
    uint32_t Serialize(float* first, uint32_t count, uint32_t stride) override;    \
    uint32_t Serialize(int64_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t Serialize(uint64_t* first, uint32_t count, uint32_t stride) override; \
    uint32_t Serialize(int32_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t Serialize(uint32_t* first, uint32_t count, uint32_t stride) override; \
    uint32_t Serialize(int16_t* first, uint32_t count, uint32_t stride) override;  \
    uint32_t Serialize(uint16_t* first, uint32_t count, uint32_t stride) override;

#define OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES \
    void Serialize(double& value) override;   \
    void Serialize(float& value) override;    \
    void Serialize(int64_t& value) override;  \
    void Serialize(uint64_t& value) override; \
    void Serialize(int32_t& value) override;  \
    void Serialize(uint32_t& value) override; \
    void Serialize(int16_t& value) override;  \
    void Serialize(uint16_t& value) override;

// The twelve array forms.
#define OXA_SERIALIZER_ARRAY_OVERRIDES                                               \
    uint32_t Serialize(char* first, uint32_t count, uint32_t stride) override;          \
    uint32_t Serialize(bool* first, uint32_t count, uint32_t stride) override;          \
    OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES                                                 \
    uint32_t Serialize(signed char* first, uint32_t count, uint32_t stride) override;   \
    uint32_t Serialize(unsigned char* first, uint32_t count, uint32_t stride) override;

// The twelve scalar forms, Identify, Begin and End.
#define OXA_SERIALIZER_SCALAR_OVERRIDES              \
    void Serialize(char& value) override;          \
    void Serialize(bool& value) override;          \
    OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES           \
    void Serialize(signed char& value) override;   \
    void Serialize(unsigned char& value) override; \
    void Identify(const char* label) override;     \
    void Begin() override;                         \
    void End() override;
