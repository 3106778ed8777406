// Name resolution on a fixture with clashing names: abbreviations,
// qualifiers, ambiguity, restrictions, listings and the exact searches.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "tests/monitor/output_fakes.h"
#include "tests/support/forkrun.h"
#include "tests/support/names_fixture.h"

namespace {

// Puts a line where the scanner reads, as a command file with nothing
// further: reading past the line gives end of input. Output is captured.
void Load(const std::string &line, int source = xCommandFileCS)
{
    CommandSource = source;
    // The copy takes the closing zero along, so nothing of a longer line before it is read.
    std::memcpy(xLineBuffer, line.c_str(), line.size() + 1);
    xScanPointer = xLineBuffer;
    // Clears the end of input that an earlier line may have run into; otherwise the new line could
    // be taken as ended too.
    xLineIsEndOfInput = 0;
    xCaptureOutputOn();
    xResetResult();
}

// Switches the capture off but does not empty the buffer, so a second call gives the same text
// until the next Load.
std::string Out()
{
    xCaptureOutputOff();
    return ResultBuffer;
}

// Scans the first token itself and hands it to xResolveName, which takes what more it needs from
// the line. For "<<Block B1>> S" the first token is the opening sign, and the qualifier and the S
// are still unread. The scope is passed as the address of this function's own copy, so a change to
// it does not reach the caller.
IdNode *Resolve(const std::string &text, uint32_t mask, IdNode *scope = &SymbolTableRoot,
                IdNode *restriction = nullptr)
{
    Load(text + "\n");
    char token[xTokenTextSize];
    int code = xScanToken(token);
    return xResolveName(code, token, mask, &scope, restriction);
}

// Shows the next unread token as its code and text, such as "9=" for a ";", which tells whether a
// reader left it on the line.
std::string NextToken()
{
    char token[xTokenTextSize];
    int code = xScanToken(token);
    return std::to_string(code) + "=" + token;
}

constexpr uint32_t kStates = 1u << xStateEC;
constexpr uint32_t kTimers = 1u << xTimerEC;
constexpr uint32_t kOperators = 1u << xOperatorEC;
constexpr uint32_t kRoutes = (1u << xChannelEC) | (1u << xSignalrouteEC);

struct ResolveCase {
    const char *text;
    uint32_t mask;
    std::function<IdNode *()> scope;
    std::function<IdNode *()> expected;
    // The whole captured output; an empty text means that the name was resolved without a word.
    const char *messages;
};

IdNode *Root() { return &SymbolTableRoot; }

}  // namespace

TEST(ResolveFixture, NamesQualifiersAndAmbiguity)
{
    nfBuild();
    const ResolveCase cases[] = {
        // Two exact matches in different scopes; a qualifier picks one.
        {"S", xSignalMask, Root, [] { return nullptr; }, "Name was ambiguous: S\n"},
        {"<<Block B1>> S", xSignalMask, Root, [] { return &nf.s1; }, ""},
        {"<<Block B2>> S", xSignalMask, Root, [] { return &nf.s2; }, ""},
        {"block B2 S", xSignalMask, Root, [] { return &nf.s2; }, ""},
        {"<<system FX/block B1:1>> S", xSignalMask, Root, [] { return &nf.s1; }, ""},
        {"<<Block B3>> S", xSignalMask, Root, [] { return nullptr; },
         "Name was not found: B3\n"},
        {"<<Block B>> S", xSignalMask, Root, [] { return nullptr; },
         "Name was ambiguous: B\n"},
        // Exact beats abbreviation; two abbreviations are ambiguous.
        {"P", xProcessMask, Root, [] { return &fx.P; }, ""},
        {"Wait", kStates, [] { return &nf.p2; }, [] { return &nf.wait; }, ""},
        {"Wa", kStates, [] { return &nf.p2; }, [] { return nullptr; }, "Name was ambiguous: Wa\n"},
        {"wait2", kStates, [] { return &nf.type; }, [] { return &nf.wait2; }, ""},
        // States and timers of a process of a type live in the type; met
        // through the type and through the process they are one node.
        {"Wait", kStates, Root, [] { return &nf.wait; }, ""},
        {"tick", kTimers, [] { return &nf.p2; }, [] { return &nf.tick; }, ""},
        {"ti", xSignalMask, Root, [] { return &nf.tick; }, ""},
        {"PT", xProcessMask, Root, [] { return nullptr; }, "Name was not found: PT\n"},
        {"<<block B2>> PT", 1u << xProcessTypeEC, Root, [] { return &nf.type; }, ""},
        // A pair of directions is one name: the first node.
        {"ch", xChannelMask, Root, [] { return &fx.chIn; }, ""},
        {"rPQ", kRoutes, Root, [] { return &fx.rPQ; }, ""},
        // Keywords.
        {"null", xProcessMask, Root, [] { return &xNullId; }, ""},
        {"env", xProcessMask, Root, [] { return xEnvProcessNode; }, ""},
        {"null", xSignalMask, Root, [] { return nullptr; }, "Name was not found: null\n"},
        {"(", xProcessMask, Root, [] { return nullptr; }, "No name found\n"},
        // Operators follow their sort.
        {"<<type Colour>> mix", kOperators, Root, [] { return &nf.mix; }, ""},
        {"mix", kOperators, [] { return &nf.colour; }, [] { return &nf.mix; }, ""},
        {"r", xLiteralMask, [] { return &nf.colour; }, [] { return &nf.red; }, ""},
    };
    for (const ResolveCase &c : cases) {
        // Resolve runs before Out, which switches off the capture that Resolve started.
        IdNode *node = Resolve(c.text, c.mask, c.scope());
        EXPECT_EQ(node, c.expected()) << c.text;
        EXPECT_EQ(Out(), c.messages) << c.text;
    }
}

