/*
 * Checks how particle system external data, scene node bindings and the sprite renderer's effect
 * are written and read back. The fixture saves an object through an archive, in binary of either
 * byte order or in XML, loads it with a fresh archive and hands back the new object; other helpers
 * give a record's bare bytes or its text listing. A descriptor made for these tests answers for
 * the particle systems inside the records, so it has to exist while a record with a system is
 * written or read. The tests compare values, exact bytes and labels, and then feed in bodies that
 * must end in an exception.
 */
#include "RendererFixture.h"

#include <selk_renderersorvo/ParticleSystemExternalData.h>
#include <selk_renderersorvo/RecordHelpers.h>
#include <selk_renderersorvo/RendererNodeOrvo.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk_partsyslib/PSGenericSprite.h>

#include <selk/Node.h>
#include <selk/ParticleSystem.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Effect.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>
#include <base/TextWriter.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace selk_renderer_test {
namespace {

using selk_renderer::ParticleSystemExternalData;
using selk_renderer::RendererNodeOrvo;
using Bytes = std::vector<uint8_t>;

// Given to the writing and the reading side alike, so a record is read under the version it was
// written with.
constexpr uint32_t kVersion = 12;

// Stores a particle system as its capacity alone; the systems it reads are
// destroyed by the test. It can be told to read another effects-engine
// object (a binding) or a scene object instead.
class TestSystemDescriptor final : public oxa::ClassDescriptor {
public:
    TestSystemDescriptor() : oxa::ClassDescriptor("selk::ParticleSystem") {}
    // The systems made while reading stay alive until the descriptor goes, so a record read back
    // must not be asked for its system after that.
    ~TestSystemDescriptor()
    {
        for (selk::ParticleSystem* system : read)
            system->Destroy();
    }
    // One path serves both directions: when writing, `object` comes in and its capacity goes out;
    // when reading, the capacity comes in first and `object` is set to a new instance.
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override
    {
        uint32_t capacity = 0;
        if (serializer.IsWriting())
            capacity = static_cast<selk::ParticleSystem*>(selk_renderer::ToSelkResource(object))->GetMaxPartCount();
        serializer.Identify("MaxPartCount");
        serializer.Serialize(capacity);
        if (serializer.IsWriting())
            return;
        // The capacity has already been consumed here, so whichever object is handed out, the
        // stream stands at the same place behind the record.
        if (reads == Reads::Binding) {
            object = selk_renderer::ToObject(RendererNodeOrvo::Create());
            return;
        }
        // A scene node becomes a void pointer through the loader's conversion, not the renderer
        // library's, so it reaches the record as an object of the other resource family.
        if (reads == Reads::SceneNode) {
            object = orvo_loader::ToObject(nevra::Node::Create());
            return;
        }
        auto* system = static_cast<selk::ParticleSystem*>(selk_partsyslib::PSGenericSprite::Create());
        system->SetMaxPartCount(capacity);
        // Remembered for the destructor; the bindings and scene nodes handed out above do not
        // enter this list.
        read.push_back(system);
        object = selk_renderer::ToObject(system);
    }
    std::vector<selk::ParticleSystem*> read;
    enum class Reads { System, Binding, SceneNode };
    Reads reads = Reads::System;
};

// Gives the tests one system of capacity 17, the descriptor that stores it, and the helpers that
// write and read records.
class SceneRecordsTest : public RendererFixture {
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // Lookups by class name find this descriptor only while it lives. One test resets it early
        // to see writing and reading fail.
        m_systems = std::make_unique<TestSystemDescriptor>();
        m_system = static_cast<selk::ParticleSystem*>(selk_partsyslib::PSGenericSprite::Create());
        // The capacity is the one value the test descriptor stores, so 17 coming back shows that
        // the system's record was really read.
        m_system->SetMaxPartCount(17);
    }
    // Undoes SetUp in reverse order. A test may have reset the descriptor already, and resetting
    // an empty unique_ptr again does nothing.
    void TearDown() override
    {
        m_system->Destroy();
        m_systems.reset();
        RendererFixture::TearDown();
    }

    // Throws with the class name when nothing is registered under it, so the test fails with a
    // readable message instead of following a null pointer.
    static oxa::ClassDescriptor& Descriptor(const char* name)
    {
        oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(name);
        if (!descriptor)
            throw std::runtime_error(name);
        return *descriptor;
    }

