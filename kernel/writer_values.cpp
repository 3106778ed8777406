// The text of one value by its type class.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/sorts_internal.h"
#include "kernel/writer.h"
#include "kernel/writer_internal.h"

// Indexed by character code, so the order matters: entry 10 is LF.
static const char *const xControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "IS4", "IS3", "IS2", "IS1"};
// Indexed by character code minus 128: code 138 gives entry 10, E_LF.
static const char *const xExtendedNames[32] = {
    "E_NUL", "E_SOH", "E_STX", "E_ETX", "E_EOT", "E_ENQ", "E_ACK", "E_BEL",
    "E_BS",  "E_HT",  "E_LF",  "E_VT",  "E_FF",  "E_CR",  "E_SO",  "E_SI",
    "E_DLE", "E_DC1", "E_DC2", "E_DC3", "E_DC4", "E_NAK", "E_SYN", "E_ETB",
    "E_CAN", "E_EM",  "E_SUB", "E_ESC", "E_IS4", "E_IS3", "E_IS2", "E_IS1"};

// Codes 32 to 126 and 160 to 255 have no name and give null, which tells the callers to write the
// character itself.
const char *xCharacterName(unsigned char c)
{
    if (c < 32)
        return xControlNames[c];
    if (c == 127)
        return "DEL";
    if (c >= 128 && c < 160)
        return xExtendedNames[c - 128];
    return nullptr;
}

static void put(TextBuffer h, const char *text)
{
    xTextBufferAppend(h, text, 0);
}

static void putChar(TextBuffer h, char c)
{
    xTextBufferAppendChar(h, c);
}

static int isAsn1(int flags)
{
    return (flags & xWriteNotationMask) == xWriteAsn1;
}

// The quote depends on the notation, and so does the character that must be doubled inside a
// quotation.
static char quoteOf(int flags)
{
    return isAsn1(flags) ? '"' : '\'';
}

// A named character is written bare, as LF. An apostrophe becomes '''' in SDL notation, where it
// is the quote and is doubled, but "'" in ASN.1.
static void writeCharacter(TextBuffer h, unsigned char c, int flags)
{
    const char *name = xCharacterName(c);
    if (name) {
        put(h, name);
        return;
    }
    char q = quoteOf(flags);
    putChar(h, q);
    putChar(h, static_cast<char>(c));
    if (c == static_cast<unsigned char>(q))
        putChar(h, q);
    putChar(h, q);
}

// A quoted text; a named character closes the quotation, writes its name and
// opens the quotation again.
static void writeQuotedText(TextBuffer h, const char *text, int flags)
{
    // In SDL notation the characters A, line feed, B come out as 'A'LF'B'. A text that starts with
    // a named character starts with an empty quotation, as in ''LF'B'.
    char q = quoteOf(flags);
    putChar(h, q);
    // The test of s lets a null text through as an empty quotation.
    for (const unsigned char *s = reinterpret_cast<const unsigned char *>(text); s && *s; s++) {
        const char *name = xCharacterName(*s);
        if (name) {
            putChar(h, q);
            put(h, name);
            putChar(h, q);
        } else {
            putChar(h, static_cast<char>(*s));
            if (*s == static_cast<unsigned char>(q))
                putChar(h, q);
        }
    }
    putChar(h, q);
}

// The caller has ruled out finite numbers, so after the nan test the sign alone tells the two
// infinities apart.
static void writeNonFinite(TextBuffer h, double x)
{
    if (std::isnan(x))
        put(h, "nan");
    else
        put(h, x < 0 ? "-inf" : "inf");
}

