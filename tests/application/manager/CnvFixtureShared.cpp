// The manager's tests build their recordings with the converter tests' fixtures and
// check workbooks with the spreadsheet tests' helpers.
#include "../../VLLibBase/convert/CnvFixture.cpp"
#include "../../VLLibBase/convert/WdlFixture.cpp"
#include "../../VLLibBase/convert/XlsFixture.cpp"
