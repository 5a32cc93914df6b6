#pragma once

#include <orvo/Parameter.h>
#include <orvo/ParameterList.h>

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

namespace orvo {

class Texture;
class CubeTexture;

// A parameter that holds a counted reference to a texture. The slots receive
// the texture pointer; an empty reference is never announced (nor reported
// to a critical owner). The two-dimensional form falls back on the default
// texture, which the default resources provide while they exist, and clones
// the texture it holds when its owner is cloned; the cube form has no
// default and leaves a clone's reference alone.
//
// The behaviour lives in this template so that this header needs only the
// texture classes' names: a translation unit that constructs, changes or
// destroys a TEXREF or a TEXCUBEREF includes the texture's own header.
template <class TextureType, Parameter::EnumType Code>
class TextureReferenceParameter : public Parameter {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr bool kHasDefault = Code == PARAMETERTYPE_TEXREF;

public:
    using SignalType = oxa::Signal<oxa::DescArg1<void, TextureType*>, 1>;

    EnumType GetParameterType() const override { return Code; }
    ~TextureReferenceParameter() override
    {
        m_value.Reset();
        m_signal.DisconnectAll();
    }

    // A held two-dimensional texture is cloned with `kind` and the target
    // set to the copy (the default texture when the copy is null). Without a
    // held texture, and for cube textures, the target is left as it is.
    void CloneValue(Parameter* target, EnumCloneType kind) override
    {
        if constexpr (kHasDefault) {
            if (!m_value)
                return;
            auto* copy = static_cast<TextureType*>(m_value->Clone(kind));
            static_cast<TextureReferenceParameter*>(target)->Set(copy);
        } else {
            (void)target;
            (void)kind;
        }
    }

    // Binds the parameter to its owner and describes it once per class. The
    // held texture is not touched and nothing is announced.
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence)
    {
        if (ParameterList* list = BindToOwner(owner))
            AddToList(list, name, id, persistence, GUITYPE_TEXTURE, nullptr);
    }

    // Holds `texture` (null: the default texture, or nothing for a cube
    // texture), then announces what is held, also when nothing changed.
    void Set(TextureType* texture)
    {
        if constexpr (kHasDefault) {
            if (!texture)
                texture = ms_defaultTexture;
        }
        m_value = texture;
        PostSet();
    }
    // Takes over the other parameter's texture, empty included.
    void Set(const TextureReferenceParameter& other)
    {
        m_value = other.m_value.Get();
        PostSet();
    }

    // No reference is added.
    TextureType* Get() { return m_value.Get(); }
    const TextureType* Get() const { return m_value.Get(); }
    void GetData(TextureType*& texture) const { texture = m_value.Get(); }

    // The default texture that empty two-dimensional references fall back
    // on. The default resources set it when they build their set and clear
    // it when they destroy it; it is borrowed, each parameter counts its own
    // reference.
    static void SetDefaultTexture(TextureType* texture) { ms_defaultTexture = texture; }
    static TextureType* GetDefaultTexture() { return ms_defaultTexture; }

    SignalType m_signal;

    TextureReferenceParameter()
    {
        if constexpr (kHasDefault)
            m_value = ms_defaultTexture;
        PostSet();
    }
    explicit TextureReferenceParameter(TextureType* texture) { Set(texture); }
    // A fresh parameter (no owner, not critical, no slots) holding the
    // source's texture.
    TextureReferenceParameter(const TextureReferenceParameter& other) : Parameter(), m_value(other.m_value)
    {
        PostSet();
    }
    // Takes the owner, the critical flag and the texture; silent, and each
    // side keeps its own slots.
    TextureReferenceParameter& operator=(const TextureReferenceParameter& other)
    {
        Parameter::operator=(other);
        m_value = other.m_value.Get();
        return *this;
    }

protected:
    // The texture's contents changed: the slots hear `texture` again; the
    // held reference and the owner are left alone.
    void OnUpdateTexture(TextureType* texture) { m_signal.Emit(texture); }

private:
    void PostSet()
    {
        if (!m_value)
            return;
        m_signal.Emit(m_value.Get());
        Parameter::PostSet();
    }

    static inline TextureType* ms_defaultTexture = nullptr;

    oxa::RefPtr<TextureType> m_value;
};

// A reference to a two-dimensional texture.
class TEXREF : public TextureReferenceParameter<Texture, Parameter::PARAMETERTYPE_TEXREF> {
public:
    // Inherited and defaulted so that nothing is compiled before use.
    using TextureReferenceParameter::TextureReferenceParameter;
    TEXREF() = default;
    TEXREF(const TEXREF&) = default;
    TEXREF& operator=(const TEXREF&) = default;

private:
    friend class Texture; // announces refills through OnUpdateTexture
};

// A reference to a cube texture.
class TEXCUBEREF : public TextureReferenceParameter<CubeTexture, Parameter::PARAMETERTYPE_TEXCUBEREF> {
public:
    using TextureReferenceParameter::TextureReferenceParameter;
    TEXCUBEREF() = default;
    TEXCUBEREF(const TEXCUBEREF&) = default;
    TEXCUBEREF& operator=(const TEXCUBEREF&) = default;

private:
    friend class CubeTexture;
};

} // namespace orvo
