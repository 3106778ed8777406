// The test configuration tables, their building from the environment
// channels, their TTCN-MP declarations and their freeing.
#include "testgen/testconfig.h"

#include <cstring>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "kernel/idnode.h"
#include "testgen/conf.h"
#include "testgen/options.h"

// Keeps the test configuration in five name-keyed tables and writes it as TTCN-MP declarations.
// xBuildTestConfiguration collects the channel names and xBuildTestConfigurationOf fills the
// tables; the writers and lookups then read them until xFreeTestConfiguration. The tables own
// their records, while uses and links merely point into them. PCOs, components and coordination
// points must therefore be added before they are connected, since a connection looks them up once
// and keeps what it finds, null included.
SortedStringList *xPcoTypes = nullptr;
SortedStringList *xPcos = nullptr;
SortedStringList *xCoordinationPoints = nullptr;
SortedStringList *xTestComponents = nullptr;
SortedStringList *xTestComponentConfigs = nullptr;
// Points at a record owned by xTestComponentConfigs, so it is never freed through this pointer.
TestComponentConfig *xSelectedTestComponentConfig = nullptr;

namespace {

// The writers index both arrays directly with the stored role: 0 to 2 is valid for PCOs and their
// types, 0 or 1 for components.
const char *const roleTexts[] = {"", "LT", "UT"};
const char *const componentRoles[] = {"MTC", "PTC"};
// The choice made at the last build. The writers follow it rather than the option, so their output
// matches the tables even if the option changes in between.
int builtConcurrent = 0;

// The record starts zeroed, so link lists and pointers that are not set afterwards are null.
template <class T>
T *fresh()
{
    return static_cast<T *>(xCalloc(1, sizeof(T)));
}

// Null both for a missing table and for an unknown name. The cast is unchecked: T has to be the
// record type of that table.
template <class T>
T *find(SortedStringList *table, const char *name)
{
    SortedListItem *item = table ? xSortedListFind(table, name) : nullptr;
    return item ? static_cast<T *>(xSortedListData(item)) : nullptr;
}

// Serves the records that own nothing but their name. It reads the first member as a char pointer,
// so name must stay first in those structs.
void freeNamed(void *record)
{
    // Every record begins with its own name.
    xFree(*static_cast<char **>(record));
    xFree(record);
}

// The component is left alone, because it belongs to xTestComponents.
void freeUse(void *record)
{
    auto *use = static_cast<ComponentUse *>(record);
    xSortedListFree(use->pcoNames);
    xSortedListFree(use->cpNames);
    xFree(use);
}

// Frees the link itself; the records it joins belong to their tables.
void freeLink(void **slot)
{
    xFree(*slot);
    *slot = nullptr;
}

void freeConfig(void *record)
{
    auto *c = static_cast<TestComponentConfig *>(record);
    xFree(c->name);
    xSortedListFreeWithData(c->uses, freeUse);
    xHeapListFreeAll(&c->pcoLinks, freeLink);
    xHeapListFreeAll(&c->cpLinks, freeLink);
    xFree(c);
}

// Adds a record under its name; one already there is freed.
void put(SortedStringList **table, const char *name, void *record, void (*freeRecord)(void *))
{
    // Tables are created on first use, which is why an empty one is null.
    if (!*table) *table = xSortedListNew();
    SortedListItem *old = xSortedListFind(*table, name);
    // Uses and links hold plain pointers to records, so a name that is already connected must not
    // be added again: the old record is gone after this.
    if (old) freeRecord(xSortedListData(old));
    xSortedListAddData(*table, name, record);
}

// Creates the configuration on demand. The second lookup is needed because adding returns nothing.
TestComponentConfig *configNamed(const char *name)
{
    TestComponentConfig *c = find<TestComponentConfig>(xTestComponentConfigs, name);
    if (!c) {
        xAddTestComponentConfig(name);
        c = find<TestComponentConfig>(xTestComponentConfigs, name);
    }
    return c;
}

ComponentUse *useOf(TestComponentConfig *config, const char *component)
{
    ComponentUse *use = find<ComponentUse>(config->uses, component);
    if (!use) {
        use = fresh<ComponentUse>();
        // Looked up only when the use is created. A component added later would not be filled in,
        // so components come first.
        use->component = find<TestComponent>(xTestComponents, component);
        use->pcoNames = xSortedListNew();
        use->cpNames = xSortedListNew();
        put(&config->uses, component, use, freeUse);
    }
    return use;
}

void write(FILE *file, const std::string &text)
{
    std::fputs(text.c_str(), file);
}

// The leading blank belongs to the result: two names give " A, B" and an empty list gives "", so
// the keyword before it then stands alone.
std::string names(SortedStringList *list)
{
    std::string out;
    for (SortedListItem *i = xSortedListFirst(list); i; i = i->next)
        out += std::string(out.empty() ? " " : ", ") + xSortedListKey(i);
    return out;
}

}  // namespace

