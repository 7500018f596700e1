#include <gtest/gtest.h>

#include "VLFileTools.h"

TEST(VLFileTools, AddSlashToPath)
{
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {{"", ""},
                        {"/data", "/data/"},
                        {"/data/", "/data/"},
                        {"/", "/"},
                        {"rel/dir", "rel/dir/"},
                        {"C:\\Daten\\", "C:\\Daten\\/"}};  // a backslash is no separator here
    for (const Row& r : rows) {
        QString path = QString::fromUtf8(r.in);
        EXPECT_EQ(AddSlashToPath(path), QString::fromUtf8(r.out)) << r.in;
        EXPECT_EQ(path, QString::fromUtf8(r.out)) << r.in;  // the argument changes too
    }
}
