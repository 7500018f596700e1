/*
 * Checks that RaiseCommError throws an ECommError whose text, as QString and as C string alike, is
 * the message followed by the code in brackets and a trailing blank, and whose ErrorCode returns
 * the number.
 */
#include <gtest/gtest.h>

#include "CommErr.h"

TEST(CommErr, MessageCarriesTheErrorCode)
{
    struct Row { const char* msg; int code; const char* text; };
    const Row rows[] = {
        {"Port already assigned (open)", -1, "Port already assigned (open) (Error: -1) "},
        {"Error accessing specified device", 2, "Error accessing specified device (Error: 2) "},
    };
    for (const Row& r : rows) {
        try {
            RaiseCommError(QString::fromLatin1(r.msg), r.code);
            FAIL() << "no exception";
        } catch (const ECommError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(r.text));
            EXPECT_STREQ(e.what(), r.text);
            EXPECT_EQ(e.ErrorCode(), r.code);
        }
    }
}
