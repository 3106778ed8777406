// FX with names that clash: besides FX's own nodes (processes P, R and Q
// with two instances of Q, the channel pair "ch"), block B1 and a second
// block B2 both define a signal S; B2 holds the process type PT (timer tick,
// states Wait and Wait2) and the process P2 of type PT, and the enumeration
// sort Colour (literals red, green) followed by its operator mix.
#pragma once

#include "kernel/idnode.h"
#include "tests/support/fx_fixture.h"

struct NfNodes {
    xBlockIdNode block2;
    xSignalIdNode s1, s2;     // S in B1, S in B2
    xPrsIdNode type, p2;      // PT, P2
    xSignalIdNode tick;
    xStateIdNode wait, wait2;
    xSortIdNode colour;
    xLiteralIdNode red, green;
    xPrdIdNode mix;
};

extern NfNodes nf;

// FX built and its start transitions run, then the extra nodes added.
void nfBuild();
