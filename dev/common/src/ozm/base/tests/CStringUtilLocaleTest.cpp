#include <ozm_base/CStringUtil.h>

#include <base/Vector3.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// glibc keeps the search path it builds from LOCPATH for as long as the
// process lives (the loaded locale refers to it); the leak checker is told
// so instead of reporting it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:argz_add_sep\n";
}

namespace {

using ozm_base::CStringUtil;
using ozm_base::CStringUtilNative;

// A locale whose decimal point is a comma, compiled for the test from a
// definition of its numeric conventions alone (localedef warns about the
// categories it leaves out and writes the locale all the same).
class CommaLocale {
public:
    CommaLocale()
    {
        m_Folder.WriteText("comma.def", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        const std::string command = "localedef -c -i " + m_Folder.Native("comma.def") + " -f ANSI_X3.4-1968 " +
                                    m_Folder.Native("xx_XX") + " >/dev/null 2>&1";
        (void)std::system(command.c_str());
        const char* previous = std::getenv("LOCPATH");
        const std::string previousPath = previous ? previous : "";
        setenv("LOCPATH", m_Folder.Native().c_str(), 1);
        m_Locale = newlocale(LC_NUMERIC_MASK, "xx_XX", static_cast<locale_t>(0));
        if (previous)
            setenv("LOCPATH", previousPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    ~CommaLocale()
    {
        if (m_Locale)
            freelocale(m_Locale);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    locale_t Get() const { return m_Locale; }

private:
    oxa::test::TempFolder m_Folder;
    locale_t m_Locale = static_cast<locale_t>(0);
};

std::string Printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

TEST(CStringUtil, DecimalPointIgnoresTheThreadLocale)
{
    const CommaLocale comma;
    if (!comma.Get())
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    const locale_t previous = uselocale(comma.Get());
    ASSERT_EQ("1,5", Printed(1.5)); // the comma locale is in force

    EXPECT_DOUBLE_EQ(1.5, CStringUtilNative::ToF64("1.5"));
    EXPECT_FLOAT_EQ(0.25f, CStringUtilNative::ToF32("0.25"));
    char buffer[64];
    CStringUtil::ToString(2.5, buffer, sizeof(buffer));
    EXPECT_STREQ("2.5", buffer);
    CStringUtil::ToString(oxa::Vector3(1.0f, 2.5f, -3.0f), buffer, sizeof(buffer));
    EXPECT_STREQ("1.00,2.50,-3.00", buffer);
    oxa::Vector3 v;
    CStringUtil::ToType("1.5,2,3", v);
    EXPECT_EQ(1.5f, v.x);
    EXPECT_EQ(3.0f, v.z);
    CStringUtilNative::ToStringWithFormat(oxa::Vector3(0.5f, 1.0f, 2.0f), "%.1f;%.1f;%.1f", buffer, sizeof(buffer));
    EXPECT_STREQ("0.5;1.0;2.0", buffer);

    // The caller's locale is back afterwards and the process locale untouched.
    EXPECT_EQ("1,5", Printed(1.5));
    uselocale(previous);
    EXPECT_STREQ("C", std::setlocale(LC_NUMERIC, nullptr));
}

} // namespace