    enum class Form { Binary, Swapped, Xml };

    // The object saved inline through an archive in the form asked (binary
    // in either byte order, or XML), then loaded back.
    static void* RoundTrip(const char* className, void* object, Form form)
    {
        if (form == Form::Xml) {
            const std::string document = Xml(className, object);
            // A second archive reads the document, so nothing the writing archive remembers can
            // help the load.
            oxa::FileArchive reading(kVersion, nullptr, nullptr);
            oxa::InputMemoryStream stream(document.data(), static_cast<uint32_t>(document.size()));
            oxa::XMLReader reader(&stream);
            reader.SetContext(kVersion, &reading);
            return reader.Load();
        }
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        const std::string bytes = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            // The two writers differ in byte order alone as far as this helper goes; the calls
            // made on them are the same.
            std::unique_ptr<oxa::BinaryWriter> writer(form == Form::Swapped
                                                          ? new oxa::BinarySwapperWriter(&stream, nullptr)
                                                          : new oxa::BinaryWriter(&stream, nullptr));
            // The header has to come first: the reader below is created from the stream alone and
            // is not told which byte order was used.
            writer->WriteUniqueHeader();
            writer->SetContext(kVersion, &archive);
            writer->Save(Descriptor(className), object);
        });
        oxa::FileArchive reading(kVersion, nullptr, nullptr);
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        reader->SetContext(kVersion, &reading);
        void* read = reader->Load();
        // Catches a descriptor that reads fewer fields than it wrote, even when the values it did
        // read are right.
        EXPECT_EQ(stream.GetPosition(), bytes.size());
        // The caller gets a bare pointer and passes it to AsExternalData or AsBinding, which put
        // it under a counted reference.
        return read;
    }

    // The XML document of the object saved inline.
    static std::string Xml(const char* className, void* object)
    {
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::XMLWriter writer(&stream);
            writer.SetContext(kVersion, &archive);
            writer.Save(Descriptor(className), object);
            // Closed inside the lambda, so the document is finished before its bytes are
            // collected.
            writer.Close();
        });
    }

    // The text listing of a record.
    static std::string Listing(const char* className, void* object)
    {
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::TextWriter writer(&stream);
            writer.SetDefaults();
            writer.SetContext(kVersion, &archive);
            // SerializeInstance takes the pointer by reference because a read replaces it; the
            // copy leaves the caller's pointer alone.
            void* target = object;
            Descriptor(className).SerializeInstance(writer, target);
        });
    }

    // The bare body a descriptor writes in the host's order, and its reading.
    static Bytes Body(const char* className, void* object)
    {
        // Calls the descriptor directly, without the unique header and without Save, so the bytes
        // compared in the tests are the descriptor's own fields and nothing around them.
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        return oxa::test::MemoryStreamBytes<Bytes>([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            writer.SetContext(kVersion, &archive);
            void* target = object;
            Descriptor(className).SerializeInstance(writer, target);
        });
    }
    static void* ReadBody(const char* className, const Bytes& body)
    {
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        oxa::InputMemoryStream stream(body.data(), static_cast<uint32_t>(body.size()));
        oxa::BinaryReader reader(&stream, nullptr);
        reader.SetContext(kVersion, &archive);
        // Starts out null and is filled by the descriptor. When the descriptor throws, the
        // exception passes through to the test and no object is returned.
        void* object = nullptr;
        Descriptor(className).SerializeInstance(reader, object);
        return object;
    }

    // Turns a loaded object into a counted reference of the expected class, or into null when it
    // is of another class.
    static oxa::RefPtr<ParticleSystemExternalData> AsExternalData(void* object)
    {
        orvo::Resource* resource = orvo_loader::ToResource(object);
        // Keeps the object alive during the cast. On success the returned pointer takes its own
        // reference before this one goes; on a wrong class this one is given up and the caller
        // sees null.
        oxa::RefPtr<orvo::Resource> held(resource);
        return oxa::RefPtr<ParticleSystemExternalData>(dynamic_cast<ParticleSystemExternalData*>(resource));
    }
    // Works as AsExternalData does, but through the renderer library's conversion, since a binding
    // is a selk resource and not an orvo one.
    static oxa::RefPtr<RendererNodeOrvo> AsBinding(void* object)
    {
        selk::Resource* resource = selk_renderer::ToSelkResource(object);
        oxa::RefPtr<selk::Resource> held(resource);
        return oxa::RefPtr<RendererNodeOrvo>(dynamic_cast<RendererNodeOrvo*>(resource));
    }

    std::unique_ptr<TestSystemDescriptor> m_systems;
    // A plain pointer: the system is released by Destroy in TearDown, not by a reference count.
    selk::ParticleSystem* m_system = nullptr;
};