// SDL notation shows four decimals, so 0.00001 appears as 0.0000. ASN.1 notation turns the "%e"
// text into an integer mantissa and a power of ten. For 1.25 the text is 1.250000e+00, the digits
// are 1250000 with 6 after the point, 4 zeros are dropped, and the result is mantissa 125,
// exponent 0 + 4 - 6 = -2.
static void writeReal(TextBuffer h, double x, int flags)
{
    if (!std::isfinite(x)) {
        writeNonFinite(h, x);
        return;
    }
    if (!isAsn1(flags)) {
        xTextBufferPrintf(h, "%.4f", x);
        return;
    }
    // Also catches negative zero, which compares equal to 0.
    if (x == 0) {
        put(h, "0");
        return;
    }
    char text[64];
    // "%e" gives six decimals, so the mantissa carries at most seven significant digits.
    snprintf(text, sizeof text, "%e", x);
    char *e = strchr(text, 'e');
    // The exponent must be read before the text is cut at the 'e', as the loop below runs to the
    // NUL.
    int exponent = atoi(e + 1);
    *e = '\0';
    char mantissa[64];
    size_t m = 0;
    int fraction = 0;
    int afterPoint = 0;
    for (char *p = text; *p; p++) {
        if (*p == '.') {
            afterPoint = 1;
            continue;
        }
        // A leading minus is copied like a digit and so ends up in front of the mantissa.
        mantissa[m++] = *p;
        if (afterPoint)
            fraction++;
    }
    int zeros = 0;
    // Only zeros from behind the point are dropped, so at least the digit before it remains: 1000
    // is 1.000000e+03 and gives mantissa 1, exponent 3 + 6 - 6 = 3.
    while (zeros < fraction && mantissa[m - 1] == '0') {
        m--;
        zeros++;
    }
    mantissa[m] = '\0';
    xTextBufferPrintf(h, "{mantissa %s, base 10, exponent %d}", mantissa,
                      exponent + zeros - fraction);
}

// Writes seconds with four decimals, rounded in integer arithmetic.
static void writeTime(TextBuffer h, const TimeValue *t)
{
    int64_t s = t->s, n = t->ns;
    // One minus is written for both parts, which therefore need the same sign: -1 s and -500000000
    // ns give -1.5000.
    if (s < 0 || n < 0) {
        putChar(h, '-');
        s = -s;
        n = -n;
    }
    // 50000 ns is half a unit of the fourth decimal. The sum can reach a full second, which is
    // carried: 1 s and 999960000 ns become 2 s and 10000 ns, written as 2.0000.
    n += 50000;
    if (n >= 1000000000) {
        n -= 1000000000;
        s += 1;
    }
    char text[40];
    int len = snprintf(text, sizeof text, "%" PRId64 ".%09" PRId64, s, n);
    // Nine decimals are printed, with leading zeros, and the last five are cut off. This
    // truncation is correct only because the rounding was done above.
    xTextBufferAppend(h, text, static_cast<uint32_t>(len - 5));
}

// The integer output mode applies here alone: 255 is written as 255, 0xff or 0377. The C integer
// sorts and bit fields have fixed formats.
static void writeInteger(TextBuffer h, int32_t v)
{
    char text[24];
    snprintf(text, sizeof text, xIntegerOutputFormatText(), v);
    put(h, text);
}

static void writeHex(TextBuffer h, const unsigned char *bytes, int32_t n)
{
    put(h, "HEX(");
    for (int32_t i = 0; i < n; i++)
        xTextBufferPrintf(h, "%02x", bytes[i]);
    putChar(h, ')');
}

// The notations treat an absent component differently. With the second of three missing, SDL gives
// (. 1, , 3 .), where the empty place keeps the positions readable, and ASN.1 gives { a 1, c 3 },
// where names identify the components.
static void writeStruct(TextBuffer h, void *value, xStructTypeInfo *t, int flags)
{
    int asn1 = isAsn1(flags);
    put(h, asn1 ? "{ " : "(. ");
    int written = 0;
    for (int i = 0; i < t->noOfComponents; i++) {
        const xStructComponent &comp = t->components[i];
        void *cv = nullptr;
        // A bit field has no address of its own. Here cv only marks it as present; getBits fetches
        // its value further down.
        if (comp.offset == xBitFieldOffset) {
            cv = value;
        } else {
            const xComponentDescr *d = comp.descr;
            // A component without a descriptor or without a present field counts as present. The
            // last branch below can therefore use d without a null test.
            int present = !d || !d->presentOffset ||
                          *static_cast<int32_t *>(xAt(value, d->presentOffset)) != 0;
            if (present)
                cv = xAt(value, comp.offset);
            else if (xStructDefaultComponents() && d->defaultValue)
                cv = d->defaultValue;
        }
        if (!cv && asn1)
            continue;
        // ASN.1 counts the components written, since skipped ones get no comma; SDL goes by
        // position.
        if (asn1 ? written > 0 : i > 0)
            put(h, ", ");
        written++;
        if (!cv)
            continue;
        if (asn1) {
            put(h, comp.name);
            putChar(h, ' ');
        }
        if (comp.offset == xBitFieldOffset) {
            int32_t bits = comp.descr && comp.descr->getBits ? comp.descr->getBits(value) : 0;
            xTextBufferPrintf(h, "%d", bits);
        } else {
            xWriteValue(h, cv, comp.compType, flags);
        }
    }
    put(h, asn1 ? " }" : " .)");
}

