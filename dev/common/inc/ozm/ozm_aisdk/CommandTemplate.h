#pragma once

#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ai {

namespace detail {

// The numeric conversions of argument texts, read the way the formatted
// input functions read them (the text bounded by its length; leading white
// space skipped, trailing characters ignored, an empty text leaving 0); each
// raises the command language's error naming the type when no field could
// be read.
uint32_t ArgumentToU32(const oxa::BasicString& text);
uint16_t ArgumentToU16(const oxa::BasicString& text);
uint8_t ArgumentToU8(const oxa::BasicString& text);
int32_t ArgumentToS32(const oxa::BasicString& text);
int16_t ArgumentToS16(const oxa::BasicString& text);
int8_t ArgumentToS8(const oxa::BasicString& text);
float ArgumentToF32(const oxa::BasicString& text);
double ArgumentToF64(const oxa::BasicString& text);
// Exactly "true" or "false".
bool ArgumentToBool(const oxa::BasicString& text);

void ResultFromU32(uint32_t value, oxa::BasicString& result);
void ResultFromF32(float value, oxa::BasicString& result);

} // namespace detail

// How a parameter or result of type T is stored in a compiled command,
// converted from an argument text and, for results, written as text.
template <class T>
struct ArgDescriptor;

// A function that gives no value.
template <>
struct ArgDescriptor<void> {};

// A resource handle: the text names the resource, which is looked up only
// when the function uses the handle.
template <>
struct ArgDescriptor<ResPtr> {
    using Stored = ResPtr;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = text.c_str(); }
};

template <>
struct ArgDescriptor<const char*> {
    using Stored = oxa::BasicString;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = text; }
    static void ToString(const char* value, oxa::BasicString& result) { result = value != nullptr ? value : ""; }
};

template <>
struct ArgDescriptor<bool> {
    using Stored = bool;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToBool(text); }
    static void ToString(bool value, oxa::BasicString& result) { result = value ? "true" : "false"; }
};

template <>
struct ArgDescriptor<uint32_t> {
    using Stored = uint32_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToU32(text); }
    static void ToString(uint32_t value, oxa::BasicString& result) { detail::ResultFromU32(value, result); }
};

template <>
struct ArgDescriptor<uint16_t> {
    using Stored = uint16_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToU16(text); }
};

template <>
struct ArgDescriptor<uint8_t> {
    using Stored = uint8_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToU8(text); }
    static void ToString(uint8_t value, oxa::BasicString& result) { detail::ResultFromU32(value, result); }
};

template <>
struct ArgDescriptor<int32_t> {
    using Stored = int32_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToS32(text); }
};

template <>
struct ArgDescriptor<int16_t> {
    using Stored = int16_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToS16(text); }
};

template <>
struct ArgDescriptor<int8_t> {
    using Stored = int8_t;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToS8(text); }
};

template <>
struct ArgDescriptor<float> {
    using Stored = float;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToF32(text); }
    static void ToString(float value, oxa::BasicString& result) { detail::ResultFromF32(value, result); }
};

template <>
struct ArgDescriptor<double> {
    using Stored = double;
    static void FromString(const oxa::BasicString& text, Stored& out) { out = detail::ArgumentToF64(text); }
};

namespace detail {

// What a stored value is handed to the function as, for one run: a handle is
// copied for the run, a text is a temporary copy's text, the rest by value.
template <class Descriptor>
struct RunArgument {
    using Stored = typename Descriptor::Stored;
    explicit RunArgument(const Stored& stored) : value(stored) {}
    Stored& Get() { return value; }
    Stored value;
};

template <>
struct RunArgument<ArgDescriptor<const char*>> {
    explicit RunArgument(const oxa::BasicString& stored) : text(stored) {}
    const char* Get() const { return text.c_str(); }
    oxa::BasicString text;
};

} // namespace detail

