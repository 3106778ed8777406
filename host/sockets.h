// Linux stand-ins for the broker connection: stream sockets, readiness
// waits, the private runtime directory of the endpoints, detached processes
// and the wall clock. Every descriptor made here is close-on-exec; no call
// raises SIGPIPE; waits retry EINTR with the time left, so that a signal
// handled elsewhere never reads as a failure.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Connects to the Unix-domain socket at path. Gives the descriptor and the
// peer's uid and pid (SO_PEERCRED), or -1 (path too long, refused, ...).
int xSockConnectUnix(const char *path, int *peerUid, int *peerPid);
// TCP connect to host (null: 127.0.0.1; a name is resolved for IPv4, first
// address) and port, attempts times delayMs apart, each on a new socket and
// bounded at 1000 ms; TCP_NODELAY is set. -1 with *failure 1 when the host is
// unknown, 2 when no socket could be made, 3 when every attempt failed.
int xSockConnectTcp(const char *host, int port, int attempts, int delayMs, int *failure);
// Writes head and body in one sendmsg, looping on short writes and EINTR.
// 0, or -1 when the peer is gone or the write failed.
int xSockSend(int fd, const void *head, size_t headLen, const void *body, size_t bodyLen);
// Waits until fd is readable: timeoutMs -1 without limit, 0 only looks.
// 1 readable (or closed), 0 time-out, -1 failure.
int xSockWaitReadable(int fd, int timeoutMs);
// One receive: bytes read, 0 when the peer closed, -1 on failure, -2 when a
// non-blocking socket has nothing.
long xSockRecv(int fd, void *buffer, size_t capacity);
// Ends the writing half, reads and discards until the peer's end of file
// or for at most waitMs, then closes fd.
void xSockShutdownDrain(int fd, int waitMs);
void xSockClose(int fd);
int xSockSetNonBlocking(int fd);

// Server side, for the broker: a listening Unix socket at path (mode 0600),
// a listening TCP socket on address:port (port 0 lets the system choose;
// *boundPort gets the port), and accepting one non-blocking connection with
// its peer uid (-1 when the peer is not local).
int xSockListenUnix(const char *path);
int xSockListenTcp(const char *address, int port, int *boundPort);
int xSockAccept(int listenFd, int *peerUid);

// The endpoint directory: $XDG_RUNTIME_DIR/irurizove when that is set and
// absolute, else /tmp/irurizove-<uid>.
std::string xRuntimeDirPath();
// 0 when path is a directory (not a link), owned by the effective user and
// not writable by group or others; else -1.
int xRuntimeDirCheck(const char *path);
// Makes the directory with mode 0700 when it is missing, then checks it.
int xRuntimeDirMake(const char *path);
// Process ids P of the entries "swb-P.sock" (P digits only) in dir.
void xRuntimeEndpoints(const char *dir, std::vector<int> *pids);
// 0 only when no process has that id (kill gives ESRCH).
int xPidAlive(int pid);

// Starts argv[0] found on PATH in a new session with stdin, stdout and
// stderr on /dev/null. 0 and *pid, or the error number.
int xSpawnDetached(const char *const argv[], int *pid);
// 0 while the child runs, 1 when it has ended (it is reaped), -1 when
// waitpid fails.
int xChildState(int pid);

// Local wall-clock time, sleeping and a monotonic clock in milliseconds.
void xLocalClock(int *hour, int *minute, int *second, int *millisecond);
void xSleepMs(int ms);
long long xMonotonicMs();
