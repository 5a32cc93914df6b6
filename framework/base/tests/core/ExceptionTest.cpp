/*
 * Checks the fixed-size text buffer and class tree of the exceptions, the counting rules of
 * RefCounted objects held by RefPtr, and the bounded string functions. Destruction is observed
 * through counters outside the objects, so it can still be read once they are gone.
 */
#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/String.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(Exception, LongMessageIsCutTo4095Characters)
{
    const std::string text(5000, 'x');
    const oxa::Exception exception(text.c_str());
    // 4095 characters and the terminator fill 4096 bytes, which is the whole object.
    EXPECT_EQ(std::strlen(exception.GetReason()), 4095u);
    EXPECT_EQ(sizeof(oxa::Exception), 4096u);
}

// A subclass that formats its own text through the protected accessors.
class CodedException : public oxa::Exception {
public:
    explicit CodedException(int code)
    {
        std::snprintf(GetBegin(), GetSize(), "error %d", code);
    }
    long Span() { return static_cast<long>(GetEnd() - GetBegin()); }
};

TEST(Exception, SubclassesFormatIntoTheWholeBuffer)
{
    CodedException exception(17);
    EXPECT_STREQ(exception.GetReason(), "error 17");
    EXPECT_EQ(exception.Span(), 4096);
    EXPECT_STREQ(oxa::Exception().GetReason(), "");
}

TEST(Exception, CopyIsByteEqual)
{
    const oxa::Exception source("disk on fire");
    const oxa::Exception copy(source);
    // Compares all 4096 bytes, including those behind the terminator.
    EXPECT_EQ(std::memcmp(&source, &copy, sizeof(oxa::Exception)), 0);
    EXPECT_STREQ(copy.GetReason(), "disk on fire");
}

TEST(Exception, ExitIsNotAnError)
{
    bool caughtAsApplication = false;
    try {
        try {
            // The inner handler must not match, so ExitException shares only the
            // ApplicationException base with the errors.
            throw oxa::ExitException();
        } catch (const oxa::Exception&) {
            FAIL() << "an exit must pass a handler for errors";
        }
    } catch (const oxa::ApplicationException&) {
        caughtAsApplication = true;
    }
    EXPECT_TRUE(caughtAsApplication);
}

TEST(Exception, WarningsShownByDefaultAndMemoryText)
{
    EXPECT_TRUE(oxa::Exception::IsShowingWarnings());
    EXPECT_STREQ(oxa::MemoryException().GetReason(), "There is not enough memory!");
}

struct Counted : oxa::RefCounted {
    explicit Counted(int* deaths) : m_Deaths(deaths) {}
    ~Counted() override { ++*m_Deaths; }
    int* m_Deaths;
};

TEST(RefPtr, LastReleaseDestroys)
{
    int deaths = 0;
    auto* object = new Counted(&deaths);
    EXPECT_EQ(object->GetRefCount(), 0);
    {
        oxa::RefPtr<Counted> first(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        {
            oxa::RefPtr<Counted> second(first);
            EXPECT_EQ(object->GetRefCount(), 2);
        }
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(object->GetRefCount(), 1);
        // Releasing first would take the count from 1 to 0 and destroy the object being assigned.
        first = first.Get(); // assigning the held pointer does nothing
        EXPECT_EQ(object->GetRefCount(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, ReleaseOfAnObjectNeverTakenDestroysIt)
{
    int deaths = 0;
    auto* object = new Counted(&deaths);
    // The count is still 0 here; true reports that the object was destroyed.
    EXPECT_TRUE(object->Release());
    EXPECT_EQ(deaths, 1);

    // Reassigning lets go of the old object before taking the new one.
    int oldDeaths = 0;
    oxa::RefPtr<Counted> pointer(new Counted(&oldDeaths));
    pointer = new Counted(&deaths);
    EXPECT_EQ(oldDeaths, 1);
    EXPECT_EQ(pointer->GetRefCount(), 1);
    pointer = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(RefPtr, CopyOfObjectStartsAtZero)
{
    int deaths = 0;
    oxa::RefPtr<Counted> a(new Counted(&deaths)), b(a), c(a);
    // The count belongs to the object, not its contents: the copy starts at 0 while the source
    // keeps its three holders.
    const Counted copy(*a);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(a->GetRefCount(), 3);
}

TEST(String, CopyAppendCompare)
{
    char buffer[16];
    // The last argument is the buffer size with the terminator, so 4 leaves room for 3 characters;
    // the smaller of the two limits wins.
    EXPECT_EQ(oxa::StringCopy(buffer, "abcdef", 100, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(oxa::StringCopy(buffer, "abcdef", 2, 10), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(oxa::StringCopy(buffer, "", 100, 10), 0u);
    EXPECT_STREQ(buffer, "");

    char eight[8] = "hello";
    // Five characters are there already, so two more and the terminator fill the 8 bytes.
    oxa::StringAppend(eight, "xyz", 100, sizeof eight);
    EXPECT_STREQ(eight, "helloxy");

    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // "ab" ranks above "ab\xE9" because characters compare as signed: 0xE9 is -23, below the
    // terminator's 0.
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "abc", 1}, {"ab", "abc", -1}, {"ab", "ab\xE9", 1}, {"Abc", "abc", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    const std::string copy = "abc";
    EXPECT_EQ(StringCompare(copy.c_str(), "abc"), 0);
}

} // namespace
