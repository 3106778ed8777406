/*
 * Carries one benchmark process from its options to its exit. The order is benchParseArgs,
 * benchStart, the measured work, benchRestoreOutput, benchFinish; BenchRun hands the directory and
 * the saved descriptor from step to step. Output is switched at descriptor 1, so direct writes are
 * discarded as well as stdio's.
 */
#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "monitor/loop.h"
#include "monitor/startup.h"

int benchParseArgs(int argc, char **argv, int32_t *depth, int32_t *table, const char *tableUnit)
{
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--depth") && i + 1 < argc) {
            *depth = atoi(argv[++i]);
        } else if (table && !strcmp(argv[i], "--table") && i + 1 < argc) {
            *table = atoi(argv[++i]);
        } else {
            if (table)
                fprintf(stderr, "usage: %s [--depth D] [--table %s]\n", argv[0], tableUnit);
            else
                fprintf(stderr, "usage: %s [--depth D]\n", argv[0]);
            return 2;
        }
    }
    // The caller's defaults are checked too. atoi turns a word into 0, so "--depth x" is refused
    // here.
    if (*depth < 1 || (table && *table < 1)) {
        fprintf(stderr, table ? "depth and table must be positive\n" : "depth must be positive\n");
        return 2;
    }
    return 0;
}

int benchStart(BenchRun *run, const char *name)
{
    // mkdtemp overwrites the X's in place, so dir then holds the real path that benchFinish
    // removes.
    snprintf(run->dir, sizeof run->dir, "/tmp/%s.XXXXXX", name);
    if (!mkdtemp(run->dir) || chdir(run->dir) != 0) {
        char what[96];
        snprintf(what, sizeof what, "%s: scratch directory", name);
        perror(what);
        return 1;
    }

    // Everything the validator prints goes to /dev/null; the figures go to
    // the saved standard output.
    fflush(stdout);
    run->savedStdout = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);

    static char program[64], option[] = "-nokrv";
    snprintf(program, sizeof program, "%s", name);
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xMonitorStart();
    return 0;
}

void benchRestoreOutput(BenchRun *run)
{
    // Text still buffered must leave while descriptor 1 is /dev/null, or it would appear among the
    // figures.
    fflush(stdout);
    dup2(run->savedStdout, 1);
    close(run->savedStdout);
}

void benchFinish(BenchRun *run)
{
    // The scratch directory holds only the report file.
    unlink("reports.rep");
    if (chdir("/") == 0) rmdir(run->dir);
    // _exit does not flush stdio. Its status is 0, so a caller that must report failure has to
    // exit before this.
    fflush(stdout);
    _exit(0);
}

double benchSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

long long benchResidentBytes()
{
    FILE *f = fopen("/proc/self/statm", "r");
    long long pages = 0, resident = 0;
    if (f) {
        if (fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long benchPeakRssKib()
{
    rusage usage;
    // This peak never falls, so a baseline taken after benchStart already includes the start-up's
    // highest use.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
