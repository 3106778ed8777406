// Reference-expression text on arbitrary bytes: parse it into an operator
// tree, check the parent links and release it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"

namespace {

// Aborts at the first child whose parent is not the node it hangs from, else goes down into it.
// The root's own parent link is not looked at.
void checkLinks(const MSCOperatorNode *node)
{
    for (const MSCOperatorNode *child : {node->left, node->right}) {
        if (!child)
            continue;
        if (child->parent != node)
            std::abort();
        checkLinks(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        xInitAllocator();
        xInitMonitorIO();
        ready = true;
    }
    // The copy adds the terminator the parser needs; a zero byte in the input ends the expression
    // there.
    std::string text(reinterpret_cast<const char *>(data), size);
    xCaptureOutputOn();
    xResetResult();
    MSCOperatorNode *tree = xParseRefExpr(text.c_str());
    xCaptureOutputOff();
    // Without a tree there are no links to check, but both releases still run.
    if (tree)
        checkLinks(tree);
    xMSCReleaseOperatorTree(&tree);
    xMSCRelease();
    return 0;
}
