// Reading a PId: an instance chosen by name and number, or null.
#include "kernel/pid_read.h"

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/reader_internal.h"

int xReadPId(PId *pid)
{
    constexpr uint32_t processes = 1u << xProcessEC;
    if (!xPIdsIgnored()) {
        IdNode *process = nullptr;
        ProcessInstance *instance = xReadInstance("(PId) : ", &process, nullptr);
        if (process == &xNullId) {
            *pid = xNullPId;
            return 1;
        }
        if (!instance)
            return 0;
        *pid = instance->self;
        return 1;
    }
    // While PIds are ignored only the name is read; the PId stays as it is.
    std::string text;
    int code = xRdTokenPrompt("(PId) : ", nullptr, text);
    IdNode *scope = &SymbolTableRoot;
    IdNode *node = xResolveName(code, text.c_str(), processes, &scope, nullptr);
    if (!node)
        return 0;
    if (node == &xNullId || node == xEnvProcessNode)
        return 1;
    code = xRdToken(text);
    if (code == xxColon) {
        code = xRdToken(text);
        if (code != xxId)
            xRdUnscan(code, text);
    } else {
        xRdUnscan(code, text);
    }
    return 1;
}