// An SDL union gives (. tag, value .). A choice, or a union in ASN.1 notation, gives tag : value,
// with a choice showing the component name as its tag.
static void writeUnion(TextBuffer h, void *value, xUnionTypeInfo *t, int flags)
{
    int32_t tag = xUnionTag(value, t);
    int ok = xTagInRange(tag, t);
    int sdlUnion = t->typeClass == xUnion_Type && !isAsn1(flags);
    if (sdlUnion)
        put(h, "(. ");
    if (t->typeClass == xChoice_Type && ok) {
        put(h, t->components[tag].name);
    } else {
        // The tag field holds tagSize bytes; write it as a value of the tag sort.
        int32_t tagValue[2] = {0, 0};
        xSetTag(t->tagType->sortSize, tagValue, tag);
        xWriteValue(h, tagValue, t->tagType, flags);
    }
    // With a tag out of range there is no component type to read the value by, and components[tag]
    // would lie outside the table, so the value is left out.
    if (!ok) {
        put(h, "BADTAG");
    } else {
        put(h, sdlUnion ? ", " : " : ");
        xWriteValue(h, xAt(value, t->componentOffset), t->components[tag].compType, flags);
    }
    if (sdlUnion)
        put(h, " .)");
}

// Bit i of the word array stands for the element lowestValue + i. With lowestValue 5, bit 1 of
// word 1 is i = 33 and so element 38.
static void writeBoundedPowerset(TextBuffer h, void *value, xPowersetTypeInfo *t, int flags)
{
    put(h, "[ ");
    const uint32_t *words = static_cast<const uint32_t *>(value);
    int written = 0;
    for (int32_t i = 0; i < t->length; i++) {
        if (!(words[i / 32] & (1u << (i % 32))))
            continue;
        if (written++)
            put(h, ", ");
        // The set holds bits, not elements, so each member is built as a value of the element sort
        // in zeroed room, which xWriteValue can then read by its type.
        int64_t element[2] = {0, 0};
        xSetTag(t->elementType->sortSize, element, t->lowestValue + i);
        xWriteValue(h, element, t->elementType, flags);
    }
    put(h, " ]");
}

// A bag stores an element once with its count. The value 7 held three times is written { 7:3 } in
// SDL and { 7, 7, 7 } in ASN.1 notation.
static void writeList(TextBuffer h, xListValue *v, xListTypeInfo *t, int flags)
{
    int asn1 = isAsn1(flags);
    int32_t c = t->typeClass;
    const char *open, *close, *sep = ", ";
    // A general powerset keeps its square brackets in both notations.
    if (c == xGPowerSet_Type) {
        open = "[ ";
        close = " ]";
    } else if (c == xBag_Type || asn1) {
        open = "{ ";
        close = " }";
        // Reached for an object identifier in ASN.1 notation only; in SDL it is written with
        // commas like a string.
        if (c == xObject_identifier_Type)
            sep = " ";
    } else {
        open = "(. ";
        close = " .)";
    }
    put(h, open);
    int written = 0;
    for (xListElement *e = v->first; e; e = e->next) {
        int32_t repeat = 1;
        if (c == xBag_Type && asn1)
            repeat = xBagOf(e)->count;
        for (int32_t r = 0; r < repeat; r++) {
            if (written++)
                put(h, sep);
            xWriteValue(h, xElementValue(e, t), t->elementType, flags);
        }
        // A count of 1 gets no suffix.
        if (c == xBag_Type && !asn1 && xBagOf(e)->count > 1)
            xTextBufferPrintf(h, ":%d", xBagOf(e)->count);
    }
    put(h, close);
}

// The elements lie side by side, sortSize bytes apart. For n of 0 or less just the brackets are
// written.
static void writeElements(TextBuffer h, void *first, SortTypeInfo *et, int32_t n, int flags,
                          const char *open, const char *close)
{
    put(h, open);
    for (int32_t i = 0; i < n; i++) {
        if (i)
            put(h, ", ");
        xWriteValue(h, xAt(first, i * et->sortSize), et, flags);
    }
    put(h, close);
}

