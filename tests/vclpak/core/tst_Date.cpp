// Dates with named "not set" and "open end" values.
#include "core/Date.h"

#include <gtest/gtest.h>

using vcl::Date;

TEST(Date, notSetSortsFirstAndOpenEndLast)
{
    const Date early(1900, 1, 1);
    const Date late(9999, 12, 31);
    EXPECT_LT(Date::notSet(), early);
    EXPECT_LT(early, late);
    EXPECT_LT(late, Date::openEnd());
    EXPECT_LT(Date::notSet(), Date::openEnd());
    EXPECT_EQ(Date::openEnd(), Date::openEnd());
    EXPECT_EQ(Date::notSet(), Date());
    EXPECT_EQ(Date(2024, 3, 5), Date::fromQDate(QDate(2024, 3, 5)));
}

TEST(Date, tellsItsKindAndWritesSqlText)
{
    EXPECT_FALSE(Date::notSet().isSet());
    EXPECT_TRUE(Date::openEnd().isSet());
    EXPECT_TRUE(Date::openEnd().isOpenEnd());
    EXPECT_FALSE(Date::fromQDate(QDate()).isSet());  // an invalid date is not set
    EXPECT_EQ(Date(2024, 3, 5).toSqlText(), "05.03.2024");
    EXPECT_EQ(Date::openEnd().toSqlText(), "");
    EXPECT_FALSE(Date::openEnd().toQDate().isValid());
}
