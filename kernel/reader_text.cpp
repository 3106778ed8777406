// The value reader for quoted texts: Charstrings with control-character
// names, Bit and Octet values and strings, and the HEX form of any value.
#include <cstring>
#include <strings.h>

#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/reader_internal.h"
#include "kernel/sorts_internal.h"
#include "kernel/writer.h"

// Searches the name table backwards: each code from 0 to 255 is turned into its name until one
// equals the given text exactly. Codes without a name give null and are skipped. The lowest
// matching code wins, and -1 means that no character has this name.
int xControlCharacterCode(const std::string &name)
{
    for (int c = 0; c < 256; c++) {
        const char *n = xCharacterName(static_cast<unsigned char>(c));
        if (n && name == n)
            return c;
    }
    return -1;
}

namespace {

// A single-quoted text followed by a one-letter name: its contents and the
// letter (0 when no such name follows).
int xReadQuotedWithSuffix(int code, const std::string &text, std::string *contents, char *suffix)
{
    // Only the single-quoted token counts; for any other one the outputs stay as they were and the
    // caller still holds the token, so it can try an unquoted form.
    if (code != xxString)
        return 0;
    *contents = text.substr(1, text.size() >= 2 ? text.size() - 2 : 0);
    std::string name;
    // The suffix is a token of its own, so one token must be read ahead to find out whether it is
    // there.
    int next = xRdToken(name);
    *suffix = next == xxId && name.size() == 1 ? name[0] : 0;
    // Whatever is not a one-letter name belongs to the next reader and goes back to the scanner.
    // Which letters are valid is left to the callers.
    if (!*suffix)
        xRdUnscan(next, name);
    return 1;
}

// Replaces the contents of a Bit_String or Octet_String, with one byte of storage per element: a
// bit takes a whole byte holding 0 or 1. The old contents are released first, and an empty string
// gets length 0 and a null pointer but still counts as assigned.
void xStoreBits(xBit_String *v, const std::string &bits)
{
    xGenericFree(v, &xBit_stringTypeInfo);
    v->length = static_cast<int32_t>(bits.size());
    v->bits = nullptr;
    if (!bits.empty()) {
        v->bits = static_cast<unsigned char *>(xAllocBlock(static_cast<uint32_t>(bits.size())));
        std::memcpy(v->bits, bits.data(), bits.size());
    }
    v->isAssigned = 1;
}

int xIsOctetSuffix(char c)
{
    return c == 'H' || c == 'h' || c == 'O' || c == 'o';
}

}  // namespace

// Accepts a quoted form such as '1'B or a plain 0 or 1. The value is written only after every
// check has passed, so a rejected input leaves it unchanged.
int xReadBit(void *value)
{
    std::string text, contents;
    int code = xRdTokenPrompt(" (bit) : ", " (bit) : ", text);
    char suffix = 0;
    if (xReadQuotedWithSuffix(code, text, &contents, &suffix)) {
        if (contents.size() != 1) {
            xRdMessage("Bit length should be 1\n");
            return 0;
        }
        if (contents[0] != '0' && contents[0] != '1') {
            xRdMessage("Bit value should should be '0' or '1'\n");
            return 0;
        }
        if (suffix != 'B' && suffix != 'b') {
            xRdMessage("Bit value should end with 'B'\n");
            return 0;
        }
        *static_cast<unsigned char *>(value) = contents[0] == '1';
        return 1;
    }
    uint64_t v = 0;
    // The order matters: the text is parsed only when the token is a word, and v is compared only
    // once parsing has succeeded.
    if (code != xxId || !xRdParseNumber(text, 10, &v) || v > 1) {
        xRdMessage("Bit value should be 0 or 1\n");
        return 0;
    }
    *static_cast<unsigned char *>(value) = static_cast<unsigned char>(v);
    return 1;
}