// The default comes first, then the stored index and value pairs in list order, as in (:
// (others:0), (3:7) :). An index that is not listed has the default.
static void writeGArray(TextBuffer h, void *value, xGArrayTypeInfo *t, int flags)
{
    int asn1 = isAsn1(flags);
    put(h, asn1 ? "{ (others:" : "(: (others:");
    xWriteValue(h, xAt(value, t->defaultOffset), t->valueType, flags);
    putChar(h, ')');
    for (xListElement *e = static_cast<xGArrayValue *>(value)->first; e; e = e->next) {
        put(h, ", (");
        xWriteValue(h, xAt(e, t->indexOffset), t->indexType, flags);
        putChar(h, ':');
        xWriteValue(h, xAt(e, t->valueOffset), t->valueType, flags);
        putChar(h, ')');
    }
    put(h, asn1 ? " }" : " :)");
}

// A target is written out once per outermost text and afterwards named by its number. A record
// holding 1 and a Ref to itself gives new ( (. 1, old 1 .) ).
static void writeRef(TextBuffer h, void *value, xRefTypeInfo *t, int flags)
{
    void *p = *static_cast<void **>(value);
    if (!p) {
        put(h, "Null");
        return;
    }
    int index = xListIndexOf(xPrintedObjects, p);
    if (index >= 0) {
        xTextBufferPrintf(h, "old %d", index + 1);
        return;
    }
    // Must come before the target is written: a cycle back to p then finds it in the list and the
    // recursion ends.
    xListAppend(&xPrintedObjects, p);
    // This option drops only the "new ( )" around the target; the target is still numbered.
    if (flags & xWriteRefWithoutNew) {
        xWriteValue(h, p, t->refType, flags);
        return;
    }
    put(h, "new ( ");
    xWriteValue(h, p, t->refType, flags);
    put(h, " )");
}

