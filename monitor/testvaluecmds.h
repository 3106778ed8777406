// Test values typed by the user, for a sort or for one parameter of a
// signal the environment sends, the two limits of the computed values, and
// the file that defines them all again.
#pragma once

void xCmdDefineTestValue();
void xCmdListTestValues();
void xCmdDefineParameterTestValue();
void xCmdListParameterTestValues();
void xCmdDefineMaxTestValues();
void xCmdDefineMaxSignalDefinitions();
void xCmdSaveTestValues();
