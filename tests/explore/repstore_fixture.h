// Report records made by hand for the report store tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "explore/reports.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/output.h"

inline TreePath rsPath(const std::vector<int> &numbers)
{
    auto path = static_cast<TreePath>(
        xAllocBlock((uint32_t)((numbers.size() + 1) * sizeof(void *))));
    for (size_t i = 0; i < numbers.size(); i++)
        path[i] = reinterpret_cast<void *>((intptr_t)numbers[i]);
    return path;
}

inline std::vector<int> rsNumbers(TreePath path)
{
    std::vector<int> numbers;
    for (int i = 0; path && path[i]; i++) numbers.push_back((int)(intptr_t)path[i]);
    return numbers;
}

// A raised record (nobody holds it yet) with its path set.
inline ReportRecord *rsReport(int32_t kind, const char *text, uint32_t code,
                              const std::vector<int> &path)
{
    auto *r = static_cast<ReportRecord *>(xAllocBlock(sizeof(ReportRecord)));
    r->kind = kind;
    r->text = xDupString(text);
    r->code = code;
    r->path = rsPath(path);
    return r;
}

// The table in report order.
inline std::vector<ReportRecord *> rsTable()
{
    std::vector<ReportRecord *> all;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) all.push_back(r);
    return all;
}

inline std::string rsFile(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void rsWriteFile(const char *name, const std::string &bytes)
{
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

// Every test: output buffers, default options, an empty table, and a fresh
// scratch directory as the current directory, so that "reports.rep" lands
// there.
class RepTest : public testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xInitReports();
        snprintf(xReportFileName, sizeof xReportFileName, "%s", "reports.rep");
        home = std::filesystem::current_path();
        char scratch[] = "/tmp/iru_reportsXXXXXX";
        ASSERT_NE(mkdtemp(scratch), nullptr);
        dir = scratch;
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path home, dir;
};

// Output of the central routine while body runs.
template <class F>
std::string rsCapture(F body)
{
    xCaptureOutputOn();
    xResetResult();
    body();
    std::string out = ResultBuffer;
    xCaptureOutputOff();
    return out;
}
