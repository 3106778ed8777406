// The test configuration of a TTCN suite: PCOs and their types, and for
// concurrent TTCN the test components, their coordination points and one
// component configuration. The tables exist only while a suite is written or
// a test case listed: built from the environment channels, freed after.
#pragma once
#include <cstdio>

#include "kernel/lists.h"
#include "kernel/sortedlist.h"

struct PcoType {
    char *name;
    int role;   // 0 "", 1 "LT", 2 "UT"
};

struct Pco {
    char *name;
    PcoType *type;
    int role;
};

struct CoordinationPoint {
    char *name;
};

struct TestComponent {
    char *name;
    int role;   // 0 MTC, 1 PTC
    int pcos;
    int cps;
};

struct ComponentUse {
    TestComponent *component;
    SortedStringList *pcoNames;
    SortedStringList *cpNames;
};

struct PcoLink {
    Pco *pco;
    TestComponent *component;
};

struct CpLink {
    CoordinationPoint *cp;
    TestComponent *first;
    TestComponent *second;
};

struct TestComponentConfig {
    char *name;
    SortedStringList *uses;   // ComponentUse by component name
    PtrList pcoLinks;         // of PcoLink
    PtrList cpLinks;          // of CpLink
};

// The five tables, keyed by name in ascending order; null when empty.
extern SortedStringList *xPcoTypes;
extern SortedStringList *xPcos;
extern SortedStringList *xCoordinationPoints;
extern SortedStringList *xTestComponents;
extern SortedStringList *xTestComponentConfigs;
extern TestComponentConfig *xSelectedTestComponentConfig;

void xAddPcoType(const char *name, int role);
// Creates the PCO type with the PCO's role when it is missing.
void xAddPco(const char *name, const char *typeName, int role);
void xAddCoordinationPoint(const char *name);
void xAddTestComponent(const char *name, int role, int pcos, int cps);
void xAddTestComponentConfig(const char *name);
void xConnectPcoInConfig(const char *pco, const char *component, const char *config);
void xConnectCpInConfig(const char *cp, const char *first, const char *second, const char *config);
// None selected when the name is unknown.
void xSelectTestComponentConfig(const char *name);
int xIsPCOConnectedWithComponent(const char *pco, const char *component);

// Builds the tables from the environment channels (null-terminated names,
// in channel order); with concurrent set also the components, CPs and the
// default configuration, which is selected. The writers follow that choice.
void xBuildTestConfigurationOf(const char *const *channels, int concurrent);
// The same over the environment's channels and the Concurrent TTCN option.
void xBuildTestConfiguration();
// Empties every table and clears the selected configuration.
void xFreeTestConfiguration();

void xWritePcoDcls(FILE *file);
void xWriteTCompDcls(FILE *file);
void xWriteCMTypes(FILE *file);
void xWriteCMConstraints(FILE *file);

// The component connected with a PCO, and the CP of a component towards the
// MTC, in the selected configuration; null when there is none.
TestComponent *xComponentOfPco(const char *pco);
CoordinationPoint *xCpTowardsMtc(const char *component);
