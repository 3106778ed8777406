// Directory listings and text-file comparison in a scratch tree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "monitor/dirlist.h"
#include "monitor/output.h"

namespace {

// Checks directory listings and text comparison against real files. A Scratch object makes its own
// temporary directory and removes it on destruction, so the files vanish when the object goes out
// of scope. names() turns a listing into strings that can be compared at once, printed() returns
// what an action wrote to the monitor output, and compare() writes two texts to files and passes
// back the result of xCompareTextFiles.
struct Scratch {
    std::string dir;
    Scratch()
    {
        // mkdtemp overwrites the X's in place, so the template must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/dirlist.XXXXXX";
        dir = mkdtemp(name);
    }
    ~Scratch() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    void file(const std::string &name, const std::string &text = "") const
    {
        FILE *f = fopen(path(name).c_str(), "wb");
        fputs(text.c_str(), f);
        fclose(f);
    }
};

// A null list and an empty list both give an empty vector; a test that must tell them apart has to
// check the pointer itself.
std::vector<std::string> names(PtrList list)
{
    std::vector<std::string> out;
    for (int i = 0; list && list[i]; i++) out.push_back(static_cast<char *>(list[i]));
    return out;
}

std::string printed(const std::function<void()> &action)
{
    xResetResult();
    xCaptureOutputOn();
    action();
    xCaptureOutputOff();
    return ResultBuffer;
}

int compare(const std::string &a, const std::string &b)
{
    Scratch s;
    s.file("a", a);
    s.file("b", b);
    FILE *fa = fopen(s.path("a").c_str(), "r"), *fb = fopen(s.path("b").c_str(), "r");
    int r = xCompareTextFiles(fa, fb);
    fclose(fa);
    fclose(fb);
    return r;
}

}  // namespace

TEST(DirList, MscFilesSortedAcrossExtensions)
{
    xInitMonitorIO();
    Scratch s;
    // '*' and '?' are literal characters in file names here. The expected order is by character
    // code: '*' (42), '?' (63), then the letters. x.MPR is listed too, so the case of the
    // extension does not matter.
    for (const char *n : {"b.mpr", "a.msc", "d.mrm", "x.MPR", "*.mpr", "?.msc", "notes.txt", "mpr", ".mpr"})
        s.file(n);
    // A directory with a matching extension must stay out of the list.
    mkdir(s.path("y.mpr").c_str(), 0700);
    PtrList list = xListMscFiles((s.dir + "/").c_str());
    // ".mpr" has nothing before its extension: no name of that kind.
    EXPECT_EQ(names(list), (std::vector<std::string>{"*.mpr", "?.msc", "a.msc", "b.mpr", "d.mrm", "x.MPR"}));
    xFreeFileList(&list);

    const char *const one[] = {"txt", nullptr};
    list = xListFiles(s.dir.c_str(), one);   // without the final '/' too
    EXPECT_EQ(names(list), (std::vector<std::string>{"notes.txt"}));
    xFreeFileList(&list);

    Scratch empty;
    list = xListMscFiles((empty.dir + "/").c_str());
    // An empty directory gives a list whose first entry is null, whereas a directory that cannot
    // be opened gives a null list.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], nullptr);
    xFreeFileList(&list);
}

TEST(DirList, NoDirectoryIsAnError)
{
    xInitMonitorIO();
    Scratch s;
    s.file("plain.mpr");
    for (std::string name : {s.path("plain.mpr") + "/", s.path("missing") + "/"}) {
        // Starts as a non-null value, so the null check below proves that the call returned null.
        PtrList list = reinterpret_cast<PtrList>(1);
        std::string out = printed([&] { list = xListMscFiles(name.c_str()); });
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(out, "Error opening directory '" + name + "'.\n");
    }
}

TEST(DirList, CompareTextFiles)
{
    const std::string l199(199, 'a'), l200(200, 'b'), l450(450, 'c');
    struct Case {
        std::string a, b;
        int same;
    };
    // A missing final newline counts as a difference, but "\r\n" equals "\n". The long lines have
    // 199, 200 and 450 characters before the newline; one pair of 450 differs just in the last of
    // them, so the comparison must reach the end of a long line.
    const std::vector<Case> cases = {
        {"", "", 1},
        {"x\ny\n", "x\ny\n", 1},
        {"x\ny\n", "x\ny\nz\n", 0},
        {"x\ny\n", "x\ny", 0},
        {"x\r\ny\r\n", "x\ny\n", 1},
        {l199 + "\n", l199 + "\n", 1},
        {l200 + "\n", l200 + "\n", 1},
        {l450 + "\n", l450 + "\n", 1},
        {l450 + "\n", l450.substr(0, 449) + "d\n", 0},
        {l200 + "\n", l199 + "\n" + "b\n", 0},
        {l199.substr(0, 198) + "\r\n", l199.substr(0, 198) + "\n", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(compare(c.a, c.b), c.same) << c.a.size() << " " << c.b.size();
}
