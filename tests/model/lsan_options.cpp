// Released kernel blocks rest poisoned on the allocator's free lists; the
// leak checker must still follow the list links stored in them.
extern "C" const char *__lsan_default_options() { return "use_poisoned=1"; }