const char* const kExternalData = "selk_renderer::ParticleSystemExternalData";
const char* const kBinding = "selk_renderer::RendererNodeOrvo";

// A binding passes transforms on to the scene node it holds; the test changes them through the
// binding and looks at the node, then repeats the calls on a binding without a node.
TEST_F(SceneRecordsTest, TheBindingMovesItsSceneNode)
{
    const oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
    const oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    parent->AddChild(node.Get());
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    // Elements 3, 7 and 11 hold the translation, so the parent is moved by 10 along x.
    moved.m[3] = 10.0f;
    parent->SetLocalMatrix(moved);
    // A quarter turn about z with x and y doubled. It differs from the identity in four elements,
    // so any part of it left behind would show below.
    oxa::Matrix44 turned = oxa::Matrix44::Identity;
    turned.m[0] = 0.0f;
    turned.m[1] = -2.0f;
    turned.m[4] = 2.0f;
    turned.m[5] = 0.0f;
    node->SetLocalMatrix(turned);

    const oxa::RefPtr<RendererNodeOrvo> binding(new RendererNodeOrvo(node.Get()));
    EXPECT_EQ(binding->GetNevraNode(), node.Get());
    EXPECT_STREQ(binding->GetClassName(), "selk_renderer::RendererNodeOrvo");
    oxa::Matrix44 local;
    binding->GetLocalMatrix(local);
    EXPECT_EQ(local, turned);

    binding->SetLocalPosition(oxa::Vector3(1.0f, 2.0f, 3.0f));
    // Setting a position replaces the whole local matrix: the turn and the doubling set before are
    // gone and a pure translation remains.
    oxa::Matrix44 expected = oxa::Matrix44::Identity;
    expected.m[3] = 1.0f;
    expected.m[7] = 2.0f;
    expected.m[11] = 3.0f;
    EXPECT_EQ(*node->GetLocalMatrix(), expected);
    // The visitor starts at the parent, so the node's global transform combines both: 10 + 1 = 11
    // along x, with 2 and 3 unchanged.
    nevra::NodeVisitorRefresh refresh;
    parent->Accept(&refresh);
    EXPECT_EQ(binding->GetGlobalPosition(), oxa::Vector3(11.0f, 2.0f, 3.0f));
    oxa::Matrix44 global;
    binding->GetGlobalMatrix(global);
    EXPECT_EQ(global.m[3], 11.0f);

    binding->SetLocalMatrix(turned);
    EXPECT_EQ(*node->GetLocalMatrix(), turned);

    // Without node: setters do nothing, the identity and the origin answer.
    const oxa::RefPtr<RendererNodeOrvo> empty(RendererNodeOrvo::Create());
    empty->SetLocalPosition(oxa::Vector3(1.0f, 1.0f, 1.0f));
    empty->SetLocalMatrix(turned);
    empty->GetLocalMatrix(local);
    EXPECT_EQ(local, oxa::Matrix44::Identity);
    empty->GetGlobalMatrix(global);
    EXPECT_EQ(global, oxa::Matrix44::Identity);
    EXPECT_EQ(empty->GetGlobalPosition(), oxa::Vector3(0.0f, 0.0f, 0.0f));
    empty->SetNevraNode(node.Get());
    // Four holders: the pointer `node`, the parent's child list, `binding` and `empty`. A binding
    // that did not take a reference of its own would give a lower count.
    EXPECT_EQ(node->GetRefCount(), 4);
}

