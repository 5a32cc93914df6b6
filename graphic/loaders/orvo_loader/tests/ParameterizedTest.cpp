/*
 * Checks how resources with a parameter list are stored and matched again with their class. A
 * record holds a class identifier, a class version and a parameter count, then a type, an
 * identifier and usually a value per parameter. On reading, the class identifier picks the class
 * from the factory, so the tests register small classes, write an instance, and sometimes put
 * another class under the same identifier before reading. Each test class keeps one static
 * parameter list for its instances; registrations and lists outlive a test, so TearDown clears
 * them.
 */
#include "InlineBytes.h"
#include "LoaderFixture.h"

#include <orvo_loader/ParameterizedHelper.h>

#include <orvo/DefaultResources.h>
#include <orvo/Device.h>
#include <orvo/InterleavedPrimitive.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/Texture.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

using orvo::Parameter;
constexpr auto kKeep = Parameter::PERSISTENCE_PERSISTENT;
constexpr auto kGui = Parameter::GUITYPE_DEFAULT;

// What the test classes share: the factory's class pattern, stored under the
// class name `Name`.
template <class Derived, uint32_t ClassID, uint32_t Version>
class Sample : public orvo::ResourceParameterized {
public:
    // The factory calls this to make an instance when a record with this class identifier is read.
    static orvo::ResourceParameterized* Create() { return CreateInstance<Derived>(); }
    static void Register() { orvo::ResourceParameterizedFactory::Register(ClassID, "sample", &Create, false, 2); }
    // May be called whether or not the class is registered, as TearDown does for four classes. It
    // works by identifier: where several classes share one, this removes whichever of them holds
    // it. The parameter list cleared is that of this class alone, so instances of it should no
    // longer be written afterwards.
    static void Unregister()
    {
        if (orvo::ResourceParameterizedFactory::IsRegistered(ClassID))
            orvo::ResourceParameterizedFactory::Unregister(ClassID);
        ms_parameterList.ClearParameterList();
    }
    // Names the descriptor that writes and reads the record. It says nothing about the concrete
    // class, which is found through the class identifier.
    const char* GetClassName() const override { return "orvo::Light"; }
    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return ClassID; }
    uint32_t GetVersionNumber() const override { return Version; }
    // A parameter belongs to the instance when its address lies within the object. The cast to
    // Derived matters, since the parameters are members of the derived class and lie beyond the
    // end of this base.
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, static_cast<const Derived*>(this) + 1);
    }

    // Derived is a template argument, so each test class gets a list of its own, shared by its
    // instances.
    static inline orvo::ParameterList ms_parameterList;

protected:
    // Called last in the constructors, once DefineParameters has filled the list.
    void Finish() { ms_parameterList.IsInitialized() = true; }
};

