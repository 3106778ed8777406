// The corpus: good files pass the round trip, bad files print exactly their
// .err, and every file (found/ holds inputs the fuzzer found) passes the
// fuzz check.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "msc/gen_files/mscops.h"
#include "msc/gen_files/mscpars.h"
#include "tests/msc/mscfix.h"

#include "fuzz/msc_parse_fuzz.cpp"

namespace {

// Gives bare file names without the directory, in the order readdir has them. A directory that
// can't be opened gives an empty list, which is why the tests on ok/ and bad/ check that theirs is
// not empty.
std::vector<std::string> Files(const std::string &dir, const std::string &suffix) {
    std::vector<std::string> out;
    DIR *d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        // The name must be longer than the suffix, which also keeps the subtraction from going
        // below zero.
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(n);
    }
    closedir(d);
    return out;
}

TEST(MscCorpus, GoodFilesRoundTrip) {
    std::string dir = CorpusDir() + "ok/";
    auto files = Files(dir, ".mpr");
    EXPECT_FALSE(files.empty());
    for (const std::string &f : files) {
        SCOPED_TRACE(f);
        std::string err = CaptureStderr([&] {
            bool ok = false, ok2 = false;
            MscNode *t = ParseMsc(ReadFile(dir + f), f.c_str(), &ok);
            EXPECT_TRUE(ok);
            // The tree is compared with the one parsed from its own print, so a part that the
            // printer dropped or changed shows up as a difference.
            MscNode *again = ParseMsc(PrintMsc(t), "print.mpr", &ok2);
            EXPECT_TRUE(ok2);
            EXPECT_TRUE(msc_IsEqual(t, again));
        });
        EXPECT_EQ(err, "");
    }
}

TEST(MscCorpus, BadFilesGiveTheirMessages) {
    std::string dir = CorpusDir() + "bad/";
    // The files are opened by bare name, so that the messages carry no directory. The process
    // stays here, and dir must be absolute for ReadFile below.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    auto files = Files(dir, ".mpr");
    EXPECT_FALSE(files.empty());
    for (const std::string &f : files) {
        SCOPED_TRACE(f);
        MscNode *t = nullptr;
        bool ok = true;
        std::string err = CaptureStderr([&] { ok = msc_ParseFile(&t, f.c_str()); });
        EXPECT_FALSE(ok);
        EXPECT_NE(t, nullptr);
        // Cuts the four characters of ".mpr": x.mpr is checked against x.err.
        EXPECT_EQ(err, ReadFile(dir + f.substr(0, f.size() - 4) + ".err"));
    }
}

TEST(MscCorpus, FuzzCheckOnEveryFile) {
    for (const char *sub : {"ok/", "bad/", "found/"}) {
        std::string dir = CorpusDir() + sub;
        for (const std::string &f : Files(dir, ".mpr")) {
            std::string data = ReadFile(dir + f);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.data()), data.size());
        }
    }
}

} // namespace
