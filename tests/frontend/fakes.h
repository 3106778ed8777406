// A Switchboard client that answers each request at once from a table, for
// the tool front ends.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/tree_fixture.h"

struct SentRequest {
    int tool;
    int message;
    std::string text;
};

extern std::vector<SentRequest> gRequests;
// Reply body per request number; a request without one gets no reply (the
// read fails).
extern std::map<int, std::string> gAnswers;

void InstallAnsweringClient();
// No client, no tool known, every trace off, no remembered path.
void ForgetTools();
// Requests of one number, in order.
std::vector<std::string> Bodies(int message);
