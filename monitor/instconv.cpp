#include "monitor/instconv.h"

#include <strings.h>

PtrList xInstanceConversions = nullptr;

const char *xInstanceConversionOf(const char *name)
{
    int n = xListLength(xInstanceConversions);
    for (int i = 0; i + 1 < n; i += 2)
        if (strcasecmp(static_cast<const char *>(xInstanceConversions[i]), name) == 0)
            return static_cast<const char *>(xInstanceConversions[i + 1]);
    return nullptr;
}
