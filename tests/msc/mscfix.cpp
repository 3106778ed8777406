/*
 * Turns texts into trees and trees back into texts for the tests, and reads their corpus files.
 * Parsing sets up the library first.
 */
#include "tests/msc/mscfix.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "msc/gen_files/mscpars.h"
#include "msc/msclib.h"
#include "msc/printmsc/printmsc.h"

MscNode *ParseMsc(const std::string &text, const char *name, bool *ok) {
    msc_InitLibrary();
    MscNode *tree = nullptr;
    bool r = msc_ParseText(&tree, name, text.data(), text.size());
    if (ok) *ok = r;
    return tree;
}

std::string PrintMsc(MscNode *tree) {
    char *s = nullptr;
    msc_PrintToString(&s);
    msc_PrintNode(tree);
    // The printed buffer belongs to the caller: copy it, then release it with free.
    std::string out(s);
    free(s);
    return out;
}

std::string CorpusDir() { return std::string(IRU_SOURCE_DIR) + "/tests/msc/corpus/msc_parse_fuzz/"; }

std::string ReadFile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
