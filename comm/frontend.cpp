// The MSC text of the current path comes with the MSC log file.
#include "comm/sbclient.h"

void xWriteMscPath(FILE *) {}