// One parameter of every type.
class AllTypes : public Sample<AllTypes, 0x7E57A001u, 3> {
public:
    // The derived constructor has to make these calls. While the base is being built the
    // parameters do not exist yet, and a virtual call would not reach this class.
    AllTypes()
    {
        DefineParameters();
        Finish();
    }
    // The identifiers run from 1 to 17 in the order of definition, which is also the order of the
    // records. The cube texture comes last, and the test of hand-written bytes relies on that.
    void DefineParameters() override
    {
        m_s32.DefineParameter(this, "s32", 1, kKeep, kGui, 0, -10, 10);
        m_s32_2.DefineParameter(this, "s32_2", 2, kKeep, kGui, nullptr, nullptr, nullptr);
        m_s32_3.DefineParameter(this, "s32_3", 3, kKeep, kGui, nullptr, nullptr, nullptr);
        m_s32_4.DefineParameter(this, "s32_4", 4, kKeep, kGui, nullptr, nullptr, nullptr);
        m_f32.DefineParameter(this, "f32", 5, kKeep, kGui, 0.0f, -1.0f, 1.0f);
        m_f32_2.DefineParameter(this, "f32_2", 6, kKeep, kGui, {}, {}, {});
        m_f32_3.DefineParameter(this, "f32_3", 7, kKeep, kGui, {}, {}, {});
        m_f32_4.DefineParameter(this, "f32_4", 8, kKeep, kGui, {}, {}, {});
        m_f32_2x2.DefineParameter(this, "f32_2x2", 9, kKeep, kGui, oxa::Matrix22(1, 0, 0, 1));
        m_f32_3x3.DefineParameter(this, "f32_3x3", 10, kKeep, kGui, oxa::Matrix33(1, 0, 0, 0, 1, 0, 0, 0, 1));
        m_f32_4x4.DefineParameter(this, "f32_4x4", 11, kKeep, kGui, oxa::Matrix44::Identity);
        m_colorF32.DefineParameter(this, "colorF32", 12, kKeep, oxa::Color(1, 1, 1, 1), oxa::Color(0, 0, 0, 0),
                                   oxa::Color(1, 1, 1, 1));
        m_colorU32.DefineParameter(this, "colorU32", 13, kKeep, oxa::ColorPacked(0xFFFFFFFFu),
                                   oxa::ColorPacked(0u), oxa::ColorPacked(0xFFFFFFFFu));
        m_texture.DefineParameter(this, "texture", 14, kKeep);
        // The default differs from the value the tests set, so a parameter that was not read would
        // be noticed.
        m_cull.DefineParameter(this, "cull", 15, kKeep, orvo::CULLMODE_NONE);
        m_flag.DefineParameter(this, "flag", 16, kKeep, false);
        m_cube.DefineParameter(this, "cube", 17, kKeep);
    }

    orvo::S32 m_s32;
    orvo::S32_2 m_s32_2;
    orvo::S32_3 m_s32_3;
    orvo::S32_4 m_s32_4;
    orvo::F32 m_f32;
    orvo::F32_2 m_f32_2;
    orvo::F32_3 m_f32_3;
    orvo::F32_4 m_f32_4;
    orvo::F32_2x2 m_f32_2x2;
    orvo::F32_3x3 m_f32_3x3;
    orvo::F32_4x4 m_f32_4x4;
    orvo::COLOR_F32_4 m_colorF32;
    orvo::COLOR_U32 m_colorU32;
    orvo::TEXREF m_texture;
    orvo::CULLMODE m_cull;
    orvo::BOOL m_flag;
    orvo::TEXCUBEREF m_cube;
};

// A class before and after it gained a parameter (and changed one's type).
constexpr uint32_t kEvolvingID = 0x7E57A002u;

// The old form of the class, which the tests write. Its positive defaults differ in sign from
// those of the two classes that later read the record.
class Before : public Sample<Before, kEvolvingID, 1> {
public:
    Before()
    {
        DefineParameters();
        Finish();
    }
    void DefineParameters() override
    {
        m_a.DefineParameter(this, "a", 100, kKeep, kGui, 1.0f, -10.0f, 10.0f);
        m_b.DefineParameter(this, "b", 200, kKeep, kGui, 2, -10, 10);
        m_c.DefineParameter(this, "c", 300, kKeep, kGui, 3.0f, -10.0f, 10.0f);
    }
    orvo::F32 m_a;
    orvo::S32 m_b;
    orvo::F32 m_c;
};

// Takes over the identifier of Before with a higher version, so the two cannot be registered
// together. The parameters keep their identifiers but stand in reverse order behind a new one,
// which makes matching by position give wrong results.
class After : public Sample<After, kEvolvingID, 2> {
public:
    After()
    {
        DefineParameters();
        Finish();
    }
    void DefineParameters() override
    {
        // Identifier 400 does not occur in a record of Before, so the value after reading can only
        // be this default.
        m_new.DefineParameter(this, "new", 400, kKeep, kGui, 42.0f, -100.0f, 100.0f);
        m_c.DefineParameter(this, "c", 300, kKeep, kGui, -3.0f, -10.0f, 10.0f);
        m_b.DefineParameter(this, "b", 200, kKeep, kGui, -2.0f, -10.0f, 10.0f); // was an S32
        m_a.DefineParameter(this, "a", 100, kKeep, kGui, -1.0f, -10.0f, 10.0f);
    }
    orvo::F32 m_new;
    orvo::F32 m_c;
    orvo::F32 m_b;
    orvo::F32 m_a;
};

