#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterList.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstdint>

namespace ozm_shaderlib {

// Hands `visit` the corresponding colour and value members of two materials.
template <class Material, class Visitor>
void VisitMaterial(orvo::MATERIAL& self, Material& other, Visitor&& visit)
{
    visit(self.m_emitted, other.m_emitted);
    visit(self.m_ambient, other.m_ambient);
    visit(self.m_diffuse, other.m_diffuse);
    visit(self.m_specular, other.m_specular);
    visit(self.m_specularExponent, other.m_specularExponent);
    visit(self.m_alpha, other.m_alpha);
}

// What every effect class of the game library shares: creation through the
// general allocator, registration with the resource factory under the
// class's identifier and display name, one parameter list per class, the
// ownership test and the compiler the effect compiles through.
//
// `Derived` provides kClassID, kVersion, a static EditionName(), its
// DefineParameters, and VisitParameters(self, other, visitor), which hands
// the visitor each pair of corresponding parameter members in declaration
// order; its constructors call FinishConstruction or FinishCopy. `Base` is
// orvo::Effect or an abstract effect of the library that several classes
// share.
template <class Derived, class Base = orvo::Effect>
class EffectFrame : public Base {
public:
    static uint32_t ClassID() { return Derived::kClassID; }
    static const char* GetEditionClassName() { return Derived::EditionName(); }
    // A new instance, or null when storage runs out (nothing is then built).
    static orvo::ResourceParameterized* Create() { return orvo::ResourceParameterized::CreateInstance<Derived>(); }
    static void Register(bool listed)
    {
        orvo::ResourceParameterizedFactory::Register(Derived::kClassID, Derived::EditionName(), &Create, listed, 0);
        orvo::ResourceParameterized::OnRegister();
    }
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(Derived::kClassID);
        ms_parameterList.ClearParameterList();
    }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return Derived::kClassID; }
    uint32_t GetVersionNumber() const override { return Derived::kVersion; }
    // Whether the parameter lies inside this object, its first byte included
    // and its end excluded.
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        const auto address = reinterpret_cast<uintptr_t>(parameter);
        const auto begin = reinterpret_cast<uintptr_t>(static_cast<const Derived*>(this));
        return address >= begin && address < begin + sizeof(Derived);
    }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override
    {
        orvo::CompilerFrontEnd* frontEnd = orvo::GetCurrentCompilerFrontEndVersion();
        this->SetCurrentCompilerFrontEnd(frontEnd);
        return frontEnd;
    }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

    static inline orvo::ParameterList ms_parameterList;

protected:
    EffectFrame() = default;
    ~EffectFrame() override = default;

    // The end of the default constructor: the members take their defaults
    // and the first instance describes them in the class list.
    void FinishConstruction()
    {
        this->DefineParameters();
        ms_parameterList.IsInitialized() = true;
    }

    // The end of the copy constructor: every member is bound to this object
    // (never to the source), has no connection and takes the source's value.
    // The class list is left as it is, also when no instance has filled it.
    void FinishCopy(const Derived& source)
    {
        BindMembers();
        CopyValues(source);
    }

    // Assignment: the members stay bound to this object with their own
    // connections and take the source's values, announced as any change.
    void AssignFrom(const Derived& source)
    {
        if (&source != static_cast<const Derived*>(this))
            CopyValues(source);
    }

private:
    void BindMembers()
    {
        bool& initialized = ms_parameterList.IsInitialized();
        const bool wasInitialized = initialized;
        initialized = true; // definitions then bind and set defaults only
        this->DefineParameters();
        initialized = wasInitialized;
    }
    void CopyValues(const Derived& source)
    {
        Derived::VisitParameters(static_cast<Derived&>(*this), source, [](auto& mine, const auto& theirs) {
            if constexpr (requires { mine.Set(theirs); })
                mine.Set(theirs);
            else
                mine.Set(theirs.Get());
        });
    }
};

} // namespace ozm_shaderlib