// Collects the elements in a local string and stores them at the end, so the old value survives an
// illegal character or suffix.
int xReadBitString(void *value)
{
    std::string text, contents;
    int code = xRdTokenPrompt(" (bit_string) : ", " (bit_string) : ", text);
    char suffix = 0;
    if (!xReadQuotedWithSuffix(code, text, &contents, &suffix)) {
        xRdMessage("Bit_String value should be enclosed in '\n");
        return 0;
    }
    std::string bits;
    if (suffix == 'B' || suffix == 'b') {
        for (char c : contents) {
            if (c != '0' && c != '1') {
                xRdMessage("Only 0 and 1 allowed in Bit_String value with ''B format\n");
                return 0;
            }
            // Stores the number 0 or 1, not the digit character.
            bits += static_cast<char>(c == '1');
        }
    } else if (suffix == 'H' || suffix == 'h') {
        for (char c : contents) {
            int d = xRdHexDigit(c);
            if (d < 0) {
                xRdMessage("Only 0-9, A-F allowed in Bit_String value with ''H format\n");
                return 0;
            }
            // Each hex digit gives four elements, highest bit first: 'A'H becomes 1, 0, 1, 0.
            for (int b = 3; b >= 0; b--)
                bits += static_cast<char>((d >> b) & 1);
        }
    } else {
        xRdMessage("Bit_String value should end with B or H\n");
        return 0;
    }
    xStoreBits(static_cast<xBit_String *>(value), bits);
    return 1;
}

int xReadOctet(void *value)
{
    std::string text, contents;
    int code = xRdTokenPrompt(" (octet) : ", " (octet) : ", text);
    char suffix = 0;
    if (xReadQuotedWithSuffix(code, text, &contents, &suffix)) {
        if (contents.size() != 2) {
            xRdMessage("Octet length should be 2\n");
            return 0;
        }
        // Both digits are needed here: 'A5'H gives 10 * 16 + 5 = 165.
        int hi = xRdHexDigit(contents[0]), lo = xRdHexDigit(contents[1]);
        if (hi < 0 || lo < 0) {
            xRdMessage("Octet value should consist of HEX values: 0-9, A-F\n");
            return 0;
        }
        if (!xIsOctetSuffix(suffix)) {
            xRdMessage("Octet value should end with 'H'\n");
            return 0;
        }
        *static_cast<unsigned char *>(value) = static_cast<unsigned char>(hi * 16 + lo);
        return 1;
    }
    // Unquoted, one or two hex digits will do, and a single one is the low half: A gives 10, while
    // 1F gives 31.
    int ok = code == xxId && (text.size() == 1 || text.size() == 2);
    int v = 0;
    for (size_t i = 0; ok && i < text.size(); i++) {
        int d = xRdHexDigit(text[i]);
        // A bad digit ends the loop through ok, and the v computed with it is never stored.
        ok = d >= 0;
        v = v * 16 + d;
    }
    if (!ok) {
        xRdMessage("Illegal Octet value. It should be two HEX values.\n");
        return 0;
    }
    *static_cast<unsigned char *>(value) = static_cast<unsigned char>(v);
    return 1;
}

int xReadOctetString(void *value)
{
    std::string text, contents;
    int code = xRdTokenPrompt(" (octet_string) : ", " (octet_string) : ", text);
    char suffix = 0;
    if (!xReadQuotedWithSuffix(code, text, &contents, &suffix)) {
        xRdMessage("Octet_String value should be enclosed in '\n");
        return 0;
    }
    for (char c : contents)
        if (xRdHexDigit(c) < 0) {
            xRdMessage("Octet_String value should consist of HEX values: 0-9, A-F\n");
            return 0;
        }
    if (!xIsOctetSuffix(suffix)) {
        xRdMessage("Octet_String value should end with H\n");
        return 0;
    }
    // An odd last digit is the high half of its octet: 'ABC'H is read as ABC0 and gives the two
    // octets AB and C0. The padding also keeps contents[i + 1] in range below.
    if (contents.size() % 2)
        contents += '0';
    std::string octets;
    for (size_t i = 0; i < contents.size(); i += 2)
        octets += static_cast<char>(xRdHexDigit(contents[i]) * 16 + xRdHexDigit(contents[i + 1]));
    // Octet strings share the bit string layout, here with a full octet in each byte.
    xStoreBits(static_cast<xBit_String *>(value), octets);
    return 1;
}

