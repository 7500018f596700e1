// The manager's tests build their recordings with the converter tests' fixtures.
#include "../../VLLibBase/convert/CnvFixture.cpp"
#include "../../VLLibBase/convert/WdlFixture.cpp"