void xAddPcoType(const char *name, int role)
{
    auto *t = fresh<PcoType>();
    t->name = xConfDup(name);
    t->role = role;
    put(&xPcoTypes, name, t, freeNamed);
}

void xAddPco(const char *name, const char *typeName, int role)
{
    // Adding the type only when it is missing keeps the record that earlier PCOs point at; adding
    // it again would free that record. It also ensures that p->type is set, which xWritePcoDcls
    // relies on.
    if (!find<PcoType>(xPcoTypes, typeName)) xAddPcoType(typeName, role);
    auto *p = fresh<Pco>();
    p->name = xConfDup(name);
    p->type = find<PcoType>(xPcoTypes, typeName);
    p->role = role;
    put(&xPcos, name, p, freeNamed);
}

void xAddCoordinationPoint(const char *name)
{
    auto *cp = fresh<CoordinationPoint>();
    cp->name = xConfDup(name);
    put(&xCoordinationPoints, name, cp, freeNamed);
}

// The counts are stored as given and written as they are, not derived from the connections, so the
// caller keeps the two in step.
void xAddTestComponent(const char *name, int role, int pcos, int cps)
{
    auto *c = fresh<TestComponent>();
    c->name = xConfDup(name);
    c->role = role;
    c->pcos = pcos;
    c->cps = cps;
    put(&xTestComponents, name, c, freeNamed);
}

void xAddTestComponentConfig(const char *name)
{
    auto *c = fresh<TestComponentConfig>();
    c->name = xConfDup(name);
    c->uses = xSortedListNew();
    put(&xTestComponentConfigs, name, c, freeConfig);
}

void xConnectPcoInConfig(const char *pco, const char *component, const char *config)
{
    TestComponentConfig *c = configNamed(config);
    ComponentUse *use = useOf(c, component);
    // The connection is recorded twice: the name list answers xIsPCOConnectedWithComponent and the
    // declarations, the link answers xComponentOfPco.
    xSortedListAdd(use->pcoNames, pco);
    auto *link = fresh<PcoLink>();
    // Null when the PCO is unknown; xComponentOfPco skips such a link.
    link->pco = find<Pco>(xPcos, pco);
    link->component = use->component;
    xHeapListAppend(&c->pcoLinks, link);
}

void xConnectCpInConfig(const char *cp, const char *first, const char *second, const char *config)
{
    TestComponentConfig *c = configNamed(config);
    // Both ends list the coordination point, so xCpTowardsMtc can start from either component.
    xSortedListAdd(useOf(c, first)->cpNames, cp);
    xSortedListAdd(useOf(c, second)->cpNames, cp);
    auto *link = fresh<CpLink>();
    link->cp = find<CoordinationPoint>(xCoordinationPoints, cp);
    link->first = find<TestComponent>(xTestComponents, first);
    link->second = find<TestComponent>(xTestComponents, second);
    xHeapListAppend(&c->cpLinks, link);
}

void xSelectTestComponentConfig(const char *name)
{
    xSelectedTestComponentConfig = find<TestComponentConfig>(xTestComponentConfigs, name);
}

int xIsPCOConnectedWithComponent(const char *pco, const char *component)
{
    // Without a selected configuration the answer is a silent 0, while an unknown or null
    // component is reported as an internal error.
    if (!xSelectedTestComponentConfig) return 0;
    ComponentUse *use = component ? find<ComponentUse>(xSelectedTestComponentConfig->uses, component) : nullptr;
    if (!use) {
        std::string text = std::string("\nError in function xIsPCOConnectedWithComponent: \nComponent ") +
                           (component ? component : "without name") + " not found.\n";
        xInternalError(text.c_str());
        return 0;
    }
    return xSortedListFind(use->pcoNames, pco) != nullptr;
}