// The same version and count as Before, its parameters in another order.
class Reordered : public Sample<Reordered, kEvolvingID, 1> {
public:
    Reordered()
    {
        DefineParameters();
        Finish();
    }
    void DefineParameters() override
    {
        // The order here is 100, 300, 200 against 100, 200, 300 in Before. The types still agree
        // by identifier, so what gets lost is lost through position.
        m_a.DefineParameter(this, "a", 100, kKeep, kGui, -1.0f, -10.0f, 10.0f);
        m_c.DefineParameter(this, "c", 300, kKeep, kGui, -3.0f, -10.0f, 10.0f);
        m_b.DefineParameter(this, "b", 200, kKeep, kGui, -2, -10, 10);
    }
    orvo::F32 m_a;
    orvo::F32 m_c;
    orvo::S32 m_b;
};

// Starts from 0, so a GetData that writes nothing still gives a defined result.
float Value(const orvo::F32& parameter)
{
    float value = 0;
    parameter.GetData(value);
    return value;
}

class ParameterizedTest : public LoaderFixture {
protected:
    // The classes leave the factory first, then the device is released, and the base comes last
    // because it shuts the rendering core down. The device must not outlive that core.
    void TearDown() override
    {
        AllTypes::Unregister();
        Before::Unregister();
        After::Unregister();
        Reordered::Unregister();
        m_device.Reset();
        LoaderFixture::TearDown();
    }

    template <class T>
    static oxa::RefPtr<T> Make()
    {
        // Clears what an earlier class left under this identifier, including a different class
        // that shares it, so that the registration below finds the place free. The list is then
        // filled anew when the instance is constructed.
        T::Unregister();
        T::Register();
        return oxa::RefPtr<T>(static_cast<T*>(T::Create()));
    }

    oxa::RefPtr<orvo::Device> m_device;
};

