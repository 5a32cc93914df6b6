/*
 * Provides the resource class, signal recorder and fixture that the parameter tests share. A Set
 * runs through the parameter's signal into Recorder::OnChange and, for a critical parameter with
 * an owner, on into TestResource::OnParameterModified; both append to CallLog. The parameter list
 * is static, so all instances of TestResource share it, while values and owner binding belong to
 * each instance. The fixture clears that list and chooses the information switch before a test
 * makes its first resource, because the definitions run in the constructor.
 */
#pragma once

// A parameterized resource class that follows the class pattern with one
// member of each parameter kind, and a recorder whose slots log what the
// change signals announce.

#include "TestParameterized.h"

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterValue.h>
#include <orvo/ResourceParameterized.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/RefPtr.h>
#include <base/Signal.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace orvo_test {

// Shared by the recorder slots and the owners: one log of who was called in
// which order.
inline std::vector<std::string>& CallLog()
{
    // Since the function is inline, every translation unit that includes it gets this same vector,
    // built on the first call.
    static std::vector<std::string> log;
    return log;
}

// The protected destructor rules out local instances and outside deletes, so tests hold the
// resource through a RefPtr.
class TestResource : public TestParameterized<TestResource, orvo::ResourceParameterized> {
public:
    static constexpr uint32_t kClassID = 0x7E570001u;
    // The single ids run from 1 to 10 (ID_S32_3 is 2, ID_COLOR_PTR is 10). The material's
    // parameters are defined from 0x100, clear of them.
    enum : uint32_t {
        ID_S32 = 1,
        ID_S32_3,
        ID_F32,
        ID_F32_3,
        ID_MATRIX,
        ID_COLOR_U32,
        ID_COLOR_F32,
        ID_CULL,
        ID_FLAG,
        ID_COLOR_PTR,
        ID_MATERIAL_BASE = 0x100
    };

    static void Register(bool listed)
    {
        orvo::ResourceParameterizedFactory::Register(kClassID, "TestResource", &Create, listed, 0);
        OnRegister();
    }
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(kClassID);
        // Empties the list along with the registration, so no entries of the class stay behind.
        ms_parameterList.ClearParameterList();
    }
    static void OnRegister() { ++ms_registerCount; }

    // The virtual call runs this class's DefineParameters even when a derived object is being
    // built. It runs for each instance, not just the first, because the definitions also bind the
    // members to this owner and store their defaults.
    TestResource()
    {
        DefineParameters();
        // IsInitialized returns a reference to the flag. It is set only after all members have
        // been defined.
        ms_parameterList.IsInitialized() = true;
    }

    const char* GetClassName() const override { return "orvo_test::TestResource"; }
    void OnParameterModified() override
    {
        // Counts on the instance but logs globally, so the log does not tell two owners apart.
        ++m_modifiedCount;
        CallLog().push_back("owner");
    }

    using ResourceParameterized::CloneParameters;

    orvo::S32 m_s32;
    orvo::S32_3 m_s32_3;
    orvo::F32 m_f32;
    orvo::F32_3 m_f32_3;
    orvo::F32_4x4 m_matrix;
    orvo::COLOR_U32 m_colorU32;
    orvo::COLOR_F32_4 m_colorF32;
    orvo::CULLMODE m_cull;
    orvo::BOOL m_flag;
    orvo::COLOR_U32_PTR m_colorPtr;
    orvo::MATERIAL m_material;

    int m_modifiedCount = 0;
    int m_createdCount = 0;

    static inline int ms_registerCount = 0;