TEST(ResolveFixture, QualifiedTextsResolveBack)
{
    nfBuild();
    EXPECT_STREQ(xIdNodeText(&nf.s1), "<<Block B1>> S");
    int checked = 0;
    // The walk calls itself, so it has to be a std::function that the lambda can refer to.
    std::function<void(IdNode *)> walk = [&](IdNode *scope) {
        for (IdNode *n = scope->first; n; n = n->suc) {
            // The nodes below come first, so a node that is skipped by its name still has its
            // inner names checked.
            walk(n);
            // Names that are not one word cannot be typed.
            if (!n->name || !n->name[0] || std::strpbrk(n->name, " -")) continue;
            IdNode *expected = n;
            if (n->kind == xChannelEC || n->kind == xSignalrouteEC) {
                auto *reverse = static_cast<xChannelIdNode *>(n)->reverse;
                // A channel or route with two directions has two nodes next to each other under
                // one name. For the second of them the resolver is expected to give the first,
                // which is the one whose suc is n.
                if (reverse && reverse->suc == n) expected = reverse;
            }
            // These kinds are looked up from their own parent. The others are looked up from the
            // root, where the text with its qualifier must be enough to find the node.
            bool plain = n->kind == xStateEC || n->kind == xTimerEC || n->kind == xFormalParEC ||
                         n->kind == xLiteralEC || n->kind == xVariableEC;
            std::string text = xIdNodeText(n);
            IdNode *found = Resolve(text, xKindBit(n->kind), plain ? n->parent : &SymbolTableRoot);
            EXPECT_EQ(found, expected) << text << " " << Out();
            // The message after EXPECT_EQ is built on a failure only, so this call is what
            // switches the capture off when the check passes.
            Out();
            checked++;
        }
    };
    walk(&SymbolTableRoot);
    // Keeps the test from passing when the walk finds few nodes or none.
    EXPECT_GT(checked, 30);
}

