// The dialogs' test program builds its logger recordings with the converter tests' fixture.
#include "../WdlFixture.cpp"
