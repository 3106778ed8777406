// The value reader for the sorts whose values are read from one or two
// tokens: numbers, Boolean, Character, Time, Null and the empty type.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/pid_read.h"
#include "kernel/predefined.h"
#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"
#include "kernel/writer.h"

// Turns scanned tokens into the stored form of a simple sort, with xReadSimpleValue choosing the
// reader by the type's class. The integer classes share one routine driven by a table of limits
// and texts; the real, character and time readers each interpret an optional sign or quotes before
// converting. The readers defined here write the caller's value only after their checks have
// passed, so a refused input leaves it as it was. Tokens come from one shared stream, so an
// optional token that turns out to be something else has to be handed back with xRdUnscan.
int xRdParseNumber(const std::string &text, int base, uint64_t *magnitude)
{
    // strtoull itself would skip white space and take a sign, turning "-1" into
    // 18446744073709551615. Demanding a leading digit leaves signs to the callers, which read them
    // as separate tokens.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return 0;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, base);
    if (end == text.c_str() || errno == ERANGE)
        return 0;
    *magnitude = v;
    return 1;
}

int xRdParseDouble(const std::string &text, double *value)
{
    // strtod skips leading white space, so a text starting with a blank has to be refused before
    // the call.
    if (text.empty() || text[0] == ' ')
        return 0;
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return 0;
    *value = v;
    return 1;
}

// The value 0 to 15 of a digit in either case, so 'b' and 'B' both give 11. The result -1 must be
// tested before it is used in arithmetic.
int xRdHexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

// One row for each integer class, so that xReadIntegerClass needs no branch of its own per sort.
struct IntegerClass {
    int32_t typeClass;
    const char *prompt;
    const char *message;
    // Inclusive limits, held in 64 bits so that INT32_MIN and UINT32_MAX fit the same signed
    // field.
    int64_t lowest, highest;
    int followsMode;   // converted as the integer output mode says
};

// The limits are fixed here and do not follow the host's own types: LongInt stays within 32 bits
// even where a C long has 64.
const IntegerClass xIntegerClasses[] = {
    {xInteger_Type, " (integer) : ", "Illegal Integer value\n", INT32_MIN, INT32_MAX, 1},
    {xNatural_Type, " (natural) : ", "Illegal Natural value\n", 0, INT32_MAX, 1},
    {xShortInt_Type, " (ShortInt) : ", "Illegal ShortInt value\n", INT16_MIN, INT16_MAX, 0},
    {xLongInt_Type, " (LongInt) : ", "Illegal LongInt value\n", INT32_MIN, INT32_MAX, 0},
    {xUnsignedShortInt_Type, " (UnsignedShortInt) : ", "Illegal UnsignedShortInt value\n", 0,
     UINT16_MAX, 0},
    {xUnsignedInt_Type, " (UnsignedInt) : ", "Illegal UnsignedInt value\n", 0, UINT32_MAX, 0},
    {xUnsignedLongInt_Type, " (UnsignedLongInt) : ", "Illegal UnsignedLongInt value\n", 0,
     UINT32_MAX, 0},
};

// A null result is also how xReadSimpleValue learns that a sort is no integer class and goes on to
// its other cases.
const IntegerClass *xIntegerClassOf(int32_t typeClass)
{
    for (const IntegerClass &c : xIntegerClasses)
        if (c.typeClass == typeClass)
            return &c;
    return nullptr;
}

// An optional sign token; then the name. 0 when no name follows.
int xReadSigned(const char *prompt, int allowMinus, int *negative, std::string &text)
{
    *negative = 0;
    int code = xRdTokenPrompt(prompt, prompt, text);
    if (code == xxPlus || (code == xxMinus && allowMinus)) {
        *negative = code == xxMinus;
        code = xRdToken(text);
    }
    return code == xxId;
}

