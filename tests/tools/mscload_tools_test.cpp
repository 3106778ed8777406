// Loading MSCs beside the broker: a graphical MSC converted by the MSC
// editor (kind 7000), and references found through the project tool (kind
// 5000), typed at the validator's console.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/hmsc_files.h"
#include "tests/support/msc_texts.h"
#include "tests/tools/session.h"

namespace {

namespace fs = std::filesystem;

const std::string kPrompt = "\nCommand : ";

void Write(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class MscLoadTools : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        StartBroker();
        work = runtimeDir + "/work";
        temp = runtimeDir + "/temp";
        fs::create_directories(work);
        fs::create_directories(temp);
    }
    // The tool (id 2) of the kind, with its script lines run before the
    // validator joins.
    void StartPartner(int kind, const std::string &script)
    {
        toolKind = kind;
        StartTool(tool, 2, {"-kind", std::to_string(kind)});
        Script(script);
    }
    // Lines for the tool, which has run them once it has found itself.
    void Script(const std::string &lines)
    {
        LiveWrite(tool, lines + "find " + std::to_string(toolKind) + "\n");
        ASSERT_TRUE(Says(tool, "found 2\n")) << tool.outText;
    }
    // Joins as id 3, in work, with its temporary files in temp.
    void StartValidator()
    {
        std::vector<std::string> env = Env();
        env.push_back("TMPDIR=" + temp);
        ASSERT_TRUE(LiveStart(v, IRU_BINARY, {}, env, work));
        ASSERT_TRUE(Trace("join 3 25000")) << broker.errText;
        ASSERT_TRUE(LiveWaitFor(v, 1, kPrompt, 5000, &seen)) << v.outText;
        ASSERT_EQ(v.outText.rfind("Connected with the Switchboard.\n", 0), 0u) << v.outText;
    }
    // What the console printed for the line, up to the next prompt.
    std::string Type(const std::string &line)
    {
        size_t from = seen;
        LiveWrite(v, line + "\n");
        if (!LiveWaitFor(v, 1, kPrompt, 10000, &seen)) return "<no prompt after " + line + ">";
        return v.outText.substr(from, seen - kPrompt.size() - from);
    }
    // The body of the next 7105 the tool got, as it printed it.
    std::string NextConversion()
    {
        if (!Says(tool, "recv 3 7105 ") || !Says(tool, "\n")) return "";
        size_t at = tool.outText.rfind("recv 3 7105 ");
        if (at == std::string::npos) return "";
        size_t quote = tool.outText.find('"', at);
        size_t end = tool.outText.find('\n', at);
        return tool.outText.substr(quote, end - quote);
    }
    size_t Count(const std::string &line) const
    {
        size_t n = 0;
        for (size_t at = tool.outText.find(line); at != std::string::npos; at = tool.outText.find(line, at + 1))
            n++;
        return n;
    }
    LiveChild tool, v;
    int toolKind = 0;
    std::string work, temp;
    size_t seen = 0;
};