// A clone is a new record of the same class that starts without a particle system, whichever of
// the two kinds is asked for.
TEST_F(SceneRecordsTest, ExternalDataClonesWithoutItsSystem)
{
    const oxa::RefPtr<ParticleSystemExternalData> data(ParticleSystemExternalData::Create());
    EXPECT_EQ(data->GetParticleSystem(), nullptr);
    data->SetParticleSystem(m_system);
    EXPECT_EQ(data->GetParticleSystem(), m_system);
    EXPECT_EQ(data->GetClassID(), 0x52600004u);
    EXPECT_STREQ(data->GetClassName(), kExternalData);
    for (orvo::EnumCloneType kind : {orvo::CLONE_SHARED, orvo::CLONE_DEEP}) {
        const oxa::RefPtr<orvo::Resource> clone(data->Clone(kind));
        auto* cloned = dynamic_cast<ParticleSystemExternalData*>(clone.Get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_NE(cloned, data.Get());
        EXPECT_EQ(cloned->GetParticleSystem(), nullptr);
        EXPECT_EQ(cloned->GetClassID(), 0x52600004u);
    }
    // A kind other than the two above gives null, not a clone.
    EXPECT_EQ(data->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

// Runs twelve round trips, three forms by four combinations of name and system.
TEST_F(SceneRecordsTest, ExternalDataTravelsInEveryForm)
{
    struct Case {
        const char* name;
        bool withSystem;
    };
    for (const Form form : {Form::Binary, Form::Swapped, Form::Xml}) {
        // Neither, both, the name alone and the system alone: a reader that takes one field's
        // absence for the other's fails in one of the last two.
        for (const Case& c : {Case{nullptr, false}, Case{"ps", true}, Case{"fountain", false}, Case{nullptr, true}}) {
            SCOPED_TRACE(testing::Message() << int(form) << " " << (c.name ? c.name : "(none)") << c.withSystem);
            const oxa::RefPtr<ParticleSystemExternalData> data(ParticleSystemExternalData::Create());
            data->SetInstanceName(c.name);
            data->SetParticleSystem(c.withSystem ? m_system : nullptr);
            const oxa::RefPtr<ParticleSystemExternalData> read =
                AsExternalData(RoundTrip(kExternalData, orvo_loader::ToObject(data.Get()), form));
            ASSERT_NE(read, nullptr);
            EXPECT_NE(read.Get(), data.Get());
            // A missing name must come back as null. The text "(none)" takes the place of null on
            // both sides, so an empty string read back would differ.
            EXPECT_EQ(std::string(read->GetInstanceName() ? read->GetInstanceName() : "(none)"),
                      c.name ? c.name : "(none)");
            if (c.withSystem) {
                ASSERT_NE(read->GetParticleSystem(), nullptr);
                // The system is made anew from the record; getting `m_system` back would mean that
                // the pointer had travelled instead of the contents.
                EXPECT_NE(read->GetParticleSystem(), m_system);
                EXPECT_EQ(read->GetParticleSystem()->GetMaxPartCount(), 17u);
            } else {
                EXPECT_EQ(read->GetParticleSystem(), nullptr);
            }
        }
    }
}

TEST_F(SceneRecordsTest, TheExternalDataBodyHoldsTheValuesAlone)
{
    const oxa::RefPtr<ParticleSystemExternalData> data(ParticleSystemExternalData::Create());
    // No name, no system: the length 0 and a false "Valid?".
    Bytes expected = {0, 0, 0, 0, 0};
    EXPECT_EQ(Body(kExternalData, orvo_loader::ToObject(data.Get())), expected);
    data->SetInstanceName("ab");
    // The length is a 32-bit word with its low byte first, the two characters follow without a
    // terminator, and the last byte is the false flag for the missing system.
    expected = {2, 0, 0, 0, 'a', 'b', 0};
    EXPECT_EQ(Body(kExternalData, orvo_loader::ToObject(data.Get())), expected);
    // Reads the expected bytes rather than freshly written ones, so writer and reader are both
    // held to the same layout.
    const oxa::RefPtr<ParticleSystemExternalData> read = AsExternalData(ReadBody(kExternalData, expected));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetInstanceName(), "ab");
    EXPECT_EQ(read->GetParticleSystem(), nullptr);

    const std::string listing = Listing(kExternalData, orvo_loader::ToObject(data.Get()));
    // The listing keeps the labels as the descriptor spells them, with the space and the question
    // mark.
    for (const char* label : {"Resource", "InstanceName Length", "InstanceName", "ParticleSystem", "Valid?"})
        EXPECT_NE(listing.find(label), std::string::npos) << label << "\n" << listing;

    data->SetParticleSystem(m_system);
    const std::string document = Xml(kExternalData, orvo_loader::ToObject(data.Get()));
    // In XML the labels become names, so characters not allowed there turn into underscores:
    // "InstanceName Length" is found as InstanceName_Length and "Valid?" as Valid_. The capacity
    // 17 shows that the system's own record is nested in the document.
    for (const char* text : {"<Resource InstanceName_Length=\"2\"", "<InstanceName", "<ParticleSystem Valid_=\"True\"",
                             "MaxPartCount=\"17\""})
        EXPECT_NE(document.find(text), std::string::npos) << text << "\n" << document;
}

TEST_F(SceneRecordsTest, BindingsTravelInEveryForm)
{
    for (const Form form : {Form::Binary, Form::Swapped, Form::Xml}) {
        for (const bool withNode : {false, true}) {
            // The cast gives both entries the type const char*; a bare nullptr beside a string
            // literal would leave the list without a common element type.
            for (const char* name : {static_cast<const char*>(nullptr), "binding"}) {
                SCOPED_TRACE(testing::Message() << int(form) << withNode << (name ? name : ""));
                const oxa::RefPtr<RendererNodeOrvo> binding(RendererNodeOrvo::Create());
                binding->SetInstanceName(name);
                const oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
                oxa::Matrix44 matrix = oxa::Matrix44::Identity;
                // Moves the node by 6 along y, so a node that was created but not filled, still at
                // the identity, is told from one read properly.
                matrix.m[7] = 6.0f;
                node->SetLocalMatrix(matrix);
                if (withNode)
                    binding->SetNevraNode(node.Get());
                const oxa::RefPtr<RendererNodeOrvo> read =
                    AsBinding(RoundTrip(kBinding, selk_renderer::ToObject(binding.Get()), form));
                ASSERT_NE(read, nullptr);
                // Looser than the external data test: a null name and an empty one count as equal
                // here.
                EXPECT_EQ(std::string(read->GetInstanceName() ? read->GetInstanceName() : ""), name ? name : "");
                if (withNode) {
                    ASSERT_NE(read->GetNevraNode(), nullptr);
                    // The node is stored inside the binding's record and created again on reading,
                    // so it is a different object with an equal matrix.
                    EXPECT_NE(read->GetNevraNode(), node.Get());
                    EXPECT_EQ(*read->GetNevraNode()->GetLocalMatrix(), matrix);
                } else {
                    EXPECT_EQ(read->GetNevraNode(), nullptr);
                }
            }
        }
    }
    const oxa::RefPtr<RendererNodeOrvo> binding(RendererNodeOrvo::Create());
    const std::string listing = Listing(kBinding, selk_renderer::ToObject(binding.Get()));
    for (const char* label : {"Resource", "InstanceName Length", "nevranode", "Valid?"})
        EXPECT_NE(listing.find(label), std::string::npos) << label << "\n" << listing;
    binding->SetInstanceName("b");
    const std::string document = Xml(kBinding, selk_renderer::ToObject(binding.Get()));
    // The one-letter name gives the length 1, and the binding without a node writes its reference
    // as a false flag.
    for (const char* text : {"<Resource InstanceName_Length=\"1\"", "<nevranode Valid_=\"False\""})
        EXPECT_NE(document.find(text), std::string::npos) << text << "\n" << document;
}

TEST_F(SceneRecordsTest, ObjectsWithoutDescriptorOrOfAnotherClassAreRefused)
{
    const oxa::RefPtr<ParticleSystemExternalData> data(ParticleSystemExternalData::Create());
    data->SetParticleSystem(m_system);
    // Written while the descriptor still exists and with a system set, so the body holds a true
    // flag and the reads below do go on to the referenced object.
    const Bytes withSystem = Body(kExternalData, orvo_loader::ToObject(data.Get()));

    // A system read that is not one, of this library or of the scene's; and
    // a scene node read that is an effects-engine object (the two bodies
    // share their layout: a name, then a reference).
    using Reads = TestSystemDescriptor::Reads;
    for (const Reads reads : {Reads::Binding, Reads::SceneNode}) {
        m_systems->reads = reads;
        EXPECT_THROW(ReadBody(kExternalData, withSystem), oxa::Exception) << int(reads);
    }
    m_systems->reads = Reads::Binding;
    EXPECT_THROW(ReadBody(kBinding, withSystem), oxa::Exception);
    m_systems->reads = Reads::System;

    // Without the systems' descriptor nothing is written, and a true
    // "Valid?" cannot be read.
    m_systems.reset();
    EXPECT_THROW(Body(kExternalData, orvo_loader::ToObject(data.Get())), oxa::Exception);
    // Body calls the record's descriptor directly while RoundTrip goes through Save, and the
    // refusal has to come out of both.
    EXPECT_THROW(RoundTrip(kExternalData, orvo_loader::ToObject(data.Get()), Form::Binary), oxa::Exception);

    // The descriptors write only their own class.
    EXPECT_THROW(Body(kBinding, selk_renderer::ToObject(m_system)), oxa::Exception);
}

TEST_F(SceneRecordsTest, ANameLengthTheStreamCannotHoldIsRefusedBeforeAllocation)
{
    struct Case {
        const char* name;
        Bytes body;
    };
    // The first length is the largest 32-bit value, to which adding 1 gives 0 in 32 bits. The
    // second is 4096 with three bytes left, the third is 3 with two bytes left, and the last body
    // ends after two of the four length bytes.
    const Case cases[] = {
        {"largest word", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 0}},
        {"past the data", {0x00, 0x10, 0x00, 0x00, 'a', 'b', 0}},
        {"one past", {3, 0, 0, 0, 'a', 'b'}},
        {"truncated length", {2, 0}},
    };
    // Both bodies start with the name, so the same bytes test both readers.
    for (const char* className : {kExternalData, kBinding}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << className << " " << c.name);
            EXPECT_THROW(ReadBody(className, c.body), oxa::Exception);
        }
    }
}