int xReadIntegerClass(void *value, SortTypeInfo *type, const IntegerClass &c)
{
    // Natural also starts at 0 but still lets a minus through the sign step, so "-5" is refused by
    // the range check further down, while "-0" is accepted.
    int isUnsigned = c.lowest == 0 && c.typeClass != xNatural_Type;
    int negative = 0;
    std::string text;
    uint64_t magnitude = 0;
    // Base 0 lets the prefix decide: in a non-decimal mode "0x1F" is 31 and "010" is 8, whereas
    // the decimal mode reads "010" as 10.
    int hexOrOct = c.followsMode && xIntegerOutputMode() != xIntegerModeDec;
    if (!xReadSigned(c.prompt, !isUnsigned, &negative, text) ||
        !xRdParseNumber(text, hexOrOct ? 0 : 10, &magnitude)) {
        xRdMessage(c.message);
        return 0;
    }
    int64_t v;
    if (hexOrOct) {
        // Taken modulo 2^32, so that the hexadecimal text of a negative
        // number reads back.
        if (magnitude > UINT32_MAX) {
            xRdMessage(c.message);
            return 0;
        }
        uint32_t bits = static_cast<uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        // Example: 0xFFFFFFFE becomes -2. For Natural the same text also becomes -2 and then fails
        // the check against its lowest value.
        v = static_cast<int32_t>(bits);
    } else {
        // Checked before the cast, so that both the conversion to int64_t and the negation stay in
        // range.
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) {
            xRdMessage(c.message);
            return 0;
        }
        v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    }
    if (v < c.lowest || v > c.highest) {
        xRdMessage(c.message);
        return 0;
    }
    // Size 2 stores two bytes and every other size four, so the sort's storage must match. The
    // unsigned cast keeps the bit pattern: -1 is stored as 0xFFFF or 0xFFFFFFFF.
    if (type->sortSize == 2) {
        uint16_t s = static_cast<uint16_t>(v);
        std::memcpy(value, &s, sizeof s);
    } else {
        uint32_t s = static_cast<uint32_t>(v);
        std::memcpy(value, &s, sizeof s);
    }
    return 1;
}

// "{mantissa M, base B, exponent E}" with the words optional; the opening
// brace is read.
int xReadRealAsn1(double *result)
{
    std::string text;
    // Reads one part: the word if present, an optional minus, then the number. The magnitude stops
    // at INT32_MAX, so the negation cannot overflow, and -2147483648 is refused.
    auto integer = [&](int32_t *out, const char *word, const char *message) {
        int code = xRdToken(text);
        if (xIsWordToken(code) && text == word)
            code = xRdToken(text);
        int negative = 0;
        if (code == xxMinus) {
            negative = 1;
            code = xRdToken(text);
        }
        uint64_t m = 0;
        if (code != xxId || !xRdParseNumber(text, 10, &m) || m > static_cast<uint64_t>(INT32_MAX)) {
            xRdMessage(message);
            return 0;
        }
        *out = negative ? -static_cast<int32_t>(m) : static_cast<int32_t>(m);
        return 1;
    };
    // The comma may be left out; any other token goes back, since it starts the next part.
    auto comma = [&]() {
        int code = xRdToken(text);
        if (code != xxComma)
            xRdUnscan(code, text);
    };
    int32_t mantissa = 0, base = 0, exponent = 0;
    if (!integer(&mantissa, "mantissa", "Illegal syntax, word mantissa or integer value expected.\n"))
        return 0;
    comma();
    if (!integer(&base, "base", "Illegal syntax, word base or 2 or 10 expected.\n"))
        return 0;
    if (base != 2 && base != 10) {
        xRdMessage("Illegal syntax, word base or 2 or 10 expected.\n");
        return 0;
    }
    comma();
    if (!integer(&exponent, "exponent", "Illegal syntax, word exponent or integer value expected.\n"))
        return 0;
    // The closing brace is optional too. Example: mantissa 314, base 10, exponent -2 gives 314 /
    // 100 = 3.14.
    int code = xRdToken(text);
    if (code != xxRCurlyBracket)
        xRdUnscan(code, text);
    // Negative powers of ten divide, so that the writer's text reads back exactly.
    double v = base == 2    ? std::ldexp(static_cast<double>(mantissa), exponent)
               : exponent < 0 ? mantissa / std::pow(10.0, -static_cast<double>(exponent))
                              : mantissa * std::pow(10.0, exponent);
    // Mantissa 1 with base 10 and exponent 400 overflows to infinity, and mantissa 0 with that
    // exponent gives NaN; both are refused here. Exponent -400 just yields 0.
    if (!std::isfinite(v)) {
        xRdMessage("Illegal Real value\n");
        return 0;
    }
    *result = v;
    return 1;
}

