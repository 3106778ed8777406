// The predefined package: its sorts, literals and type information.
#pragma once

void xInitPredefined();