// Expects empty tables. For channels A and B, concurrent, it makes PCOs A and B, a Master with no
// PCO and two CPs, and the components PTC_A and PTC_B with one PCO and one CP each, joined to
// Master by CP_A and CP_B.
void xBuildTestConfigurationOf(const char *const *channels, int concurrent)
{
    builtConcurrent = concurrent;
    int count = 0;
    for (int i = 0; channels[i]; i++, count++)
        xAddPco(channels[i], "PCO_Type", 1);
    // Leaves no configuration selected, so xComponentOfPco and xCpTowardsMtc return null.
    if (!concurrent) return;
    const char *config = "Default_Configuration";
    xAddTestComponentConfig(config);
    xAddTestComponent("Master", 0, 0, count);
    for (int i = 0; channels[i]; i++) {
        std::string ptc = std::string("PTC_") + channels[i], cp = std::string("CP_") + channels[i];
        // The component and its coordination point must exist before the two connections below
        // look them up.
        xAddTestComponent(ptc.c_str(), 1, 1, 1);
        xAddCoordinationPoint(cp.c_str());
        xConnectPcoInConfig(channels[i], ptc.c_str(), config);
        xConnectCpInConfig(cp.c_str(), "Master", ptc.c_str(), config);
    }
    xSelectTestComponentConfig(config);
}

void xBuildTestConfiguration()
{
    std::vector<const char *> channels;
    for (IdNode **c = xEnvProcessNode ? xEnvProcessNode->toRoutes : nullptr; c && *c; c++)
        channels.push_back((*c)->name);
    // The terminator that xBuildTestConfigurationOf stops at. With no environment process it is
    // the sole entry and no PCO is made.
    channels.push_back(nullptr);
    xBuildTestConfigurationOf(channels.data(), xGetCasewrightChoice(xcwConcurrentTTCN) == 0);
}

void xFreeTestConfiguration()
{
    xSortedListFreeWithData(xPcoTypes, freeNamed);
    xSortedListFreeWithData(xPcos, freeNamed);
    xSortedListFreeWithData(xCoordinationPoints, freeNamed);
    xSortedListFreeWithData(xTestComponents, freeNamed);
    // The configurations can go last because freeConfig never follows its pointers to the PCOs,
    // points and components freed above.
    xSortedListFreeWithData(xTestComponentConfigs, freeConfig);
    // put creates a table only when the pointer is null, so a stale pointer would make the next
    // build write into freed memory.
    xPcoTypes = xPcos = xCoordinationPoints = xTestComponents = xTestComponentConfigs = nullptr;
    // A later build without configurations must not see the freed one.
    xSelectedTestComponentConfig = nullptr;
}

void xWritePcoDcls(FILE *file)
{
    std::string out = "$Begin_PCO_TypeDcls\n";
    // The declarations come out in name order, not in channel order.
    for (SortedListItem *i = xSortedListFirst(xPcoTypes); i; i = i->next) {
        auto *t = static_cast<PcoType *>(xSortedListData(i));
        out += std::string("$PCO_TypeDcl\n$PCO_TypeId ") + t->name + "\n$PCO_Role " + roleTexts[t->role] +
               "\n$End_PCO_TypeDcl\n";
    }
    out += "$Comment /*  */\n$End_PCO_TypeDcls\n$Begin_PCO_Dcls\n";
    for (SortedListItem *i = xSortedListFirst(xPcos); i; i = i->next) {
        auto *p = static_cast<Pco *>(xSortedListData(i));
        out += std::string("$PCO_Dcl\n$PCO_Id ") + p->name + "\n$PCO_TypeId " + p->type->name + "\n$PCO_Role " +
               roleTexts[p->role] + "\n$End_PCO_Dcl\n";
    }
    out += "$Comment /*  */\n$End_PCO_Dcls\n";
    // Coordination points exist only for a concurrent build, and otherwise the whole section is
    // left out.
    if (builtConcurrent) {
        out += "$Begin_CP_Dcls\n";
        for (SortedListItem *i = xSortedListFirst(xCoordinationPoints); i; i = i->next)
            out += std::string("$CP_Dcl\n$CP_Id ") + xSortedListKey(i) + "\n$End_CP_Dcl\n";
        out += "$Comment /*  */\n$End_CP_Dcls\n";
    }
    write(file, out);
}

