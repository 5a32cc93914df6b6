#pragma once

#include <ozm_snd/Loadable.h>
#include <ozm_snd/Randomize.h>

#include <ozm_base/TypeBase.h>

#include <base/Serializer.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class ClassDescriptor;
} // namespace oxa

namespace snd {

template <class T>
class InitValue;
template <class T>
class InitValueConst;
template <class T>
class InitValueRange;
template <class T>
class InitValueSequence;

// The stored form of one value: u32, s32, f32, or three f32 in a block.
void SerializeValue(oxa::Serializer& serializer, uint32_t& value);
void SerializeValue(oxa::Serializer& serializer, int32_t& value);
void SerializeValue(oxa::Serializer& serializer, float& value);
void SerializeValue(oxa::Serializer& serializer, oxa::Vector3& value);

// The value types the layer instantiates its initial values for, each with
// the name its classes carry: "InitValueConst<oxaU32>" in the type records,
// "snd::InitValueConst < oxaU32 >" in description files. Every per-type list
// of the layer (records, descriptors, instantiations) is made from this one.
#define SND_STORED_VALUE_TYPES(X) \
    X(uint32_t, oxaU32)           \
    X(int32_t, oxaS32)            \
    X(float, oxaF32)              \
    X(oxa::Vector3, oxa::Vector3)

// The descriptors of the stored initial values, one per class and type.
#define SND_INIT_VALUE_DESCRIPTORS(T, name)                                    \
    oxa::ClassDescriptor& DescriptorOf(const InitValueConst<T>*);              \
    oxa::ClassDescriptor& DescriptorOf(const InitValueRange<T>*);              \
    oxa::ClassDescriptor& DescriptorOf(const InitValueSequence<T>*);
SND_STORED_VALUE_TYPES(SND_INIT_VALUE_DESCRIPTORS)
#undef SND_INIT_VALUE_DESCRIPTORS

// Reads the element list of a stored sequence; defined with the loaders.
template <class T>
void SerializeElements(oxa::Serializer& serializer, std::vector<std::unique_ptr<InitValue<T>>>& elements);

// A sound parameter drawn afresh each time a sound starts: a constant, a
// random value in a range, or the next element of a list. The done flag
// tells a list holding this value that it has given all it has to give.
template <class T>
class InitValue : public Loadable {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    virtual void GetValue(T& out) = 0;
    virtual void Reset() = 0;
    bool IsDone() const { return m_Done; }

protected:
    bool m_Done = true;
};

template <class T>
class InitValueConst : public InitValue<T> {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    InitValueConst() : m_Value() {}
    explicit InitValueConst(const T& value) : m_Value(value) {}

    void GetValue(T& out) override
    {
        out = m_Value;
        this->m_Done = true;
    }
    void Reset() override {}

    const T& Get() const { return m_Value; }
    void Set(const T& value) { m_Value = value; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor() { return DescriptorOf(static_cast<InitValueConst*>(nullptr)); }
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override
    {
        serializer.Identify("Value");
        SerializeValue(serializer, m_Value);
    }

private:
    T m_Value;
};

template <class T>
class InitValueRange : public InitValue<T> {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    InitValueRange() : m_Min(), m_Max() {}
    InitValueRange(const T& min, const T& max) : m_Min(min), m_Max(max) {}

    void GetValue(T& out) override
    {
        Randomize(out, m_Min, m_Max);
        this->m_Done = true;
    }
    void Reset() override {}

    const T& GetMin() const { return m_Min; }
    const T& GetMax() const { return m_Max; }
    void Set(const T& min, const T& max)
    {
        m_Min = min;
        m_Max = max;
    }

    static oxa::ClassDescriptor& GetStaticClassDescriptor() { return DescriptorOf(static_cast<InitValueRange*>(nullptr)); }
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override
    {
        serializer.Identify("Min");
        SerializeValue(serializer, m_Min);
        serializer.Identify("Max");
        SerializeValue(serializer, m_Max);
    }

private:
    T m_Min;
    T m_Max;
};

// A list of values; the list owns its elements.
template <class T>
class InitValueSet : public InitValue<T> {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    void Add(std::unique_ptr<InitValue<T>> element) { m_Elements.push_back(std::move(element)); }
    size_t GetSize() const { return m_Elements.size(); }
    InitValue<T>* GetElement(size_t index) const { return index < m_Elements.size() ? m_Elements[index].get() : nullptr; }

protected:
    std::vector<std::unique_ptr<InitValue<T>>> m_Elements;
    std::vector<InitValue<T>*> m_Working;
};

// Draws the list's elements one after the other: in order, or at random
// without repeating one until every element has been used. A nested list
// stays in place until it is exhausted itself.
template <class T>
class InitValueSequence : public InitValueSet<T> {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    enum : uint32_t { kRandom = 0, kInOrder = 2 };

    InitValueSequence() = default;
    explicit InitValueSequence(uint32_t pickType) : m_PickType(pickType) {}

    uint32_t GetPickType() const { return m_PickType; }
    void SetPickType(uint32_t pickType) { m_PickType = pickType; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor()
    {
        return DescriptorOf(static_cast<InitValueSequence*>(nullptr));
    }
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override
    {
        SerializeElements<T>(serializer, this->m_Elements);
        this->m_Working.clear();
        this->m_Done = true;
        serializer.Identify("Type");
        serializer.Serialize(m_PickType);
    }

    void GetValue(T& out) override
    {
        if (this->m_Done)
            Reset();
        if (this->m_Working.empty()) {
            // Only a list built empty in code gets here: nothing to draw.
            this->m_Done = true;
            return;
        }
        size_t index = 0;
        if (m_PickType == kRandom && this->m_Working.size() > 1)
            index = DrawIndex(static_cast<uint32_t>(this->m_Working.size()));
        InitValue<T>* element = this->m_Working[index];
        element->GetValue(out);
        if (element->IsDone())
            this->m_Working.erase(this->m_Working.begin() + static_cast<std::ptrdiff_t>(index));
        if (this->m_Working.empty())
            this->m_Done = true;
    }

    void Reset() override
    {
        this->m_Working.clear();
        for (const auto& element : this->m_Elements) {
            this->m_Working.push_back(element.get());
            element->Reset();
        }
        this->m_Done = false;
    }

private:
    uint32_t m_PickType = kInOrder;
};

// The type records, defined with the class descriptors.
#define SND_INIT_VALUE_RECORDS(T, name)                                        \
    template <>                                                                \
    const ozm_base::Class InitValue<T>::ms_class;                              \
    template <>                                                                \
    const ozm_base::Class InitValueConst<T>::ms_class;                         \
    template <>                                                                \
    const ozm_base::Class InitValueRange<T>::ms_class;                         \
    template <>                                                                \
    const ozm_base::Class InitValueSet<T>::ms_class;                           \
    template <>                                                                \
    const ozm_base::Class InitValueSequence<T>::ms_class;
SND_STORED_VALUE_TYPES(SND_INIT_VALUE_RECORDS)
#undef SND_INIT_VALUE_RECORDS

#define SND_INIT_VALUE_INSTANCES(T, name)                                      \
    extern template class InitValueConst<T>;                                   \
    extern template class InitValueRange<T>;                                   \
    extern template class InitValueSequence<T>;
SND_STORED_VALUE_TYPES(SND_INIT_VALUE_INSTANCES)
#undef SND_INIT_VALUE_INSTANCES

} // namespace snd
