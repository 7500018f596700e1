// The dialogs' test program builds its recordings with the converter tests' fixture.
#include "../CnvFixture.cpp"
