#include "kernel/pid.h"

// Until instances carry names, every instance PId reads as not valid.
const char *xWritePId(const PId *pid)
{
    switch (*pid) {
    case xNullPId: return "null";
    case xStoppedPId: return "Stopped PId";
    case xEnvPId: return "env";
    case xUndefinedPId: return "Undefined PId";
    default: return "Not valid PId";
    }
}
