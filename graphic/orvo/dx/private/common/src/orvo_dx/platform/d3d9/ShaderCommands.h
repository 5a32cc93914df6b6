/*
 * Declares the back end's replayable commands for shader programs and shader constants. Each
 * command comes in two halves: an orvo::Command that callers hold, and a CommandImp that it
 * creates in its constructor and that does the device work in Execute. Setters on the outer
 * command forward to that implementation through GetImp, so a new loader or value takes effect at
 * the next Execute. Constants are templates over kind and shader stage, which fixes the stored
 * type at compile time.
 */
#pragma once

#include "D3D9.h"
#include "ShaderLoader.h"

#include <orvo/Command.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector4.h>

#include <cstdint>
#include <vector>

namespace orvo {
// The fixed underlying type lets Entry hold this enum by value without its enumerators being known
// here.
enum PredefinedConstant : uint32_t;
}

namespace orvo_api {

// Selects a pass's vertex or pixel program, unless the device holds it
// already.
class CommandVertexShaderProgramImp final : public orvo::CommandImp {
public:
    explicit CommandVertexShaderProgramImp(orvo::ShaderLoader* loader) : m_loader(loader) {}
    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    void SetShader(orvo::ShaderLoader* loader) { m_loader = loader; }

private:
    // Counted reference: the loader stays alive as long as this command does, and SetShader drops
    // the old one.
    oxa::RefPtr<orvo::ShaderLoader> m_loader;
};

class CommandPixelShaderProgramImp final : public orvo::CommandImp {
public:
    explicit CommandPixelShaderProgramImp(orvo::ShaderLoader* loader) : m_loader(loader) {}
    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    void SetShader(orvo::ShaderLoader* loader) { m_loader = loader; }

private:
    oxa::RefPtr<orvo::ShaderLoader> m_loader;
};

// Shared outer command for both program types. The cast in SetShader holds because the constructor
// is what creates the Imp.
template <class Imp>
class ShaderProgramCommand final : public orvo::Command {
public:
    explicit ShaderProgramCommand(orvo::ShaderLoader* loader) : Command(new Imp(loader)) {}
    void SetShader(orvo::ShaderLoader* loader) { static_cast<Imp*>(GetImp())->SetShader(loader); }
};

using CommandVertexShaderProgram = ShaderProgramCommand<CommandVertexShaderProgramImp>;
using CommandPixelShaderProgram = ShaderProgramCommand<CommandPixelShaderProgramImp>;

// The kinds of value a shader constant holds.
enum class ConstantKind : uint8_t { Float, Integer, Boolean, Float4, Matrix, Color, Packed, PackedPtr };

// Left undefined on purpose: a kind without a specialisation below fails to compile.
template <ConstantKind Kind>
struct ConstantValue;
template <>
struct ConstantValue<ConstantKind::Float> {
    using Type = float;
};
template <>
struct ConstantValue<ConstantKind::Integer> {
    using Type = int32_t;
};
template <>
struct ConstantValue<ConstantKind::Boolean> {
    using Type = bool;
};
template <>
struct ConstantValue<ConstantKind::Float4> {
    using Type = oxa::Vector4;
};
template <>
struct ConstantValue<ConstantKind::Matrix> {
    using Type = oxa::Matrix44;
};
template <>
struct ConstantValue<ConstantKind::Color> {
    using Type = oxa::Color;
};
template <>
struct ConstantValue<ConstantKind::Packed> {
    using Type = oxa::ColorPacked;
};
// Here the stored value is the pointer itself, so cloning the command copies the pointer and not
// the colour behind it.
template <>
struct ConstantValue<ConstantKind::PackedPtr> {
    using Type = oxa::ColorPacked*;
};

// One shader constant of one kind for the vertex or the pixel program: its
// value and its first register, uploaded at every replay.
template <ConstantKind Kind, bool Vertex>
class CommandShaderConstantImp final : public orvo::CommandImp {
public:
    using Value = typename ConstantValue<Kind>::Type;

    explicit CommandShaderConstantImp(uint32_t reg);
    void Execute(Device* device) override;
    // The copy takes the current value and register with it; later SetValue calls on either object
    // do not reach the other.
    orvo::CommandImp* Clone(orvo::EnumCloneType) const override { return new CommandShaderConstantImp(*this); }

    // What a parameter binding connects to.
    void SetValue(const Value& value) { m_value = value; }
    const Value& GetValue() const { return m_value; }
    uint32_t GetRegister() const { return m_register; }

private:
    Value m_value;
    uint32_t m_register;
};

// The command of a constant; the compiler picks the shader.
template <ConstantKind Kind, bool Vertex>
class CommandShaderConstant final : public orvo::Command {
public:
    using Imp = CommandShaderConstantImp<Kind, Vertex>;
    explicit CommandShaderConstant(uint32_t reg) : Command(new Imp(reg)) {}
    Imp* GetConstant() const { return static_cast<Imp*>(GetImp()); }
    // Dereferences its argument at once, so the pointer must not be null and need not outlive the
    // call.
    void SetValue(const typename Imp::Value* value) { GetConstant()->SetValue(*value); }
};

// Values the back end computes from the device's transforms at replay.
class CommandPredefinedConstantsImp final : public orvo::CommandImp {
public:
    // One computed value: which one, the register it goes to, and whether the vertex or the pixel
    // program receives it.
    struct Entry {
        orvo::PredefinedConstant constant;
        uint32_t reg;
        bool vertex;
    };

    explicit CommandPredefinedConstantsImp(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    // Fixed at construction: there is no setter, only read access through GetEntries.
    std::vector<Entry> m_entries;
};

class CommandPredefinedConstants final : public orvo::Command {
public:
    explicit CommandPredefinedConstants(std::vector<CommandPredefinedConstantsImp::Entry> entries)
        : Command(new CommandPredefinedConstantsImp(std::move(entries)))
    {
    }
};

} // namespace orvo_api