TEST(ResolveFixture, Restrictions)
{
    nfBuild();
    // Channels connected to the environment, and those conveying a signal.
    EXPECT_EQ(Resolve("ch", kRoutes, Root(), xEnvProcessNode), &fx.chIn);
    // The route exists but does not touch the environment, and a name ruled out by the restriction
    // is reported like an unknown one.
    EXPECT_EQ(Resolve("rPch", kRoutes, Root(), xEnvProcessNode), nullptr);
    EXPECT_EQ(Out(), "Name was not found: rPch\n");
    // With a signal as restriction the channel must convey it: ch carries a but not b.
    EXPECT_EQ(Resolve("ch", xChannelMask, Root(), &fx.a), &fx.chIn);
    EXPECT_EQ(Resolve("ch", xChannelMask, Root(), &fx.b), nullptr);
    // Signals that the environment can send.
    EXPECT_EQ(Resolve("a", xSignalMask, Root(), xEnvProcessNode), &fx.a);
    EXPECT_EQ(Resolve("b", xSignalMask, Root(), xEnvProcessNode), nullptr);
    // An empty line is enough here, since the listing reads nothing. Load is called to start and
    // empty the capture.
    Load("");
    xListNames(xSignalMask, &SymbolTableRoot, xEnvProcessNode, 0);
    // The listing obeys the same restriction as the resolver, so b is left out. Each name is
    // followed by a blank.
    EXPECT_EQ(Out(), "a ");
    // Processes that accept the signal.
    EXPECT_EQ(Resolve("P", xProcessMask, Root(), &fx.T), &fx.P);
    EXPECT_EQ(Resolve("Q", xProcessMask, Root(), &fx.T), nullptr);
}

TEST(ResolveFixture, Listings)
{
    nfBuild();
    Load("");
    xListNames(xChannelMask, &SymbolTableRoot, nullptr, 0);
    EXPECT_EQ(Out(), "ch ");
    Load("");
    xListNames(xChannelMask | xProcessMask, &SymbolTableRoot, nullptr, 1);
    // With 1 as the last argument each name has its kind in front, which is useful when the mask
    // joins several kinds.
    EXPECT_EQ(Out(), "Channel ch Process P Process R Process Q Process P2 ");
    Load("");
    xListNames(kStates, &nf.p2, nullptr, 0);
    // The states belong to the process type, but are listed from a process of that type too.
    EXPECT_EQ(Out(), "Wait Wait2 ");
    Load("");
    xListNames(xSignalMask, &SymbolTableRoot, nullptr, 0);
    // The two signals called S carry their block, as the bare name could not be typed back. The
    // timer tick appears because xSignalMask takes in timers.
    EXPECT_EQ(Out(), "a b <<Block B1>> S T <<Block B2>> S tick ");
}

