// Reading each file of a load by its kind and loading the MSCs it
// references. The chain of MSCs being loaded stops a reference back into
// it, which would otherwise load copies without end.
#include "mscinput/loader.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/options.h"
#include "mscinput/checkcond.h"
#include "mscinput/classify.h"
#include "mscinput/editorload.h"
#include "mscinput/findref.h"
#include "mscinput/hmscbuild.h"
#include "mscinput/hmscdiagram.h"
#include "mscinput/hmsctext.h"
#include "mscinput/msc.h"
#include "mscinput/msctext.h"
#include "mscinput/mscparse.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"

namespace {

// Holds the text behind the pointer that fail hands out, which stays good until the next fail.
std::string messageText;
// Names of the MSCs whose references are being followed, outermost first. A finished MSC is taken
// off again, so two sibling references to one MSC load it twice, while a chain from A to B and
// back to A is refused.
std::vector<std::string> loading;

int fail(const char **message, const std::string &text)
{
    messageText = text;
    *message = messageText.c_str();
    return 0;
}

bool beingLoaded(const char *name)
{
    for (const std::string &n : loading)
        if (strcasecmp(n.c_str(), name) == 0)
            return true;
    return false;
}

// A basic MSC from MSC text; path is the file read, keptPath the one named.
int loadText(const char *path, const char *keptPath, MSCDiagram **out, const char **message)
{
    char *name = nullptr;
    if (!xLoadMscText(path, message, &name))
        return 0;
    xMSCParseName = name;
    xMSCParseFile = keptPath;
    xMSCParseDiagramNumber = xMSCNumberCounter;
    // The parser appends to this list, so anything left in it would become part of the new
    // diagram.
    xMSCCurrentInstances = nullptr;
    int parsed = xMSCParse(message);
    xMSCParseName = xMSCParseFile = nullptr;
    if (!parsed) {
        xFreeMscText(&name);
        // A failed parse leaves the instances converted so far in the list, still to be freed
        // here.
        xMSCReleaseCurrentInstances();
        return 0;
    }
    MSCDiagram *diagram = xMSCNewDiagram(0, name, keptPath);
    xFreeMscText(&name);
    diagram->instances = xMSCCurrentInstances;
    // The diagram owns the instances now. Were the list kept, the release in failLoad would reach
    // them a second time.
    xMSCCurrentInstances = nullptr;
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        i->diagram = diagram;
    *out = diagram;
    return 1;
}

// An HMSC read by either reader; its per-file record is freed either way.
int loadHmsc(const char *path, bool fromText, MSCDiagram **out, const char **message)
{
    HmscDiagram hmsc;
    const char *read = nullptr;
    int ok = fromText ? xReadHmscText(path, &hmsc, &read) : xReadHmscDiagram(path, &hmsc, &read);
    if (!ok) {
        // Copied before the record is freed, so that the message does not depend on memory
        // belonging to it.
        std::string text = read ? read : "";
        xFreeHmscDiagram(&hmsc);
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        return fail(message, text);
    }
    ok = xMSCBuildHmsc(&hmsc, out, message);
    xFreeHmscDiagram(&hmsc);
    if (ok)
        (*out)->fileName = xDupString(path);
    return ok;
}

int readFile(const char *path, MSCDiagram **out, const char **message)
{
    int kind = 0;
    const char *why = nullptr;
    if (!xClassifyMscFile(path, &kind, &why))
        return fail(message, why ? std::string(why) + "\n" : "");
    switch (kind) {
    case xMscFileMscText: return loadText(path, path, out, message);
    case xMscFileMscDiagram: {
        std::string text;
        if (!xMSCConvertDiagram(path, &text, message))
            return 0;
        // The converted text is what gets read, but the diagram's own path goes into messages and
        // the record. The converted file is removed whether or not the load succeeded.
        int ok = loadText(text.c_str(), path, out, message);
        xMSCRemoveConverted(text.c_str());
        return ok;
    }
    case xMscFileHmscDiagram: return loadHmsc(path, false, out, message);
    case xMscFileHmscText: return loadHmsc(path, true, out, message);
    default: return fail(message, "Not an MSC file.\n");
    }
}

int loadReference(const char *name, const char *referringFile, MSCDiagram **slot, const char **message)
{
    // Tests the name as the reference gives it, before looking for a file. xMSCLoadWithReferences
    // tests again with the name the file itself carries, since the two can differ.
    if (beingLoaded(name))
        return fail(message, std::string("Recursive MSC reference: ") + name + "\n");
    char *file = xMSCFindReference(name, referringFile);
    // The message is empty but set, so callers still get a string to print.
    if (!file)
        return fail(message, "");
    int ok = xMSCLoadWithReferences(file, message, slot);
    xFree(file);
    return ok;
}

// Loads the MSC at each reference leaf and links it back to its node. Binary operators recurse
// into the left operand and loop on into the right, so a long right-leaning chain uses no stack;
// loop, exc and opt have their operand on the left. A null node ends the walk as a success.
int loadTree(MSCOperatorNode *node, const char *file, const char **message)
{
    while (node) {
        switch (node->kind) {
        case xMscOpPar: case xMscOpSeq: case xMscOpAlt:
            if (!loadTree(node->left, file, message))
                return 0;
            node = node->right;
            break;
        case xMscOpLoop: case xMscOpExc: case xMscOpOpt: node = node->left; break;
        case xMscOpReference:
            if (!loadReference(node->name ? node->name : "", file, &node->referenced, message))
                return 0;
            node->referenced->refOperator = node;
            return 1;
        default: return 1;
        }
    }
    return 1;
}

// The MSC a reference event names: its text read as an expression, so that
// blanks and a substitution do not become part of the name.
std::string referencedName(const char *text)
{
    // A text that does not read as a single reference is used as it stands. The name is copied out
    // before the tree holding it is released.
    MSCOperatorNode *tree = xParseRefExpr(text ? text : "");
    std::string name = tree && tree->kind == xMscOpReference && tree->name ? tree->name : text ? text : "";
    xMSCReleaseOperatorTree(&tree);
    return name;
}

int loadReferences(MSCDiagram *diagram, const char **message)
{
    const char *file = diagram->fileName ? diagram->fileName : "";
    if (diagram->kind == 1) {
        // In an HMSC, a node of kind 4 names one MSC and a node of kind 5 holds an operator tree.
        // The array ends at a null entry.
        for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
            HMSCNode *node = diagram->nodes[i];
            if (node->kind == 4) {
                if (!loadReference(node->text ? node->text : "", file, &node->referenced, message))
                    return 0;
                node->referenced->refNode = node;
            } else if (node->kind == 5 && !loadTree(node->tree, file, message)) {
                return 0;
            }
        }
        return 1;
    }
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            // linkReferences has given the copies on the other instances a master, so a reference
            // that spans all instances is loaded once, from the first instance.
            if (e->kind == xMscEvReference && !e->master) {
                if (!loadReference(referencedName(e->text).c_str(), file, &e->referenced, message))
                    return 0;
                e->referenced->refEvent = e;
            } else if (e->kind == xMscEvExpression && e->tree && !e->master &&
                       !loadTree(e->tree, file, message)) {
                return 0;
            }
        }
    return 1;
}

}  // namespace