int xReadRealNumber(double *result)
{
    std::string text;
    int code = xRdTokenPrompt(" (real) : ", " (real) : ", text);
    // The brace form carries its signs inside, so it is recognised only as the first token; a
    // brace after a sign is an error.
    if (code == xxLCurlyBracket)
        return xReadRealAsn1(result);
    int negative = 0;
    if (code == xxPlus || code == xxMinus) {
        negative = code == xxMinus;
        code = xRdToken(text);
    }
    double v = 0;
    if (code != xxId || !xRdParseDouble(text, &v)) {
        xRdMessage("Illegal Real value\n");
        return 0;
    }
    *result = negative ? -v : v;
    return 1;
}

int xReadBoolean(void *value, SortTypeInfo *type)
{
    std::string text;
    // The token code is ignored and the text alone decides, in either case.
    xRdTokenPrompt(" (boolean) : ", " (boolean) : ", text);
    int b;
    if (!strcasecmp(text.c_str(), "TRUE") || !strcasecmp(text.c_str(), "T"))
        b = 1;
    else if (!strcasecmp(text.c_str(), "FALSE") || !strcasecmp(text.c_str(), "F"))
        b = 0;
    else {
        xRdMessage("Illegal Boolean value\n");
        return 0;
    }
    xSetTag(type->sortSize, value, b);
    return 1;
}

int xReadCharacter(void *value)
{
    std::string text;
    int code = xRdTokenPrompt(" (character) : ", " (character) : ", text);
    // -1 means that no character was found. The casts to unsigned char below keep codes above 127
    // from turning negative and being taken for that.
    int c = -1;
    if (code == xxString || code == xxDString) {
        char q = text[0];
        // The token text includes its quotes. Example: 'a' leaves a, and '''' leaves two quotes,
        // which stand for one quote character; a single unpaired quote is refused.
        std::string inner = text.substr(1, text.size() >= 2 ? text.size() - 2 : 0);
        if (inner.size() == 1 && inner[0] != q)
            c = static_cast<unsigned char>(inner[0]);
        else if (inner.size() == 2 && inner[0] == q && inner[1] == q)
            c = static_cast<unsigned char>(q);
    } else if (code == xxId) {
        // A one-character name or digit stands for itself, so 7 is the character '7' and not code
        // 7. A longer name must be that of a control character.
        c = text.size() == 1 ? static_cast<unsigned char>(text[0]) : xControlCharacterCode(text);
    } else {
        // Unquoted punctuation arrives as a token code, which is mapped back to its character
        // here.
        static const struct {
            int code;
            char c;
        } punctuation[] = {
            {xxSlash, '/'}, {xxColon, ':'}, {xxMinus, '-'}, {xxPlus, '+'}, {xxStar, '*'},
            {xxComma, ','}, {xxArrowHead, '^'}, {xxLPar, '('}, {xxRPar, ')'}, {xxDot, '.'},
            {xxRBracket, ']'}, {xxLCurlyBracket, '{'}, {xxRCurlyBracket, '}'}, {xxAt, '@'},
            {xxQuestionMark, '?'}, {xxExclMark, '!'},
        };
        for (const auto &p : punctuation)
            if (p.code == code)
                c = static_cast<unsigned char>(p.c);
    }
    if (c < 0) {
        xRdMessage("Illegal character value\n");
        return 0;
    }
    *static_cast<unsigned char *>(value) = static_cast<unsigned char>(c);
    return 1;
}