TEST(ResolveFixture, ReadNameAnswers)
{
    nfBuild();
    int defaulted = 0;
    Load("-\n");
    // Null alone does not say why there is no node. With a default allowed, "-" sets defaulted and
    // prints nothing; with 0 in that place it leaves the flag at 0 and gives a message.
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 1, nullptr), nullptr);
    EXPECT_EQ(defaulted, 1);
    EXPECT_EQ(Out(), "");
    Load("-\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), nullptr);
    EXPECT_EQ(defaulted, 0);
    EXPECT_EQ(Out(), "Default name not allowed\n");
    // "}" and ";" are left for the caller.
    Load("} x\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), nullptr);
    // The "}" counts as a default even though the call does not allow one. The ";" below does so
    // only when the call allows it.
    EXPECT_EQ(defaulted, 1);
    // The token is still on the line: 21 is the code that the scanner gives for "}".
    EXPECT_EQ(NextToken(), "21=");
    Load("; Q\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 1, nullptr), nullptr);
    EXPECT_EQ(defaulted, 1);
    EXPECT_EQ(NextToken(), "9=");
    Load("; Q\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), nullptr);
    EXPECT_EQ(defaulted, 0);
    EXPECT_EQ(NextToken(), "9=");
    EXPECT_EQ(Out(), "No name found\n");
    // "?" lists the candidates and reads on.
    Load("? rest\n");
    EXPECT_EQ(xReadName("Channel name : ", xChannelMask, Root(), &defaulted, 0, nullptr), nullptr);
    // The word after "?" is not taken as the answer. The input ends after the list, so the result
    // is null without a message.
    EXPECT_EQ(Out(), "ch : ");
    Load("Q\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), &fx.Q);
    EXPECT_EQ(Out(), "");
    // A name as long as a line is read whole.
    std::string longName(3000, 'q');
    Load(longName + "\n");
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), nullptr);
    // All 3000 characters must come through the token, the resolver and the message.
    EXPECT_EQ(Out(), "Name was not found: " + longName + "\n");
}

TEST(ResolveFixture, ReadNameAtTheConsole)
{
    nfBuild();
    ForkResult r = RunInChild([] {
        Load("\n", xConsoleCS);
        // Load starts the capture, but here the child's real output is compared, so it is switched
        // off again.
        xCaptureOutputOff();
        int defaulted = 0;
        IdNode *node = xReadName("Channel name : ", xChannelMask, Root(), &defaulted, 0, nullptr);
        std::printf("[%s]", node ? node->name : "none");
        node = xReadName("Channel name : ", xChannelMask, Root(), &defaulted, 1, nullptr);
        std::printf("[%s %d]", node ? node->name : "none", defaulted);
        std::fflush(stdout);
    }, "?\nch\n\n");
    // The list takes the place of a second prompt after "?", and "ch" answers it. The second call
    // meets the empty line, which is the default at the console, so it gives no node and sets the
    // flag.
    EXPECT_EQ(r.out, "Channel name : ch : [ch]Channel name : [none 1]");
}

TEST(ResolveFixture, ReadNameGivesUpOnARemoteRequest)
{
    nfBuild();
    xValComLog = 0;   // no echo of the lines the request supplies
    int defaulted = 0;
    Load("\n", xRemoteCS);
    EXPECT_EQ(xReadName("Name : ", xChannelMask, Root(), &defaulted, 0, nullptr), nullptr);
    // The prompt is for the used-up line. The request then supplies an empty line, and the reader
    // gives up instead of asking again.
    EXPECT_EQ(Out(), "Name : ");
    Load("?\n", xRemoteCS);
    EXPECT_EQ(xReadName("Name : ", xChannelMask, Root(), &defaulted, 0, nullptr), nullptr);
    // The "?" prints the list, the end of its line prints it once more as the prompt, and the next
    // empty line ends the read.
    EXPECT_EQ(Out(), "ch : ch : ");
    Load("\n", xRemoteCS);
    EXPECT_EQ(xReadName("Name : ", xChannelMask, Root(), &defaulted, 1, nullptr), nullptr);
    EXPECT_EQ(defaulted, 1);
}

TEST(ResolveFixture, ReadNameReadsOnInACommandFile)
{
    nfBuild();
    FILE *file = CommandFile("Q\n");
    // Load sets the line and the source without resetting the monitor, so the file may be pushed
    // before it.
    ASSERT_EQ(xPushIncludeFile(file), 1);
    Load("\n");
    int defaulted = 0;
    EXPECT_EQ(xReadName("Name : ", xProcessMask, Root(), &defaulted, 0, nullptr), &fx.Q);
    // No prompt: only the echo of the file line.
    EXPECT_EQ(Out(), "Q\n");
}

TEST(ResolveFixture, ReadInstance)
{
    nfBuild();
    struct Case {
        const char *line;
        PId pid;           // 0: no instance
        // The process expected in the variable afterwards. It is set even where no instance is
        // found, as for "Q:3", so a caller must test the result and not the process.
        IdNode *process;
        const char *messages;
    } cases[] = {
        {"Q:2\n", 3, &fx.Q, ""},
        {"Q 2\n", 3, &fx.Q, ""},
        {"Q:1\n", 2, &fx.Q, ""},
        {"P\n", 1, &fx.P, ""},
        {"P:1\n", 1, &fx.P, ""},
        {"Q:3\n", 0, &fx.Q, "Instance with specified number is not active\n"},
        {"Q:0\n", 0, &fx.Q, "Instance with specified number is not active\n"},
        {"Q:x\n", 0, &fx.Q, "Illegal instance number\n"},
        {"Q -1\n", 0, &fx.Q, "Illegal instance number\n"},
        {"Q:99999999999\n", 0, &fx.Q, "Illegal instance number\n"},
        {"Q\n", 0, &fx.Q,
         "More than one active instance\nInstance number : Illegal instance number\n"},
        {"Q)\n", 0, &fx.Q, ""},
        {"R\n", 0, &fx.R, "No active instance\n"},
        {"-\n", 0, nullptr, "More than one active process\n"},
        {"null\n", 0, &xNullId, ""},
        {"env\n", xEnvPId, xEnvProcessNode, ""},
        {"Foo\n", 0, nullptr, "Name was not found: Foo\n"},
    };
    for (const Case &c : cases) {
        Load(c.line);
        // Starts at a process that most rows do not name, so a value left unwritten would show.
        // The rows for "-" and "Foo" expect it to be replaced by null.
        IdNode *process = &fx.R;
        ProcessInstance *instance = xReadInstance("Process : ", &process, nullptr);
        EXPECT_EQ(instance ? instance->self : 0, c.pid) << c.line;
        EXPECT_EQ(process, c.process) << c.line;
        EXPECT_EQ(Out(), c.messages) << c.line;
    }
    // "(Q)": the ")" is left for the caller.
    Load("Q)\n");
    // The pointer for the process may be null when the caller does not want it.
    xReadInstance("Process : ", nullptr, nullptr);
    EXPECT_EQ(NextToken(), "12=");
}

TEST(ResolveFixture, ReadInstanceAsksForTheNumber)
{
    nfBuild();
    ForkResult r = RunInChild([] {
        Load("Q\n", xConsoleCS);
        // Each Load starts the capture again, so it has to be switched off after each one for the
        // prompts to reach the child's output.
        xCaptureOutputOff();
        ProcessInstance *instance = xReadInstance("Process : ", nullptr, nullptr);
        std::printf("[%d]", instance ? instance->self : 0);
        Load("Q:?\n", xConsoleCS);
        xCaptureOutputOff();
        instance = xReadInstance("Process : ", nullptr, nullptr);
        std::printf("[%d]", instance ? instance->self : 0);
        std::fflush(stdout);
    }, "2\n1\n");
    // For "Q" the number is asked for, and 2 gives Q:2 with PId 3. For "Q:?" the active numbers 1
    // and 2 are listed as the prompt, and 1 gives Q:1 with PId 2.
    EXPECT_EQ(r.out, "More than one active instance\nInstance number : [3]1 2 : [2]");
}

TEST(ResolveFixture, ExactSearches)
{
    nfBuild();
    // These searches ignore case but take no abbreviation, so "Wai" finds nothing. From the
    // process p2 the search also reaches the timer in its type.
    EXPECT_EQ(xFindByName("TICK", &nf.p2, kTimers), &nf.tick);
    EXPECT_EQ(xFindByName("s", &nf.block2, xSignalMask), &nf.s2);
    EXPECT_EQ(xFindByName("Wai", &nf.type, kStates), nullptr);
    // This search goes outward from the given scope. S is therefore s2 from the type in block B2
    // and s1 from process P, and a, which is declared further out, is found as well. The timer
    // tick does not enclose P or lie beside its scopes, so the last search gives null.
    EXPECT_EQ(xFindByNameInScope("S", &nf.type, xSignalMask), &nf.s2);
    EXPECT_EQ(xFindByNameInScope("S", &fx.P, xSignalMask), &nf.s1);
    EXPECT_EQ(xFindByNameInScope("a", &nf.type, xSignalMask), &fx.a);
    EXPECT_EQ(xFindByNameInScope("b2", &fx.P, 1u << xBlockEC), &nf.block2);
    EXPECT_EQ(xFindByNameInScope("tick", &fx.P, kTimers), nullptr);
}

TEST(ResolveFixture, ViewdeckQueries)
{
    nfBuild();
    xViewdeckQueryAnswer = xAnswerNameQuery;
    // The length counts the closing zero: three characters and the zero make 4. The digit picks
    // the question, 1 for the parameters of a signal and 3 for the literals of a sort.
    EXPECT_STREQ(xHandleViewdeckQuery("[1b", 4), "0 1.(integer)\n");
    EXPECT_STREQ(xHandleViewdeckQuery("[1a", 4), "0 ");
    // A failed lookup is answered with the same "0 " in front and the message as its text. An
    // unknown digit, as in the last query, gives the bare "0 ", just like a signal without
    // parameters.
    EXPECT_STREQ(xHandleViewdeckQuery("[1S", 4), "0 Name was ambiguous: S\n");
    EXPECT_STREQ(xHandleViewdeckQuery("[3Colour", 9), "0 red green ");
    EXPECT_STREQ(xHandleViewdeckQuery("[9x", 4), "0 ");
}
