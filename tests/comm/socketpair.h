// A socketpair whose one end a test hands to the stream reader while a
// thread writes the other end on a schedule.
#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct Delivery {
    int afterMs;          // pause before this piece
    std::string bytes;
};

struct StreamPair {
    int reader = -1, writer = -1;
    std::thread feeder;

    StreamPair()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
            reader = fds[0];
            writer = fds[1];
        }
    }
    void Feed(std::vector<Delivery> pieces, bool closeAfter = false)
    {
        feeder = std::thread([this, pieces = std::move(pieces), closeAfter] {
            for (const Delivery &d : pieces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(d.afterMs));
                if (send(writer, d.bytes.data(), d.bytes.size(), MSG_NOSIGNAL) < 0)
                    break;
            }
            if (closeAfter) {
                close(writer);
                writer = -1;
            }
        });
    }
    void Wait()
    {
        if (feeder.joinable())
            feeder.join();
    }
    ~StreamPair()
    {
        Wait();
        if (reader >= 0)
            close(reader);
        if (writer >= 0)
            close(writer);
    }
};