int xMSCLoadWithReferences(const char *path, const char **message, MSCDiagram **diagram)
{
    *diagram = nullptr;
    MSCDiagram *read = nullptr;
    if (!readFile(path, &read, message))
        return 0;
    if (beingLoaded(read->name)) {
        // Copied because the diagram that holds the name is released before the message is built.
        std::string name = read->name;
        xMSCReleaseDiagram(&read);
        return fail(message, "Recursive MSC reference: " + name + "\n");
    }
    loading.push_back(read->name);
    int ok = loadReferences(read, message);
    // Taken off before the result is looked at, so that a failure does not leave the name behind
    // to block a later sibling.
    loading.pop_back();
    if (!ok) {
        xMSCReleaseDiagram(&read);
        return 0;
    }
    *diagram = read;
    return 1;
}

namespace {

// Declared ahead because envInTree and envInstance call each other: trees hold diagrams, and
// diagrams hold trees.
MSCInstance *envInstance(MSCDiagram *diagram);

MSCInstance *envInTree(MSCOperatorNode *node)
{
    if (!node)
        return nullptr;
    if (node->kind == xMscOpReference)
        return envInstance(node->referenced);
    MSCInstance *found = envInTree(node->left);
    return found ? found : envInTree(node->right);
}

// The instance that xMSCFindEnvInstance finds by position.
MSCInstance *envInstance(MSCDiagram *diagram)
{
    if (!diagram)
        return nullptr;
    if (diagram->kind == 1) {
        for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
            HMSCNode *node = diagram->nodes[i];
            MSCInstance *found = node->kind == 4 ? envInstance(node->referenced)
                                 : node->kind == 5 ? envInTree(node->tree)
                                                   : nullptr;
            if (found)
                return found;
        }
        return nullptr;
    }
    // The position counts from the head of the list, so 2 steps over two instances. With -1 the
    // loop does not run and the final test gives null.
    int position = xMSCFindEnvInstance(diagram);
    MSCInstance *i = diagram->instances;
    for (; i && position > 0; position--)
        i = i->next;
    return position == 0 ? i : nullptr;
}

// Every failure leaves nothing loaded.
int failLoad(const char **errorText, const char *text)
{
    xMSCReleaseCurrentInstances();
    xMSCRelease();
    xClearCheckConditions();
    // With a null text, the message already stored by the failing call is kept.
    if (text)
        *errorText = text;
    return 0;
}

}  // namespace

int xMSCLoadForVerification(const char *path, const char **errorText)
{
    // The previous load is dropped before the new file is looked at, so a failed load does not
    // bring it back.
    xMSCRelease();
    xClearCheckConditions();
    xMSCResetLoadCounters();
    xMSCEnvInstanceIndex = 0;
    loading.clear();
    MSCDiagram *root = nullptr;
    if (!xMSCLoadWithReferences(path, errorText, &root))
        return failLoad(errorText, nullptr);
    // Set before the remaining steps because xMSCComputeTestValues walks xLoadedMsc, and failLoad
    // is given no root to release.
    xLoadedMsc = root;
    if (xMSCParUsed && xMscSearchMode == 1)
        return failLoad(errorText, "Par operator is not supported if verification mode\n");
    xMSCNormaliseInstances(root);
    if (const char *error = xMSCExpandInline(root))
        return failLoad(errorText, error);
    xMSCComputeTestValues();
    // The index is global: a position in one MSC's list is not.
    MSCInstance *env = envInstance(root);
    // Looked up after the inline expansion, which can change which MSCs are reached. The index is
    // 0 when no such instance is found.
    xMSCEnvInstanceIndex = env ? env->globalIndex : 0;
    return 1;
}