TEST_F(ParameterizedTest, EveryTypeSurvivesBothByteOrders)
{
    // No device exists in this test, so the texture parameter stays without a texture.
    oxa::RefPtr<AllTypes> sample = Make<AllTypes>();
    sample->SetInstanceName("all");
    sample->m_s32.Set(-7);
    sample->m_s32_2.Set(1, 2);
    sample->m_s32_3.Set(3, 4, 5);
    sample->m_s32_4.Set(6, 7, 8, 9);
    sample->m_f32.Set(0.25f);
    sample->m_f32_2.Set(1.5f, 2.5f);
    sample->m_f32_3.Set(3.5f, 4.5f, 5.5f);
    sample->m_f32_4.Set(6.5f, 7.5f, 8.5f, 9.5f);
    sample->m_f32_2x2.Set(1, 2, 3, 4);
    sample->m_f32_3x3.Set(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Sixteen different values from 0 to 7.5 expose a transposed or shifted matrix. Halves are
    // exact in binary, so they can be compared for equality.
    oxa::Matrix44 matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = static_cast<float>(i) * 0.5f;
    sample->m_f32_4x4.Set(matrix);
    sample->m_colorF32.Set(0.1f, 0.2f, 0.3f, 0.4f);
    sample->m_colorU32.Set(0x10203040u);
    sample->m_cull.Set(static_cast<uint32_t>(orvo::CULLMODE_CCW));
    sample->m_flag.Set(true);

    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::ResourceParameterized> read = RoundTrip<orvo::ResourceParameterized>(*sample, 12, swapped);
        auto* copy = dynamic_cast<AllTypes*>(read.Get());
        ASSERT_TRUE(copy);
        // A new object is needed: a reference resolved to the source itself would pass the checks
        // below without reading a value.
        ASSERT_NE(copy, sample.Get());
        EXPECT_EQ(Text(copy->GetInstanceName()), "all");
        EXPECT_EQ(copy->m_s32.Get(), -7);
        EXPECT_EQ(Value(copy->m_f32), 0.25f);
        int32_t x, y, z, w;
        copy->m_s32_4.Get(x, y, z, w);
        EXPECT_EQ(std::vector<int32_t>({x, y, z, w}), std::vector<int32_t>({6, 7, 8, 9}));
        copy->m_s32_3.Get(x, y, z);
        EXPECT_EQ(std::vector<int32_t>({x, y, z}), std::vector<int32_t>({3, 4, 5}));
        EXPECT_EQ(copy->m_f32_3.Get(), oxa::Vector3(3.5f, 4.5f, 5.5f));
        EXPECT_EQ(copy->m_f32_4.Get().w, 9.5f);
        // Element 2 is the third of the values 1, 2, 3, 4, so a transposed matrix would give 2
        // here.
        EXPECT_EQ(copy->m_f32_2x2.Get().m[2], 3.0f);
        EXPECT_EQ(copy->m_f32_3x3.Get().m[8], 9.0f);
        EXPECT_EQ(copy->m_f32_4x4.Get(), matrix);
        float r, g, b, a;
        copy->m_colorF32.Get(r, g, b, a);
        EXPECT_EQ(std::vector<float>({r, g, b, a}), std::vector<float>({0.1f, 0.2f, 0.3f, 0.4f}));
        uint32_t packed = 0;
        copy->m_colorU32.Get(packed);
        // The packed colour is one 32-bit value, so its four bytes are swapped together with the
        // stream and come back in place.
        EXPECT_EQ(packed, 0x10203040u);
        EXPECT_EQ(copy->m_cull.Get(), static_cast<uint32_t>(orvo::CULLMODE_CCW));
        EXPECT_TRUE(copy->m_flag.Get());
        EXPECT_EQ(copy->m_texture.Get(), nullptr) << "no default texture without a device";
    }
}

TEST_F(ParameterizedTest, RecordsMatchHandWrittenBytes)
{
    // c is left alone, so its default of 3.0 must appear in the record just like the values that
    // were set.
    oxa::RefPtr<Before> sample = Make<Before>();
    sample->m_a.Set(0.5f);
    sample->m_b.Set(-3);
    for (bool swapped : {false, true}) {
        // Version 4: the class identifier right after the class name.
        const Bytes expected = ByteBuilder(swapped)
                                   .U32(kEvolvingID)
                                   .U32(1)
                                   .U32(3)
                                   .U32(Parameter::PARAMETERTYPE_F32)
                                   .U32(100)
                                   .F32(0.5f)
                                   .U32(Parameter::PARAMETERTYPE_S32)
                                   .U32(200)
                                   .S32(-3)
                                   .U32(Parameter::PARAMETERTYPE_F32)
                                   .U32(300)
                                   .F32(3.0f)
                                   .Get();
        // Forty-eight bytes: three words of class identifier, class version and count, then three
        // records of type, identifier and value at 12 bytes apiece.
        EXPECT_EQ(WriteBody(*sample, 4, swapped), expected);
    }

    // The three unstored types take their type and id only; a colour of type
    // 11 is four floats; a texture reference without texture one flag.
    oxa::RefPtr<AllTypes> all = Make<AllTypes>();
    const Bytes body = WriteBody(*all, 5);
    const Bytes tail = ByteBuilder().U32(Parameter::PARAMETERTYPE_TEXCUBEREF).U32(17).Get();
    ASSERT_GE(body.size(), tail.size());
    // The cube texture is defined last, so the body has to end with its 8 bytes of type and
    // identifier. The size check above keeps the subtraction within the buffer.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), body.end() - tail.size()));
    const Bytes texture = ByteBuilder().U32(Parameter::PARAMETERTYPE_TEXREF).U32(14).Bool(false).Get();
    // Searched for instead of compared at an offset, so the check does not depend on the sizes of
    // the records before it. The pattern is 9 bytes long: type, identifier and the flag of an
    // unset reference.
    EXPECT_NE(std::search(body.begin(), body.end(), texture.begin(), texture.end()), body.end());
    const Bytes colour =
        ByteBuilder().U32(Parameter::PARAMETERTYPE_COLOR_F32_4).U32(12).F32(1).F32(1).F32(1).F32(1).Get();
    EXPECT_NE(std::search(body.begin(), body.end(), colour.begin(), colour.end()), body.end());
}

