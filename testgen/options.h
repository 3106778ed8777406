// The test generator's option cells, their commands, and how they are shown,
// saved and reset.
#pragma once
#include <cstdint>

// Directories end in '/'; the getters give a new copy (xFreeText) or null.
char *xGetMSCTestCasesDirectory();
void xSetMSCTestCasesDirectory(const char *directory);
char *xGetMSCTestStepsDirectory();
void xSetMSCTestStepsDirectory(const char *directory);

// The bit count is kept in 64 bits: 8 x bytes overflows 32 bits.
int32_t xGetCasewrightHashTableSize();
int64_t xGetCasewrightHashTableBits();
void xSetCasewrightHashTableSize(int32_t bytes);
int32_t xGetCasewrightDepth();
void xSetCasewrightDepth(int32_t depth);

// Choice cells hold the index into their value names (see xCasewrightValueName).
enum xCasewrightChoice {
    xcwStateSpaceOptions,   // On, Off
    xcwGenerationMode,      // Partial-Ordering, Total-Ordering
    xcwSignalMapping,       // ASP, PDU
    xcwCompatibility,       // Standard, Vexel
    xcwTestStepsFormat,     // Global, Local, Inline
    xcwConcurrentTTCN,      // On, Off
    xcwGlobalTimer,         // On, Off
    xcwTimerOptimization,   // On, Off
    xcwChoiceCount
};
int xGetCasewrightChoice(xCasewrightChoice option);
void xSetCasewrightChoice(xCasewrightChoice option, int value);
const char *xCasewrightValueName(xCasewrightChoice option, int value);

void xDefaultCasewrightOptions();
void xPrintCasewrightOptions();
void xWriteCasewrightOptions(int all);

// Whether a configuration is defined, and clearing it, as the configuration
// module answers them.
int xCasewrightConfigurationDefined();
void xClearCasewrightConfigurationSilently();
