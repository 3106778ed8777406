// Test values and the signal definitions of the environment.
#pragma once

void xAddDefaultTestValues();
void xUpdateAllSignalDefinitions();
void xCmdExtractSignalDefinitionsFromMSC();