TEST_F(SceneRecordsTest, TheSpriteRendererStoresItsEffect)
{
    selk_renderer::RendererOrvoSprite renderer;
    ASSERT_TRUE(renderer.Initialize(2));
    auto* effect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(renderer.GetEffect());
    // Marks this effect, so that the one read back can be told from the effect Initialize makes.
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_MAX);
    // The second pass writes from a renderer that was not initialised and so has no effect to
    // store.
    for (const bool withEffect : {true, false}) {
        SCOPED_TRACE(withEffect);
        selk_renderer::RendererOrvoSprite source;
        if (withEffect) {
            ASSERT_TRUE(source.Initialize(2));
            // The effect belongs to `renderer`, which is declared outside the loop and outlives
            // `source`.
            source.SetEffect(effect);
        }
        oxa::FileArchive archive(kVersion, nullptr, nullptr);
        const std::string bytes = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            writer.WriteUniqueHeader();
            writer.SetContext(kVersion, &archive);
            source.SerializeAttributes(writer, nullptr);
        });
        selk_renderer::RendererOrvoSprite target;
        ASSERT_TRUE(target.Initialize(2));
        // Noted before the read, to tell afterwards whether the effect was replaced or kept.
        orvo::Effect* own = target.GetEffect();
        oxa::FileArchive reading(kVersion, nullptr, nullptr);
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        reader->SetContext(kVersion, &reading);
        target.SerializeAttributes(*reader, nullptr);
        // The whole record must be consumed in both passes, also when it says that there is no
        // effect.
        EXPECT_EQ(stream.GetPosition(), bytes.size());
        if (!withEffect) {
            // Nothing read: the renderer keeps the effect it made.
            EXPECT_EQ(target.GetEffect(), own);
            continue;
        }
        ASSERT_NE(target.GetEffect(), nullptr);
        EXPECT_NE(target.GetEffect(), own);
        EXPECT_EQ(target.GetEffect()->GetClassID(), orvo_shader::Effect_1Tex_Modulate::kClassID);
        EXPECT_EQ(static_cast<orvo_shader::Effect_1Tex_Modulate*>(target.GetEffect())->m_blendOp.Get(),
                  orvo::OUTPUTBLENDOP_MAX);
        // The render task has its own pointer to the effect, so a replacement has to reach it as
        // well as the renderer.
        EXPECT_EQ(target.GetRenderTask()->GetEffect(), target.GetEffect());
    }
}

} // namespace
} // namespace selk_renderer_test
