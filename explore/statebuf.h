// The state serialisation buffer and the holds-pointers test of sorts.
#pragma once

#include "explore/serial.h"
