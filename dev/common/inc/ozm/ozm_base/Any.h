#pragma once

#include <ozm_base/CStringUtil.h>
#include <ozm_base/TypeBase.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cstdint>
#include <utility>

namespace ozm_base {

// A copyable value of any of the game's value types, carried by the logic's
// signals and held by the framework's variables. It holds nothing, or one
// value together with the type record of that value's type; readers test the
// record against GetStaticType<T>() before they take the value.
class Any {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // What a held value offers whatever its type.
    class Content {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        virtual ~Content() = default;
        virtual const TypeBase* GetType() const = 0;
        virtual Content* Clone() const = 0;
        // The value's text form, cut to fit the buffer.
        virtual void ToString(char* buffer, uint32_t size) const = 0;
        // Reads the value from text, keeping the type.
        virtual void FromString(const char* text) = 0;
        // Same type and equal value (floats by exact equality).
        virtual bool Equals(const Content& other) const = 0;
    };

    template <class T>
    class Holder : public Content {
    public:
        explicit Holder(const T& value) : m_Value(value) {}
        const TypeBase* GetType() const override { return GetStaticType<T>(); }
        Content* Clone() const override { return new Holder(m_Value); }
        void ToString(char* buffer, uint32_t size) const override { CStringUtil::ToString(m_Value, buffer, size); }
        void FromString(const char* text) override { CStringUtil::ToType(text ? text : "", m_Value); }
        bool Equals(const Content& other) const override
        {
            return other.GetType() == GetType() && SameValue(m_Value, static_cast<const Holder&>(other).m_Value);
        }

        T m_Value;
    };

    Any() = default;
    template <class T>
    explicit Any(const T& value) : m_Content(new Holder<T>(value))
    {
    }
    // A text is held as an oxa::BasicString.
    explicit Any(const char* text) : m_Content(new Holder<oxa::BasicString>(oxa::BasicString(text ? text : ""))) {}
    Any(const Any& other) : m_Content(other.m_Content ? other.m_Content->Clone() : nullptr) {}
    Any(Any&& other) noexcept : m_Content(std::exchange(other.m_Content, nullptr)) {}
    ~Any() { delete m_Content; }

    Any& operator=(const Any& other)
    {
        if (this != &other)
            Reset(other.m_Content ? other.m_Content->Clone() : nullptr);
        return *this;
    }
    Any& operator=(Any&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.m_Content, nullptr));
        return *this;
    }
    // Replaces the content, and with it the type.
    template <class T>
    Any& operator=(const T& value)
    {
        Reset(new Holder<T>(value));
        return *this;
    }

    Any& operator=(const char* text) { return *this = oxa::BasicString(text ? text : ""); }

    bool IsEmpty() const { return m_Content == nullptr; }
    void Clear() { Reset(nullptr); }
    // The held value's type record; null when empty.
    const TypeBase* GetType() const { return m_Content ? m_Content->GetType() : nullptr; }
    // The record's name ("u32", "string", ...); empty when nothing is held.
    const char* GetTypeName() const { return m_Content ? m_Content->GetType()->GetName() : ""; }
    template <class T>
    bool IsType() const
    {
        return m_Content && m_Content->GetType()->IsTypeOf(GetStaticType<T>());
    }
    // The held value when it is a T, else null.
    template <class T>
    T* Get()
    {
        return IsType<T>() ? &static_cast<Holder<T>*>(m_Content)->m_Value : nullptr;
    }
    template <class T>
    const T* Get() const
    {
        return IsType<T>() ? &static_cast<const Holder<T>*>(m_Content)->m_Value : nullptr;
    }

    // The text form; an empty value gives an empty text.
    void ToString(char* buffer, uint32_t size) const
    {
        if (m_Content)
            m_Content->ToString(buffer, size);
        else if (size > 0)
            buffer[0] = '\0';
    }
    // Reads text into the held type; an empty value stays empty.
    void FromString(const char* text)
    {
        if (m_Content)
            m_Content->FromString(text);
    }
    // Both empty, or the same type and equal values.
    bool Equals(const Any& other) const
    {
        if (!m_Content || !other.m_Content)
            return m_Content == other.m_Content;
        return m_Content->Equals(*other.m_Content);
    }

    const Content* GetContent() const { return m_Content; }

private:
    template <class T>
    static bool SameValue(const T& a, const T& b)
    {
        return a == b;
    }
    static bool SameValue(const oxa::Vector2& a, const oxa::Vector2& b) { return a.x == b.x && a.y == b.y; }
    static bool SameValue(const oxa::Vector4& a, const oxa::Vector4& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    static bool SameValue(const oxa::Quaternion& a, const oxa::Quaternion& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    void Reset(Content* content)
    {
        Content* old = m_Content;
        m_Content = content;
        delete old;
    }

    Content* m_Content = nullptr;
};

} // namespace ozm_base