int xReadTime(void *value, const char *prompt)
{
    std::string text;
    int code = xRdTokenPrompt(prompt, prompt, text);
    // Zero means that no sign was given, which differs from a plus: 5 is the time 5 itself, while
    // +5 and -5 are counted from xNow().
    int sign = 0;
    if (code == xxPlus || code == xxMinus) {
        sign = code == xxPlus ? 1 : -1;
        code = xRdToken(text);
    }
    if (code != xxId) {
        xRdMessage("Illegal syntax\n");
        return 0;
    }
    size_t i = 0;
    int64_t seconds = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++, digits++) {
        seconds = seconds * 10 + (text[i] - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is.
        if (seconds > INT32_MAX) {
            xRdMessage("Integer overflow\n");
            return 0;
        }
    }
    int32_t nanoseconds = 0;
    if (i < text.size() && text[i] == '.') {
        // The first decimal is worth 100000000 ns, so ".25" gives 200000000 + 50000000. After nine
        // decimals the scale is 0 and further digits are consumed without effect.
        int scale = 100000000;
        for (i++; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++, digits++) {
            nanoseconds += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    // Digits on both sides of the point are counted: "5." and ".5" pass, a lone "." does not.
    if (!digits) {
        xRdMessage("Illegal syntax\n");
        return 0;
    }
    TimeValue t = xMakeTime(static_cast<int32_t>(seconds), nanoseconds);
    if (sign)
        t = xTimeAdd(xNow(), sign > 0 ? t : xTimeNegate(t));
    *static_cast<TimeValue *>(value) = t;
    return 1;
}

int xReadNull(void *value, SortTypeInfo *type)
{
    std::string text;
    if (xRdTokenPrompt(" (null) : ", " (null) : ", text) != xxNull) {
        xRdMessage("Illegal Null value. Null is the only legal value.\n");
        return 0;
    }
    std::memset(value, 0, static_cast<size_t>(type->sortSize));
    return 1;
}

int xReadEmptyType()
{
    std::string text;
    int code = xRdToken(text);
    // The closing bracket has to match the opening one; -1 stands for no opening bracket. Ends of
    // line may come between the two.
    int close = code == xxLParDot ? xxRParDot : code == xxLCurlyBracket ? xxRCurlyBracket : -1;
    if (close >= 0) {
        do
            code = xRdToken(text);
        while (code == xxEoln);
        if (code == close)
            return 1;
    }
    xRdMessage("Illegal EmptyType value\n");
    return 0;
}

}  // namespace

// A result of 0 is ambiguous by itself: with *handled at 1 the input was refused, with *handled at
// 0 the class is not read here and no token has been taken.
int xReadSimpleValue(void *value, SortTypeInfo *type, int *handled)
{
    *handled = 1;
    int32_t c = type->typeClass;
    if (const IntegerClass *ic = xIntegerClassOf(c))
        return xReadIntegerClass(value, type, *ic);
    if (xIsCharstringClass(c))
        return xReadCharstringValue(value, type);
    switch (c) {
    case xReal_Type: {
        double v;
        if (!xReadRealNumber(&v))
            return 0;
        *static_cast<double *>(value) = v;
        return 1;
    }
    case xFloat_Type: {
        double v;
        if (!xReadRealNumber(&v))
            return 0;
        float f = static_cast<float>(v);
        // A finite double such as 1e39 is beyond the float range and would be stored as infinity,
        // so it is refused. A value that was already infinite is let through.
        if (std::isfinite(v) && !std::isfinite(f)) {
            xRdMessage("Illegal Real value\n");
            return 0;
        }
        *static_cast<float *>(value) = f;
        return 1;
    }
    case xBoolean_Type:
        return xReadBoolean(value, type);
    case xCharacter_Type:
        return xReadCharacter(value);
    case xTime_Type:
        return xReadTime(value, " (time) : ");
    case xDuration_Type:
        return xReadTime(value, " (duration) : ");
    case xPid_Type:
        return xReadPId(static_cast<PId *>(value));
    case xBit_Type:
        return xReadBit(value);
    case xBit_string_Type:
        return xReadBitString(value);
    case xOctet_Type:
        return xReadOctet(value);
    case xOctet_string_Type:
        return xReadOctetString(value);
    case xNULL_Type:
        return xReadNull(value, type);
    case xEmptyType_Type:
        return xReadEmptyType();
    default:
        *handled = 0;
        return 0;
    }
}