// Climbs from syntypes and inherited sorts to the parent until a class with its own text form is
// found. A write function is looked for at each level first, so the nearest one wins and a
// parent's also serves its syntypes.
void xWriteValue(TextBuffer h, void *value, SortTypeInfo *type, int flags)
{
    for (;;) {
        if (type->userFuncs && type->userFuncs->write) {
            const char *text = type->userFuncs->write(value);
            // A null text writes nothing; the standard form is not used in its place.
            if (text)
                put(h, text);
            return;
        }
        if (type->typeClass != xSyntype_Type && type->typeClass != xInherits_Type)
            break;
        type = static_cast<xSyntypeTypeInfo *>(type)->parent;
    }
    int asn1 = isAsn1(flags);
    int32_t c = type->typeClass;
    if (xIsCharstringClass(c)) {
        // The characters start at the second byte, so the first is skipped. A null pointer or a
        // zero first byte gives an empty quotation.
        const char *p = *static_cast<char **>(value);
        writeQuotedText(h, p && p[0] ? p + 1 : nullptr, flags);
        return;
    }
    switch (c) {
    case xInteger_Type:
    case xNatural_Type:
        writeInteger(h, *static_cast<int32_t *>(value));
        return;
    case xReal_Type:
        writeReal(h, *static_cast<double *>(value), flags);
        return;
    case xFloat_Type:
        writeReal(h, *static_cast<float *>(value), flags);
        return;
    case xBoolean_Type: {
        int b = *static_cast<int32_t *>(value) != 0;
        put(h, asn1 ? (b ? "TRUE" : "FALSE") : (b ? "true" : "false"));
        return;
    }
    case xCharacter_Type:
        writeCharacter(h, *static_cast<unsigned char *>(value), flags);
        return;
    case xTime_Type:
    case xDuration_Type:
        writeTime(h, static_cast<TimeValue *>(value));
        return;
    case xPid_Type:
        put(h, xWritePId(static_cast<PId *>(value)));
        return;
    case xBit_Type: {
        int b = *static_cast<unsigned char *>(value) != 0;
        put(h, asn1 ? (b ? "'1'B" : "'0'B") : (b ? "1" : "0"));
        return;
    }
    case xBit_string_Type: {
        auto *v = static_cast<xBit_String *>(value);
        putChar(h, '\'');
        for (int32_t i = 0; i < v->length; i++)
            putChar(h, v->bits[i] ? '1' : '0');
        put(h, "'B");
        return;
    }
    case xOctet_Type:
        xTextBufferPrintf(h, asn1 ? "'%02X'H" : "%02X", *static_cast<unsigned char *>(value));
        return;
    case xOctet_string_Type: {
        auto *v = static_cast<xOctet_String *>(value);
        putChar(h, '\'');
        for (int32_t i = 0; i < v->length; i++)
            xTextBufferPrintf(h, "%02X", v->bits[i]);
        put(h, "'H");
        return;
    }
    case xNULL_Type:
        if (*static_cast<int32_t *>(value) == 0)
            put(h, asn1 ? "NULL" : "Null");
        else
            put(h, asn1 ? "Illegal NULL value" : "Illegal Null value");
        return;
    case xShortInt_Type:
        xTextBufferPrintf(h, "%hd", *static_cast<int16_t *>(value));
        return;
    case xLongInt_Type:
        xTextBufferPrintf(h, "%" PRId32, *static_cast<int32_t *>(value));
        return;
    case xUnsignedShortInt_Type:
        xTextBufferPrintf(h, "%hu", *static_cast<uint16_t *>(value));
        return;
    case xUnsignedInt_Type:
        xTextBufferPrintf(h, "%u", *static_cast<uint32_t *>(value));
        return;
    case xUnsignedLongInt_Type:
        xTextBufferPrintf(h, "%" PRIu32, *static_cast<uint32_t *>(value));
        return;
    case xCharStar_Type:
        // Unlike the charstring sorts, a plain C string is shown from its first byte.
        writeQuotedText(h, *static_cast<char **>(value), flags);
        return;
    case xVoidStar_Type:
    case xVoidStarStar_Type:
        xTextBufferPrintf(h, "%p", *static_cast<void **>(value));
        return;
    case xEnum_Type:
    case xChoicePresent_Type: {
        auto *t = static_cast<xEnumTypeInfo *>(type);
        // The literal is searched by value, not used as an index, so enumerations with gaps work.
        put(h, xLookupLiteralName(xGetTag(t->sortSize, value), t->literals, t->noOfLiterals,
                                  "Enumeration type out of range"));
        return;
    }
    case xStruct_Type:
        writeStruct(h, value, static_cast<xStructTypeInfo *>(type), flags);
        return;
    case xUnion_Type:
    case xChoice_Type:
        writeUnion(h, value, static_cast<xUnionTypeInfo *>(type), flags);
        return;
    case xPowerSet_Type:
        writeBoundedPowerset(h, value, static_cast<xPowersetTypeInfo *>(type), flags);
        return;
    case xObject_identifier_Type:
    case xGPowerSet_Type:
    case xBag_Type:
    case xString_Type:
        writeList(h, static_cast<xListValue *>(value), static_cast<xListTypeInfo *>(type), flags);
        return;
    case xLString_Type: {
        auto *t = static_cast<xLStringTypeInfo *>(type);
        int32_t n = *static_cast<int32_t *>(value);
        // The stored length is capped, so the loop cannot run past the room for maxLength
        // elements.
        if (n > t->maxLength)
            n = t->maxLength;
        writeElements(h, xAt(value, t->firstOffset), t->elementType, n, flags,
                      asn1 ? "{ " : "(. ", asn1 ? " }" : " .)");
        return;
    }
    case xArray_Type:
    case xCarray_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        writeElements(h, value, t->elementType, t->length, flags, asn1 ? "{ " : "(: ",
                      asn1 ? " }" : " :)");
        return;
    }
    case xComBuf_Type: {
        auto *t = static_cast<xArrayTypeInfo *>(type);
        // The value is a pointer to a block whose elements start xComBufDataOffset bytes in,
        // unlike the arrays above, which hold their elements directly.
        void *block = *static_cast<void **>(value);
        if (!block) {
            put(h, "NULL");
            return;
        }
        writeElements(h, xAt(block, xComBufDataOffset), t->elementType, t->length, flags,
                      asn1 ? "{ " : "(: ", asn1 ? " }" : " :)");
        return;
    }
    case xGArray_Type:
        writeGArray(h, value, static_cast<xGArrayTypeInfo *>(type), flags);
        return;
    case xOwn_Type:
    case xORef_Type:
    case xRef_Type:
        writeRef(h, value, static_cast<xRefTypeInfo *>(type), flags);
        return;
    case xEmptyType_Type:
        put(h, asn1 ? "{ }" : "(. .)");
        return;
    default:
        // Type classes not listed above are shown as their raw bytes in memory order.
        writeHex(h, static_cast<unsigned char *>(value), type->sortSize);
        return;
    }
}