// Decodes the token into a local string, then replaces the old value with a new block whose first
// byte is the assigned marker and whose text follows it.
int xReadCharstringValue(void *value, SortTypeInfo *type)
{
    std::string text;
    int code = xRdTokenPrompt(" (charstring) : ", " (charstring) : ", text);
    if (code != xxString && code != xxDString) {
        xRdMessage("Charstring value should start with ' or \"\n");
        return 0;
    }
    // Between the enclosing quotes: a doubled quote is one quote; a quote,
    // a control-character name and a quote are that character.
    char q = text[0];
    std::string chars;
    int ok = 1;
    // Index of the closing quote. The loop stays below it, so looking at text[i + 1] never leaves
    // the token.
    size_t last = text.size() - 1;
    for (size_t i = 1; i < last;) {
        // Only the quote that opened the text is special; the other kind is an ordinary character.
        if (text[i] != q) {
            chars += text[i++];
            continue;
        }
        // In 'a''b' the quote at index 2 is followed by another at 3, so one quote is added and
        // reading goes on at the b.
        if (text[i + 1] == q) {
            chars += q;
            i += 2;
            continue;
        }
        size_t close = text.find(q, i + 1);
        int c = -1;
        // A name longer than five characters is not looked up and counts as illegal.
        if (close != std::string::npos && close - i - 1 <= 5)
            c = xControlCharacterCode(text.substr(i + 1, close - i - 1));
        if (c < 0) {
            ok = 0;
            break;
        }
        chars += static_cast<char>(c);
        i = close + 1;
    }
    // A NUL ends the text: everything else measures the value up to its
    // terminator, the release of the block too.
    chars.resize(std::strlen(chars.c_str()));
    xGenericFree(value, type);
    // Two bytes more than the text: the marker in front and one byte after the last character.
    char *block = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(chars.size() + 2)));
    block[0] = xAssignedMarker;
    std::memcpy(block + 1, chars.data(), chars.size());
    *static_cast<char **>(value) = block;
    // The error is reported only after the store, so on failure the value holds the characters
    // read before the illegal one.
    if (!ok) {
        xRdMessage("Illegal unprintable character in charstring\n");
        return 0;
    }
    return 1;
}

// The HEX form into the bytes of a value: "HEX", "(" and ")" optional.
int xReadHexBytes(unsigned char *bytes, int32_t size, const char *sortName, int exact)
{
    std::string prompt = xRdFormat(" (%s in HEX) : ", sortName);
    std::string text;
    int code = xRdTokenPrompt(prompt.c_str(), prompt.c_str(), text);
    if (code == xxId && !strcasecmp(text.c_str(), "HEX"))
        code = xRdToken(text);
    if (code == xxLPar)
        code = xRdToken(text);
    if (code != xxId) {
        xRdMessage("Illegal start of HEX string\n");
        return 0;
    }
    std::string read;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = xRdHexDigit(text[i]);
        // A lone last digit is the high half of its byte, as in octet strings: ABC gives AB and
        // C0.
        int lo = i + 1 < text.size() ? xRdHexDigit(text[i + 1]) : 0;
        if (hi < 0 || lo < 0) {
            xRdMessage(xRdFormat("Illegal character (%c) in HEX string\n", hi < 0 ? text[i] : text[i + 1]));
            return 0;
        }
        // Checked before each byte is added, so the copy at the end can never run past size.
        if (static_cast<int32_t>(read.size()) >= size) {
            xRdMessage("HEX string too long\n");
            return 0;
        }
        read += static_cast<char>(hi * 16 + lo);
    }
    if (exact && static_cast<int32_t>(read.size()) < size) {
        xRdMessage("HEX string too short\n");
        return 0;
    }
    code = xRdToken(text);
    // A token other than the closing parenthesis belongs to whatever is read next.
    if (code != xxRPar)
        xRdUnscan(code, text);
    std::memcpy(bytes, read.data(), read.size());
    return 1;
}

// The sort's size is the upper limit, and a shorter text is accepted and fills only the leading
// bytes.
int xReadHexForm(void *value, SortTypeInfo *type)
{
    return xReadHexBytes(static_cast<unsigned char *>(value), type->sortSize, type->name, 0);
}

