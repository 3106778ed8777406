// The predefined package: its sorts, literals, the range checks of the sorts
// that restrict another sort, and the arithmetic on time values.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"

// Value of Time and Duration. Normalised: nanoseconds within +-999999999 and
// of the same sign as the seconds (either may be 0).
struct TimeValue {
    int32_t s;
    int32_t ns;
};

extern xPackageIdNode xPredefinedPackage;       // "Predefined"
extern xSortIdNode xBooleanSortNode;
extern xLiteralIdNode xFalseLiteralNode;
extern xLiteralIdNode xTrueLiteralNode;
extern xSortIdNode xBitSortNode;
extern xSortIdNode xBit_stringSortNode;
extern xSortIdNode xCharacterSortNode;
extern xSortIdNode xCharstringSortNode;
extern xSortIdNode xDurationSortNode;
extern xSortIdNode xIA5StringSortNode;
extern xSortIdNode xIntegerSortNode;
extern xSortIdNode xNaturalSortNode;
extern xSortIdNode xNullSortNode;
extern xSortIdNode xNumericStringSortNode;
extern xSortIdNode xObject_identifierSortNode;
extern xSortIdNode xOctetSortNode;
extern xSortIdNode xOctet_stringSortNode;
extern xSortIdNode xPidSortNode;
extern xSortIdNode xPrintableStringSortNode;
extern xSortIdNode xRealSortNode;
extern xSortIdNode xTimeSortNode;
extern xSortIdNode xVisibleStringSortNode;

// Registers the package, its 19 sorts and the two Boolean literals.
void xInitPredefined();

// Range checks, given the address of a value: 1 when it belongs to the sort.
int32_t xTestNatural(void *value);
int32_t xTestIA5String(void *value);
int32_t xTestNumericString(void *value);
int32_t xTestPrintableString(void *value);

// Generic Charstring equality (temporary operands are released).
int xEqCharstring(char **a, char **b);

TimeValue xTimeAdd(TimeValue a, TimeValue b);
TimeValue xTimeNegate(TimeValue a);
int xTimeLess(TimeValue a, TimeValue b);
int xTimeEqual(TimeValue a, TimeValue b);
TimeValue xMakeTime(int32_t seconds, int32_t nanoseconds);