// The converter's text file: "st" and six characters in the temporary
// directory, gone once the load is over.
void ExpectTemporaryGone(const std::string &body, const std::string &temp, const std::string &work)
{
    // "<work>/g.sdt <temp>/stXXXXXX \"\" 1\0", as the tool escapes it.
    const std::string head = "\"" + work + "/g.sdt " + temp + "/st";
    ASSERT_EQ(body.rfind(head, 0), 0u) << body;
    std::string name = body.substr(head.size(), 6);
    EXPECT_EQ(body.substr(head.size() + 6), " \\\"\\\" 1\\0\"") << body;
    EXPECT_EQ(name.find_first_of(" /\\\""), std::string::npos) << body;
    EXPECT_FALSE(fs::exists(temp + "/st" + name)) << body;
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(MscLoadTools, TheEditorConvertsAGraphicalMscIntoTextThatLoads)
{
    HmscFileShape graphical = FlowShape();
    graphical.type = 16;
    Write(work + "/g.sdt", HmscFileBytes(graphical));
    Write(runtimeDir + "/src/SetTime.mpr", kSetTimeMpr);
    StartPartner(7000, "answer 7105 \"0\"\n");
    StartValidator();

    // Refused: nothing loaded, and the file made for the text is gone.
    EXPECT_EQ(Type("Load-MSC g.sdt"), "Error loading MSC g.sdt\nCould not generate PR.\n");
    ExpectTemporaryGone(NextConversion(), temp, work);
    EXPECT_EQ(Type("Print-MSC"), "MSC not loaded.\n");

    // Converted: the editor writes the text where the body's second word says.
    Script("answer 7105 \"0 0 0\"\ncopyto 7105 " + runtimeDir + "/src/SetTime.mpr\n");
    EXPECT_EQ(Type("Load-MSC g.sdt"), "MSC SetTime loaded.\n");
    ExpectTemporaryGone(NextConversion(), temp, work);
    EXPECT_EQ(Count("recv 3 7105 "), 2u) << tool.outText;
    EXPECT_EQ(tool.outText.find("copy failed"), std::string::npos) << tool.outText;
    EXPECT_EQ(Type("Print-MSC").rfind("\nmsc SetTime;\ninst env, Buttons, Control, Display;\n", 0), 0u);
    EXPECT_EQ(Type("Clear-MSC"), "MSC SetTime cleared.\n");
}

TEST_F(MscLoadTools, TheProjectToolFindsReferencesBeforeTheDirectory)
{
    Write(work + "/top.mpr", kTopMpr);
    Write(work + "/q\"t.mpr", kTopMpr);
    Write(work + "/sub/top.mpr", kTopMpr);
    Write(work + "/sub/SetTime.mpr", kSetTimeMpr);
    StartPartner(5000, "answer 5130 \"0 1 sub/SetTime.mpr\"\n");
    StartValidator();

    // Asked once for each reference (L1 and L3's tree), and taken as given:
    // SetTime.mpr is only in sub/.
    const std::string asked = RecvLine(5130, "0 \"top.mpr\" \"SetTime\" 2 16 39 1");
    EXPECT_EQ(Type("Load-MSC top.mpr"), "MSC Top loaded.\n");
    EXPECT_TRUE(Says(tool, asked + asked)) << tool.outText;
    EXPECT_EQ(Type("Clear-MSC"), "MSC Top cleared.\n");

    // The referring file's name reaches the tool escaped.
    EXPECT_EQ(Type("Load-MSC q\"t.mpr"), "MSC Top loaded.\n");
    const std::string escaped = RecvLine(5130, "0 \"q\\\"t.mpr\" \"SetTime\" 2 16 39 1");
    EXPECT_TRUE(Says(tool, escaped + escaped)) << tool.outText;
    EXPECT_EQ(Type("Clear-MSC"), "MSC Top cleared.\n");

    // Two files: refused, whatever the directory holds.
    Script("answer 5130 \"0 2 a b\"\n");
    EXPECT_EQ(Type("Load-MSC sub/top.mpr"), "Ambiguous MSC reference: SetTime\nError loading MSC sub/top.mpr\n");
    EXPECT_EQ(Type("Print-MSC"), "MSC not loaded.\n");

    // None known: the referring file's directory, not the working one.
    Script("answer 5130 \"0 0\"\n");
    EXPECT_EQ(Type("Load-MSC top.mpr"), "MSC SetTime not found\nError loading MSC top.mpr\n");
    EXPECT_EQ(Type("Load-MSC sub/top.mpr"), "MSC Top loaded.\n");
    EXPECT_TRUE(Says(tool, RecvLine(5130, "0 \"sub/top.mpr\" \"SetTime\" 2 16 39 1"))) << tool.outText;
    EXPECT_EQ(Count(asked), 3u) << tool.outText;
}

// A reply the tool did not give as found (a status other than 0, or a count
// of one without its path) leaves the search to the referring file's directory.
TEST_F(MscLoadTools, RepliesNotFoundByTheToolFallBackToTheDirectory)
{
    Write(work + "/top.mpr", kTopMpr);
    Write(work + "/sub/top.mpr", kTopMpr);
    Write(work + "/sub/SetTime.mpr", kSetTimeMpr);
    StartPartner(5000, "answer 5130 \"3 1 sub/SetTime.mpr\"\n");
    StartValidator();
    struct Row {
        const char *reply, *file, *said;
    } rows[] = {
        {"3 1 sub/SetTime.mpr", "top.mpr", "MSC SetTime not found\nError loading MSC top.mpr\n"},
        {"3 2 a b", "sub/top.mpr", "MSC Top loaded.\n"},
        {"0 1", "sub/top.mpr", "MSC Top loaded.\n"},
        {"0 1 ", "top.mpr", "MSC SetTime not found\nError loading MSC top.mpr\n"},
    };
    for (const Row &row : rows) {
        Script(std::string("answer 5130 \"") + row.reply + "\"\n");
        EXPECT_EQ(Type(std::string("Load-MSC ") + row.file), row.said) << row.reply;
        Type("Clear-MSC");
    }
}

// No broker runs and none can be started: the editor route stops at once,
// and nothing is loaded.
TEST(MscLoadWithoutBroker, AGraphicalMscNeedsTheBrokerThatCannotStart)
{
    char pattern[] = "/tmp/iru-nobroker-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, runtime = dir + "/rt";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    HmscFileShape graphical = FlowShape();
    graphical.type = 16;
    Write(dir + "/g.sdt", HmscFileBytes(graphical));
    LiveChild v;
    // The system's own directories only: no irurizove-switchboard among them.
    ASSERT_TRUE(LiveStart(v, IRU_BINARY, {"-nokrv"}, {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime}, dir));
    LiveWrite(v, "Load-MSC g.sdt\nPrint-MSC\n");
    LiveCloseIn(v);
    EXPECT_EQ(LiveWait(v, 10000), 0);
    EXPECT_NE(v.outText.find("Error loading MSC g.sdt\nCould not start the Switchboard.\n\nCommand : MSC not loaded.\n"),
              std::string::npos)
        << v.outText;
    EXPECT_TRUE(fs::is_empty(runtime));
    fs::remove_all(dir);
}

}  // namespace
