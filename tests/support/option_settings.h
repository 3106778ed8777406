// One change away from the default for every option that the option files
// hold, with the lines the files then hold for it in place of the default
// ones. A setter whose option joins the files joins this table.
#pragma once

// Pairs a command as it is typed with the exact text that stands for it in the option files once
// it has run. The rows are plain constant data and fall into two groups by the flag: those without
// it can be in force together in one run, while a row with it has to be tried alone. Because the
// flag is the last field and has a default, a row may leave it out and is then false.
struct OptionSetting {
    // The command name and its arguments on one line, without the line break that the other text
    // ends with.
    const char *command;
    // Spacing and letter case belong to the text and need not follow the command:
    // "Define-Exhaustive-Depth 60" stands as "define-exhaustive-depth 60 " with a blank before the
    // line break, and a directory given as "." stands as "./". One command can give several lines,
    // each ended by a line break: Define-Signal hourButton gives a clear line and then two equal
    // define lines.
    const char *lines;
    // Refused together with the other changes (concurrent TTCN needs the
    // default test steps format): changed in a run of its own.
    bool apart = false;
};

// The array takes its size from its rows, so a new one needs no count changed elsewhere.
// Define-Concurrent-TTCN is the row set apart, because Define-TTCN-Test-Steps-Format Local in this
// same table takes away the format it needs. A new row that cannot be in force together with the
// rest has to set the flag too.
inline constexpr OptionSetting kOptionSettings[] = {
    {"Define-Bit-State-Hash-Table-Size 2000000", "define-bit-state-hash-table-size 2000000\n"},
    {"Define-Bit-State-Depth 50", "define-bit-state-depth 50\n"},
    {"Define-Bit-State-Iteration-Step 10", "define-bit-state-iteration-step 10\n"},
    {"Define-Exhaustive-Depth 60", "define-exhaustive-depth 60 \n"},
    {"Define-Exhaustive-Hash-Table-Size 200000", "define-exhaustive-hash-table-size 200000 \n"},
    {"Define-Random-Walk-Depth 70", "define-random-walk-depth 70\n"},
    {"Define-Random-Walk-Repetitions 7", "define-random-walk-repetitions 7\n"},
    {"Define-Tree-Search-Depth 30", "define-tree-search-depth 30\n"},
    {"Define-MSC-Test-Cases-Directory .", "Define-MSC-Test-Cases-Directory ./\n"},
    {"Define-MSC-Test-Steps-Directory .", "Define-MSC-Test-Steps-Directory ./\n"},
    {"Define-Casewright-Hash-Table-Size 2000000", "Define-Casewright-Hash-Table-Size 2000000\n"},
    {"Define-Casewright-Depth 500", "Define-Casewright-Depth 500\n"},
    {"Define-Casewright-Generation-Mode Total-Ordering", "Define-Casewright-Generation-Mode Total-Ordering\n"},
    {"Define-Casewright-State-Space-Options Off", "Define-Casewright-State-Space-Options Off\n"},
    {"Define-TTCN-Signal-Mapping PDU", "Define-TTCN-Signal-Mapping PDU\n"},
    {"Define-TTCN-Compatibility Vexel", "Define-TTCN-Compatibility Vexel\n"},
    {"Define-TTCN-Test-Steps-Format Local", "Define-TTCN-Test-Steps-Format Local\n"},
    {"Define-Concurrent-TTCN On", "Define-Concurrent-TTCN On\n", true},
    {"Define-Global-Timer Off", "Define-Global-Timer Off\n"},
    {"Define-Timer-Optimization Off", "Define-Timer-Optimization Off\n"},
    {"Define-Timer-Check-Level 2", "Define-Timer-Check-Level 2\n"},
    {"Define-Condition-Check On", "Define-Condition-Check On\n"},
    {"Define-Max-Input-Port-Length 5", "Define-Max-Input-Port-Length 5\n"},
    {"Define-Max-Transition-Length 500", "Define-Max-Transition-Length 500\n"},
    {"Define-Priorities 2 1 1 2 1", "define-priorities 2 1 1 2 1 \n"},
    {"Define-Transition Symbol-Sequence", "Define-Transition Symbol-Sequence\n"},
    {"Define-Scheduling All", "Define-Scheduling All\n"},
    {"Define-Max-Instance 50", "Define-Max-Instance 50\n"},
    {"Define-Timer-Progress Off", "Define-Timer-Progress Off\n"},
    {"Define-Spontaneous-Transition-Progress Off", "Define-Spontaneous-Transition-Progress Off\n"},
    {"Define-Symbol-Time Undefined", "Define-Symbol-Time Undefined\n"},
    {"Define-MSC-Search-Mode Verification", "Define-MSC-Search-Mode Verification\n"},
    {"Define-Report-Abort Deadlock", "Define-Report-Abort Deadlock\n"},
    {"Define-Report-Continue ImplSigCons", "Define-Report-Continue ImplSigCons\n"},
    {"Define-Report-Log Loop All", "Define-Report-Log Loop All\n"},
    {"Define-Max-Test-Values 5", "define-max-test-values 5\n"},
    {"Define-Max-Signal-Definitions 5", "define-max-signal-definitions 5\n"},
    {"Define-Test-Value integer 7", "clear-test-values integer -\ndefine-test-value integer 7\n"},
    {"Define-Signal hourButton",
     "clear-signal-definitions hourButton\ndefine-signal hourButton \ndefine-signal hourButton \n"},
    {"Define-Observer Control", "define-observer Control\n"},
    {"Define-Channel-Queue ch On", "define-channel-queue ch on\n"},
    {"Define-Variable-Mode Control Sender Skip", "define-variable-mode Control Sender Skip\n"},
    {"Define-MSC-Verification-Depth 500", "define-msc-verification-depth 500\n"},
    {"Define-MSC-Verification-Algorithm TreeSearch", "define-msc-verification-algorithm TreeSearch\n"},
    {"Define-MSC-Ignore-Parameters On", "Define-MSC-Ignore-Parameters On\n"},
    {"Define-Max-State-Size 5000", "define-max-state-size 5000\n"},
    {"Define-Report-Viewer-Autopopup Off", "define-report-viewer-autopopup off\n"},
    {"Define-MSC-Trace-Autopopup Off", "define-msc-trace-autopopup off\n"},
    {"Define-MSC-Trace-States Off", "define-msc-trace-states off\n"},
    {"Define-MSC-Trace-Actions On", "define-msc-trace-actions on\n"},
    {"Define-MSC-Trace-Channels On", "define-msc-trace-channels on\n"},
};