void xWriteTCompDcls(FILE *file)
{
    if (!builtConcurrent) return;
    std::string out = "$Begin_TCompDcls\n";
    for (SortedListItem *i = xSortedListFirst(xTestComponents); i; i = i->next) {
        auto *c = static_cast<TestComponent *>(xSortedListData(i));
        out += std::string("$TCompDcl\n$TCompId ") + c->name + "\n$TCompRole " + componentRoles[c->role] +
               "\n$NumOf_PCOs " + std::to_string(c->pcos) + "\n$NumOf_CPs " + std::to_string(c->cps) +
               "\n$End_TCompDcl\n";
    }
    out += "$Comment /*  */\n$End_TCompDcls\n$TCompConfigDcls\n";
    for (SortedListItem *i = xSortedListFirst(xTestComponentConfigs); i; i = i->next) {
        auto *c = static_cast<TestComponentConfig *>(xSortedListData(i));
        out += std::string("$Begin_TCompConfigDcl\n$TCompConfigId ") + c->name + "\n$TCompConfigInfos\n";
        // For a single channel A this writes Master with no PCO and CP_A, then PTC_A with PCO A
        // and CP_A.
        for (SortedListItem *u = xSortedListFirst(c->uses); u; u = u->next) {
            auto *use = static_cast<ComponentUse *>(xSortedListData(u));
            out += std::string("$TCompConfigInfo\n$TCompUsed ") + xSortedListKey(u) + "\n$PCOs_Used" +
                   names(use->pcoNames) + "\n$CPs_Used" + names(use->cpNames) + "\n$End_TCompConfigInfo\n";
        }
        out += "$End_TCompConfigInfos\n$Comment /*  */\n$End_TCompConfigDcl\n";
    }
    write(file, out + "$End_TCompConfigDcls\n");
}

void xWriteCMTypes(FILE *file)
{
    if (!builtConcurrent) return;
    // The id CM is the type that the constraints of xWriteCMConstraints refer to; change it in
    // both places together.
    write(file, "$CM_TypeDefs\n$ASN1_CM_TypeDefs\n"
                "$BEGIN_ASN1_CM_TypeDef\n$CM_Id CM\n$Comment Generic CM type defined by Casewright.\n"
                "$ASN1_TypeDefinition\nSEQUENCE { message PrintableString }\n$END_ASN1_TypeDefinition\n"
                "$END_ASN1_CM_TypeDef\n$End_ASN1_CM_TypeDefs\n$End_CM_TypeDefs\n");
}

void xWriteCMConstraints(FILE *file)
{
    if (!builtConcurrent) return;
    std::string out = "$CM_Constraints\n$ASN1_CM_Constraints\n";
    // Each pair is a constraint name and its quoted message value, so the first gives { message
    // "PROCEED" }.
    static const char *const constraints[][2] = {{"Proceed_Indication", "\"PROCEED\""},
                                                 {"Ready_Indication", "\"READY\""}};
    for (const auto &c : constraints)
        out += std::string("$Begin_ASN1_CM_Constraint\n$ConsId ") + c[0] +
               "\n$CM_Id CM\n$DerivPath$Comment Generic CM constraint declaration by Casewright.\n"
               "$ASN1_ConsValue\n{ message " + c[1] + " }\n$End_ASN1_ConsValue\n$End_ASN1_CM_Constraint\n";
    write(file, out + "$End_ASN1_CM_Constraints\n$End_CM_Constraints\n");
}

TestComponent *xComponentOfPco(const char *pco)
{
    PtrList links = xSelectedTestComponentConfig ? xSelectedTestComponentConfig->pcoLinks : nullptr;
    // The links are searched in the order they were connected, and the first one for this PCO
    // wins.
    for (int i = 0; links && links[i]; i++) {
        auto *link = static_cast<PcoLink *>(links[i]);
        if (link->pco && std::strcmp(link->pco->name, pco) == 0) return link->component;
    }
    return nullptr;
}

CoordinationPoint *xCpTowardsMtc(const char *component)
{
    TestComponentConfig *c = xSelectedTestComponentConfig;
    ComponentUse *use = c ? find<ComponentUse>(c->uses, component) : nullptr;
    for (int i = 0; use && c->cpLinks && c->cpLinks[i]; i++) {
        auto *link = static_cast<CpLink *>(c->cpLinks[i]);
        int mtc = (link->first && link->first->role == 0) || (link->second && link->second->role == 0);
        // The link must touch the main component and its point must be among the component's own.
        // For PTC_B the link of CP_A is passed over, as PTC_B does not list CP_A, and CP_B is
        // returned. For Master itself the first link already fits.
        if (link->cp && mtc && xSortedListFind(use->cpNames, link->cp->name)) return link->cp;
    }
    return nullptr;
}
