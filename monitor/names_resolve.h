// Name resolution lives in monitor/resolve.h; this name stays for its
// includers.
#pragma once
#include "monitor/resolve.h"
