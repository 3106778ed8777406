// The texts of the storage reader's codes, with those of the broker client
// that share the table.
#include <cstdio>
#include <cstring>

#include "host/msckit.h"
#include "msc/storage/sdfile.h"

namespace {

// One row of the table: a code and its fixed English text. The text is a string literal and is
// never freed.
struct ErrorText {
    int code;
    const char *text;
};

// Rows are not in numeric order, so a lookup has to scan and cannot bisect. A new row may go
// anywhere, but its code must not be in the table yet, since the first match wins. The texts for
// 3001 to 3115 end in a space, which is copied with them.
constexpr ErrorText kErrorTexts[] = {
    {2201, "Confusion in file - negative block pointer"},
    {2202, "Confusion in file - negative data size"},
    {2203, "Confusion in file - illegal block pointer"},
    {2204, "Confusion in file - index error in B-tree"},
    {2001, "Cannot move filepointer in file"},
    {2002, "Cannot write on file"},
    {2003, "Cannot read from file"},
    {2004, "Cannot open file"},
    {2005, "Cannot close file"},
    {2006, "Cannot create file"},
    {2007, "Cannot delete file"},
    {2101, "Still open sequence references"},
    {2102, "Illegal component name, too long"},
    {2103, "SDL-object is not in write mode"},
    {2104, "SDL-object is not in read mode"},
    {2105, "Already existing component"},
    {2106, "Nonexisting component"},
    {2107, "Illegal value"},
    {2108, "Wrong or illegal type"},
    {2109, "Sequence reference not bound to SDL-object"},
    {2110, "Sequence reference is not in write mode"},
    {2111, "Sequence reference is not in read mode"},
    {2112, "End of sequence reference"},
    {2113, "No successor"},
    {2114, "Component type doesn't exist"},
    {2115, "Cannot bind original object"},
    {2116, "Cannot bind work object"},
    {2117, "Illegal logical name"},
    {2118, "Illegal filename"},
    {2119, "Illegal filesuffix"},
    {2120, "Illegal area"},
    {2010, "Cannot open work directory"},
    {2011, "Cannot open original directory"},
    {2121, "No such relative filename"},
    {2122, "Filename already exists"},
    {2008, "Cannot open search list file"},
    {2009, "Cannot close search list file"},
    {2012, "Error in internal structure of search list file"},
    {2013, "Nonaccessible directory name"},
    {2123, "No SDL object"},
    {2124, "Cannot decode ascii file"},
    {2125, "Memory allocation problem"},
    {3110, "End of information found when reading "},
    {3111, "Attribute list found when reading "},
    {3112, "End of attribute list found when reading "},
    {3113, "Attribute found when reading "},
    {3114, "Node found when reading "},
    {3115, "End of node found when reading "},
    {3002, "Error when reading information "},
    {3003, "Not enough available memory when reading an attribute "},
    {3101, "Information already created "},
    {3102, "Information not created "},
    {3103, "Attribute list already created "},
    {3104, "Attribute list already ended "},
    {3105, "Attribute list not created "},
    {3106, "Attribute list not ended "},
    {3107, "Node not created "},
    {3108, "Node not ended "},
    {3109, "Node already created "},
    {3001, "Error when writing information "},
    {1068, "RPC Server does not exist"},
    {1001, "Not connected to switchboard"},
    {1002, "Already connected to switchboard"},
    {1003, "No channel to switchboard"},
    {1004, "No switchboard"},
    {1005, "No switchboard message"},
    {1006, "Wait for switchboard message timed out"},
    {1009, "Switchboard has no such client pid"},
    {1010, "Tool is in unconnected mode in switchboard"},
    {1013, "No more internal memory in switchboard"},
    {1105, "Internal switchboard error send"},
    {1107, "Invalid parameter in SYNCREPLY"},
};

// One buffer for every call of SDErrnoText, so a later call may overwrite the text an earlier one
// gave.
char gErrnoText[256];

} // namespace

// Always leaves a terminated string in a usable buffer, for unknown codes too. It neither reads
// nor changes the last error, so the code has to be passed in.
void SDErrorText(char *buffer, int code, size_t size) {
    // With no room even for the NUL, nothing is written.
    if (!buffer || size == 0) return;
    for (const ErrorText &e : kErrorTexts) {
        if (e.code == code) {
            // The text goes through "%s" and is cut to fit: with size 7, code 2107 gives "Illega"
            // and the NUL.
            snprintf(buffer, size, "%s", e.text);
            return;
        }
    }
    // Codes without a row end up here, among them 0 for success and 1 for an end in the object
    // syntax. Code 1 gives "No explanation available for error code 1".
    snprintf(buffer, size, "No explanation available for error code %d", code);
}

// Takes a system error number, such as SDLastErrno gives, not one of the codes in the table above.
const char *SDErrnoText(int code) {
    const char *text = xMkErrnoText(code, gErrnoText, sizeof gErrnoText);
    // Callers get a printable string even when the system has no text for the number.
    return text ? text : "unknown error";
}
