// The dialogs' test program checks its workbooks with the spreadsheet tests' helpers.
#include "../XlsFixture.cpp"
