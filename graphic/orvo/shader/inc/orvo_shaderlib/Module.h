#pragma once

#include <orvo/ParameterList.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstdint>
#include <span>

// The built-in effect library: ready-made fixed-function effects, known to
// the rendering core's factory by class id, and the shader descriptions they
// are built from.
namespace orvo_shader {

// Counted: the first Init registers every effect class of the library with
// the factory (under its class id and edition name, not listed for editing
// tools), later ones only count. The rendering core must be started.
void Init();
// The last Shutdown unregisters the classes and empties their parameter
// lists, so that the first instance after a new Init describes its
// parameters again; earlier ones only count down. Instances that still
// exist are not touched. A Shutdown without a matching Init changes nothing
// and is reported as a usage error.
void Shutdown();
int32_t GetInitCount();

// One class as Init registers it.
struct EffectRegistration {
    uint32_t m_classID;
    const char* m_name;
    orvo::ResourceParameterizedFactory::CreateFunction m_create;
    orvo::ParameterList* m_parameterList;
};

// Every class of the library, in registration order.
std::span<const EffectRegistration> GetEffectRegistrations();

} // namespace orvo_shader