// A command over a function pointer `Function` whose result and parameters
// are described by `Result` and `Parameters`: the argument texts are
// converted once, at compilation, and the function is called with them at
// every run.
template <class Function, class Result, class... Parameters>
struct CommandOf : public Command {
    static_assert(sizeof...(Parameters) < kMaxArguments, "a command takes at most 7 arguments");

    struct CompiledCommandN : public CompiledCommand {
        void Execute(oxa::BasicString& result) override
        {
            std::apply(
                [&](const typename Parameters::Stored&... stored) {
                    Call(result, detail::RunArgument<Parameters>(stored)...);
                },
                m_Arguments);
        }

        template <class... Run>
        void Call(oxa::BasicString& result, Run&&... run) const
        {
            if constexpr (std::is_same_v<Result, ArgDescriptor<void>>) {
                m_Function(run.Get()...);
            } else {
                auto value = m_Function(run.Get()...);
                if (&result != &CompiledCommand::NO_RETURN)
                    Result::ToString(value, result);
            }
        }

        std::tuple<typename Parameters::Stored...> m_Arguments;
        Function m_Function = nullptr;
    };

    CommandOf(const char* name, Function function)
        : Command(name, static_cast<uint32_t>(sizeof...(Parameters))), m_Function(function)
    {
    }

    CompiledCommand* Compile(const oxa::BasicString* arguments) const override
    {
        auto* const compiled = new CompiledCommandN;
        try {
            Convert(arguments, compiled->m_Arguments, std::index_sequence_for<Parameters...>());
        } catch (...) {
            delete compiled;
            throw;
        }
        compiled->m_Function = m_Function;
        return compiled;
    }

    Function m_Function;

private:
    // In parameter order: the first text that fails stops the conversion.
    template <std::size_t... Index>
    static void Convert(const oxa::BasicString* arguments, std::tuple<typename Parameters::Stored...>& stored,
                        std::index_sequence<Index...>)
    {
        (Parameters::FromString(arguments[Index], std::get<Index>(stored)), ...);
    }
};

// The commands of 0 to 7 parameters, by the function's type, the result's
// descriptor and each parameter's.
template <class F, class R>
using Command0 = CommandOf<F, R>;
template <class F, class R, class A1>
using Command1 = CommandOf<F, R, A1>;
template <class F, class R, class A1, class A2>
using Command2 = CommandOf<F, R, A1, A2>;
template <class F, class R, class A1, class A2, class A3>
using Command3 = CommandOf<F, R, A1, A2, A3>;
template <class F, class R, class A1, class A2, class A3, class A4>
using Command4 = CommandOf<F, R, A1, A2, A3, A4>;
template <class F, class R, class A1, class A2, class A3, class A4, class A5>
using Command5 = CommandOf<F, R, A1, A2, A3, A4, A5>;
template <class F, class R, class A1, class A2, class A3, class A4, class A5, class A6>
using Command6 = CommandOf<F, R, A1, A2, A3, A4, A5, A6>;
template <class F, class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using Command7 = CommandOf<F, R, A1, A2, A3, A4, A5, A6, A7>;

namespace detail {

// The descriptor of a parameter type as a function declares it.
template <class T>
struct DescriptorFor {
    using Type = ArgDescriptor<std::remove_cv_t<T>>;
};
template <>
struct DescriptorFor<ResPtr&> {
    using Type = ArgDescriptor<ResPtr>;
};
template <>
struct DescriptorFor<const ResPtr&> {
    using Type = ArgDescriptor<ResPtr>;
};

} // namespace detail

// The command `name` over `function`, its descriptors taken from the
// function's type; for CommandManager::AddCommand, which takes ownership.
template <class R, class... P>
Command* MakeCommand(const char* name, R (*function)(P...))
{
    return new CommandOf<R (*)(P...), typename detail::DescriptorFor<R>::Type,
                         typename detail::DescriptorFor<P>::Type...>(name, function);
}

} // namespace ai
