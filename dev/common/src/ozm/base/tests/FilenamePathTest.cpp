/*
 * Checks how a file name is cut into name and extension, and how a path is cut into parts, edited
 * by index and joined again.
 */
#include <ozm_base/Filename.h>
#include <ozm_base/Path.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

namespace {

TEST(Filename, DecomposesAtTheFirstDot)
{
    struct Case {
        const char* full;
        const char* name;
        const char* extension;
    } cases[] = {{"map.tar.gz", "map", "tar.gz"}, {"readme", "readme", ""}, {".ini", "", "ini"}};
    for (const Case& c : cases) {
        ozm_base::Filename file(c.full);
        file.Decompose();
        EXPECT_STREQ(c.name, file.GetName()) << c.full;
        EXPECT_STREQ(c.extension, file.GetExtension()) << c.full;
    }
    ozm_base::Filename readme("readme");
    readme.Decompose();
    // Combine writes the dot even when the extension is empty, so "readme" does not come back
    // unchanged.
    EXPECT_EQ("readme.", readme.Combine());
    readme.ChangeExtension("txt");
    readme.ChangeNane("notes");
    EXPECT_EQ("notes.txt", readme.Combine());

    char name[4];
    // The size counts the ending zero: four bytes leave room for "lon". A null buffer skips the
    // extension.
    ozm_base::Filename::Decompose("longname.x", name, nullptr, sizeof(name));
    EXPECT_STREQ("lon", name);
}

TEST(Path, SplitsMergesAndRemoves)
{
    ozm_base::Path path("/a//b/c");
    path.Split();
    ASSERT_EQ(3u, path.Count());
    EXPECT_EQ("a", path[0]);
    EXPECT_EQ("c", path[2]);
    EXPECT_EQ("/a/b/c/", path.Merge());
    path.Remove(0);
    path.Remove(0);
    // One remaining part is merged bare, without slashes, while no parts give "/".
    EXPECT_EQ("c", path.Merge());
    path.Remove(0);
    EXPECT_EQ("/", path.Merge());
    EXPECT_THROW(path.Remove(0), oxa::Exception);

    ozm_base::Path twice("x/y");
    twice.Split();
    // A second Split appends to the parts already there, giving x, y, x, y, so index 3 is the last
    // y.
    twice.Split();
    EXPECT_EQ(4u, twice.Count());
    twice.Replace(3, "z");
    EXPECT_EQ("/x/y/x/z/", twice.Merge());
}

} // namespace
