/*
 * Interns byte strings as integers and reads files whole or by offset. A vector leads from number
 * to text and owns the strings, while a hash map leads from text to number. Both must change
 * together, on adding as on release. The file functions keep no state of their own: the caller
 * holds the descriptor from xMkOpenRead until xMkClose.
 */
#include "host/msckit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

struct IdentTable {
    std::unordered_map<std::string_view, int32_t> index;
    int lastNew = 0;
};

IdentTable &table() {
    static auto *t = new IdentTable; // never destroyed: the identifiers live for the run
    return *t;
}

// Keys of the map point into these; each string is allocated once and never moved.
std::vector<std::string *> &store() {
    static auto *s = new std::vector<std::string *>;
    return *s;
}

} // namespace

int32_t xMkIntern(const char *text, size_t length) {
    IdentTable &t = table();
    std::string_view key(text, length);
    auto it = t.index.find(key);
    if (it != t.index.end()) {
        t.lastNew = 0;
        return it->second;
    }
    auto *copy = new std::string(text, length);
    // The number is the position in the store: with three texts held, the next new one gets 3.
    int32_t id = (int32_t)store().size();
    store().push_back(copy);
    // The key must view the stored copy, because the caller's text may not outlive this call.
    t.index.emplace(std::string_view(*copy), id);
    t.lastNew = 1;
    return id;
}

const char *xMkIdentText(int32_t ident) {
    if (ident < 0 || (size_t)ident >= store().size()) return "";
    // The pointer holds until the identifier is released; a text with a NUL inside needs
    // xMkIdentLength as well.
    return store()[ident]->c_str();
}

size_t xMkIdentLength(int32_t ident) {
    if (ident < 0 || (size_t)ident >= store().size()) return 0;
    return store()[ident]->size();
}

// Goes through xMkIntern, so it also changes what xMkLastWasNew reports.
int32_t xMkEmptyIdent() { return xMkIntern("", 0); }

int xMkLastWasNew() { return table().lastNew; }

size_t xMkIdentMark() { return store().size(); }

void xMkIdentRelease(size_t mark) {
    IdentTable &t = table();
    // Newest first, so the numbers left still match their positions: with mark 5 and 8 texts held,
    // 7, 6 and 5 go.
    while (store().size() > mark) {
        std::string *s = store().back();
        // The map entry goes before its string, since erasing compares and hashes the key's bytes.
        t.index.erase(std::string_view(*s));
        delete s;
        store().pop_back();
    }
}

int xMkReadFile(const char *name, std::string *out) {
    out->clear();
    FILE *f = stdin;
    if (std::string_view(name) != "-") {
        struct stat st;
        if (stat(name, &st) != 0 || S_ISDIR(st.st_mode)) return 0;
        f = fopen(name, "rb");
        if (!f) return 0;
    }
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    // Taken before the stream is closed or its error flag cleared, as either would lose the
    // result.
    int ok = !ferror(f);
    if (f != stdin) fclose(f);
    else clearerr(stdin);
    return ok;
}

int xMkOpenRead(const char *name, int *fd, uint64_t *size) {
    int f = open(name, O_RDONLY | O_CLOEXEC);
    if (f < 0) return errno;
    struct stat st;
    if (fstat(f, &st) != 0 || S_ISDIR(st.st_mode)) {
        int code = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(f);
        return code;
    }
    *fd = f;
    *size = static_cast<uint64_t>(st.st_size);
    return 0;
}

int xMkReadAt(int fd, void *buffer, size_t size, uint64_t offset) {
    char *p = static_cast<char *>(buffer);
    while (size > 0) {
        ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // End of file before the request is met: 10 bytes at offset 95 of a 100-byte file reads 5,
        // then gives EIO with the buffer partly filled.
        if (n == 0) return EIO;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return 0;
}

void xMkClose(int fd) { close(fd); }

const char *xMkErrnoText(int code, char *buffer, size_t size) {
    // GNU strerror_r may return a static text instead of filling ours.
    const char *text = strerror_r(code, buffer, size);
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0) return nullptr;
    if (text != buffer) snprintf(buffer, size, "%s", text);
    return buffer;
}
