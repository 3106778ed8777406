// Option files, the option listings and the defaults of every group.
#pragma once
#include <cstdio>

// The option lines; with all 0 only those that differ from the defaults.
void xWriteOptions(FILE *file, int all);
// 1 when the non-default lines differ from the start-up file (without one:
// when there are any).
int xOptionsChanged();
void xDefaultOptions();
// The 25 report-kind lines of both listings.
void xPrintReportActions();

void xCmdShowOptions();
void xCmdSaveOptions();
void xCmdDefaultOptions();
void xCmdShowMode();