TEST_F(ParameterizedTest, TheListingLabelsValuesWithTheParameterNamesWhenKept)
{
    // A static setting, switched on before Make defines the parameters by name. It is switched off
    // again ahead of the first check, so a failing check does not leave it on for later tests.
    orvo::ParameterList::KeepInfo(true);
    oxa::RefPtr<AllTypes> named = Make<AllTypes>();
    SaveFile(*named, "named", 12);
    orvo::ParameterList::KeepInfo(false);
    const std::string listing = oxa::test::ReadNativeFile(m_folder.Native("named.bin.dat"));
    for (const char* label : {"ClassID", "Class version", "Param Nb", "Type", "Id", "s32_4", "f32_3x3", "colorF32",
                              "texture", "Valid?", "flag"})
        EXPECT_NE(listing.find(label), std::string::npos) << label;
    // The temporary reference returned by LoadFile lives until the end of this statement, which
    // keeps the object alive until loaded holds it.
    oxa::RefPtr<AllTypes> loaded(dynamic_cast<AllTypes*>(LoadFile<orvo::ResourceParameterized>("named", 12).Get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_cull.Get(), named->m_cull.Get());
}

TEST_F(ParameterizedTest, ChangedClassesMatchByIdentifierAndDropWhatNoLongerFits)
{
    oxa::RefPtr<Before> old = Make<Before>();
    old->m_a.Set(5.0f);
    old->m_b.Set(6);
    old->m_c.Set(7.0f);
    // The values 5, 6 and 7 match no default in the three classes. The bytes are written once and
    // read twice below, by two classes that take over the identifier in turn.
    const Bytes written = WriteInline(*old, 12, false);

    // A new version with a new parameter: matched by identifier, the type
    // change of "b" dropped, the new parameter at its class default.
    Make<After>();
    {
        oxa::RefPtr<After> read(dynamic_cast<After*>(ReadInline<orvo::ResourceParameterized>(written, 12).Get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(Value(read->m_a), 5.0f);
        EXPECT_EQ(Value(read->m_c), 7.0f);
        // The record holds b as an integer 6 and After declares it as a float. The value is
        // skipped without conversion, and the default of -2 stays.
        EXPECT_EQ(Value(read->m_b), -2.0f);
        EXPECT_EQ(Value(read->m_new), 42.0f);
    }

    // Same version and count, another order: in step, so only records whose
    // identifier matches their position land ("a" at 0).
    Make<Reordered>();
    {
        // The first record, 100, meets a at position 0 and lands. The second, 200, meets c with
        // 300, and the third, 300, meets b with 200, so both are dropped and the defaults stay.
        oxa::RefPtr<Reordered> read(
            dynamic_cast<Reordered*>(ReadInline<orvo::ResourceParameterized>(written, 12).Get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(Value(read->m_a), 5.0f);
        EXPECT_EQ(read->m_b.Get(), -2);
        EXPECT_EQ(Value(read->m_c), -3.0f);
    }

    // Records of the unstored types consume nothing after their id.
    const Bytes unstored = ByteBuilder()
                               .U32(0)
                               .U32(kEvolvingID)
                               .U32(9)
                               .U32(2)
                               .U32(Parameter::PARAMETERTYPE_COLOR_U32_PTR)
                               .U32(100)
                               .U32(Parameter::PARAMETERTYPE_F32)
                               .U32(300)
                               .F32(8.0f)
                               .Get();
    // Class version 9 and a count of 2 both differ from Reordered, which is registered now, so
    // matching goes by identifier. If the first record consumed a value, the type of the second
    // would be swallowed and 8.0 would not reach c.
    oxa::RefPtr<orvo::ResourceParameterized> read =
        ReadBody<orvo::ResourceParameterized>("orvo::Light", unstored, 5);
    EXPECT_EQ(Value(dynamic_cast<Reordered*>(read.Get())->m_c), 8.0f);
}

TEST_F(ParameterizedTest, UnknownClassesAreReadThroughAndLeaveTheirReferencesUnset)
{
    oxa::RefPtr<Before> old = Make<Before>();
    // The body is taken before the class is unregistered, because that also clears the parameter
    // list it is written from.
    const Bytes body = WriteBody(*old, 8);
    Before::Unregister();

    // Read alone, each kind names the identifier it cannot make.
    for (const char* kind : {"orvo::Effect", "orvo::RenderMethod", "orvo::Light"}) {
        try {
            ReadBody<orvo::ResourceParameterized>(kind, body, 8);
            // Records the failure without leaving the test, so the remaining kinds are still
            // tried.
            ADD_FAILURE() << kind << ": no exception";
        } catch (const orvo_loader::UnknownClassException& error) {
            // The message has to give the class identifier in upper-case hexadecimal digits.
            EXPECT_NE(std::string(error.GetReason()).find("7E57A002"), std::string::npos) << error.GetReason();
        }
    }

    // Referenced by a render task, the effect and the render method read as
    // unset and what follows them still loads: the task draws with the
    // default effect, which it takes once a device holds the defaults.
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive(orvo::InterleavedPrimitive::Create(
        0, nullptr, 3, 3, 4, orvo::Primitive::TRANSPARENT_NONE, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
    ByteBuilder task;
    // The leading 0 is the length of the task's instance name, present because version 8 is above
    // 4.
    task.U32(0).Bool(true).Bool(false);
    AppendInline(task, primitive->GetClassName(), WriteBody(*primitive, 8)).Bool(false);
    // An inline reference carries no length. To get past a class it cannot make, the reader has to
    // walk through its parameter records by their types.
    AppendInline(task, "orvo::Effect", body);
    // The closing 5 is the transparency priority. It sits behind both unknown resources, so
    // reading it correctly shows that neither consumed too much or too little.
    AppendInline(task, "orvo::RenderMethod", body).S32(5);
    oxa::RefPtr<orvo::RenderTask> early = ReadBody<orvo::RenderTask>("orvo::RenderTask", task.Get(), 8);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->GetTransparencyPriority(), 5);
    EXPECT_EQ(early->GetRenderMethod(), nullptr);
    EXPECT_EQ(early->GetEffect(), nullptr) << "no default effect without a device";

    // Creating the device brings the default resources into being. The task read before this point
    // has no effect and takes one in Compile; one read afterwards has it at once.
    m_device = orvo::Device::Create(nullptr, 64, 64, 64, 64, false);
    orvo::DefaultResources* defaults = orvo::DefaultResources::Peek();
    ASSERT_TRUE(defaults && defaults->GetDefaultEffectDefault());
    early->Compile();
    EXPECT_EQ(early->GetEffect(), defaults->GetDefaultEffectDefault());
    // The same bytes again, now with the defaults in place: the effect falls back to the default
    // one, while the render method stays unset.
    oxa::RefPtr<orvo::RenderTask> late = ReadBody<orvo::RenderTask>("orvo::RenderTask", task.Get(), 8);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->GetEffect(), defaults->GetDefaultEffectDefault());
    EXPECT_EQ(late->GetRenderMethod(), nullptr);
    early.Reset();
    late.Reset();
}

} // namespace
} // namespace orvo_loader_test