protected:
    ~TestResource() override = default;

    // The values given here are the ones the tests expect back, for example s32 with default 7 and
    // limits -100 to 100. Changing one means changing those checks too.
    void DefineParameters() override
    {
        // Static, so the pointers passed below stay valid after this call returns.
        static const int32_t s32Default[3] = {1, 2, 3};
        static const int32_t s32Minimum[3] = {-10, -20, -30};
        static const int32_t s32Maximum[3] = {10, 20, 30};
        m_s32.DefineParameter(this, "s32", ID_S32, orvo::Parameter::PERSISTENCE_PERSISTENT, orvo::Parameter::GUITYPE_DEFAULT,
                              7, -100, 100);
        // The section encloses s32_3, f32 and f32_3; the other members are defined outside it.
        ms_parameterList.BeginSection("vectors");
        m_s32_3.DefineParameter(this, "s32_3", ID_S32_3, orvo::Parameter::PERSISTENCE_TRANSIENT,
                                orvo::Parameter::GUITYPE_DEFAULT, s32Default, s32Minimum, s32Maximum);
        m_f32.DefineParameter(this, "f32", ID_F32, orvo::Parameter::PERSISTENCE_PERSISTENT, orvo::Parameter::GUITYPE_DEFAULT,
                              0.5f, 0.0f, 1.0f);
        m_f32_3.DefineParameter(this, "f32_3", ID_F32_3, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                orvo::Parameter::GUITYPE_DEFAULT, oxa::Vector3(1, 2, 3), oxa::Vector3(0, 0, 0),
                                oxa::Vector3(9, 9, 9));
        ms_parameterList.EndSection();
        m_matrix.DefineParameter(this, "matrix", ID_MATRIX, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                 orvo::Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
        m_colorU32.DefineParameter(this, "colorU32", ID_COLOR_U32, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                   oxa::ColorPacked(0x11223344u), oxa::ColorPacked(0u), oxa::ColorPacked(0xFFFFFFFFu));
        m_colorF32.DefineParameter(this, "colorF32", ID_COLOR_F32, orvo::Parameter::PERSISTENCE_PERSISTENT,
                                   oxa::Color(0.25f, 0.5f, 0.75f, 1.0f), oxa::Color(0, 0, 0, 0), oxa::Color(1, 1, 1, 1));
        m_cull.DefineParameter(this, "cull", ID_CULL, orvo::Parameter::PERSISTENCE_PERSISTENT, orvo::CULLMODE_CW);
        m_flag.DefineParameter(this, "flag", ID_FLAG, orvo::Parameter::PERSISTENCE_PERSISTENT, true);
        // Takes no default value; the definition leaves the pointer null.
        m_colorPtr.DefineParameter(this, "colorPtr", ID_COLOR_PTR, orvo::Parameter::PERSISTENCE_PERSISTENT);
        m_material.DefineParameters(this, ID_MATERIAL_BASE, orvo::Parameter::PERSISTENCE_PERSISTENT);
    }

    void OnCreate() override { ++m_createdCount; }
};

// Records every announcement of the signals its slots are connected to.
template <class Argument>
class Recorder {
public:
    using Descriptor = oxa::DescArg1<void, Argument>;
    using Slot = typename Descriptor::template FunctionMember<Recorder>;

    explicit Recorder(const char* name = "slot") : m_name(name), m_slot(this, &Recorder::OnChange) {}

    template <class Signal>
    void Connect(Signal& signal)
    {
        signal.Connect(m_slot);
    }

    void OnChange(Argument value)
    {
        ++m_count;
        // For pointer arguments only the pointer is kept, so what it points at may be read only
        // while the announcing side keeps it alive.
        m_last = value;
        CallLog().push_back(m_name);
        // Comes last, after the call has been counted and logged, and happens while the signal is
        // still announcing.
        if (m_disconnectOnCall)
            m_slot.Disconnect();
    }

    const char* m_name;
    Slot m_slot;
    int m_count = 0;
    // Stripping the reference and const gives something storable: const int32_t& becomes int32_t,
    // while const int32_t* stays a pointer.
    std::remove_cvref_t<Argument> m_last{};
    bool m_disconnectOnCall = false;
};

// Every test starts from empty class lists and the information switch it
// asks for, and leaves them empty and the switch off.
class ParameterFixture : public ::testing::Test {
protected:
    // A test that needs limits and defaults on record calls this again with true, before its first
    // Make, since the records come from the definitions.
    void StartWithInfo(bool keep)
    {
        TestResource::ms_parameterList.ClearParameterList();
        orvo::ParameterList::KeepInfo(keep);
        CallLog().clear();
    }
    void SetUp() override { StartWithInfo(false); }
    void TearDown() override
    {
        TestResource::ms_parameterList.ClearParameterList();
        orvo::ParameterList::KeepInfo(false);
    }

    // A new instance, held by the returned pointer's reference.
    static oxa::RefPtr<TestResource> Make()
    {
        return oxa::RefPtr<TestResource>(static_cast<TestResource*>(TestResource::Create()));
    }
};

} // namespace orvo_test
