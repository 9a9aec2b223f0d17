// Instants with "not set" and "open end" by name.
#include <gtest/gtest.h>

#include "core/DateTime.h"

using vcl::DateTime;

TEST(DateTime, sortsNotSetFirstAndOpenEndLast)
{
    const DateTime ordem[] = {DateTime::notSet(), DateTime(1900, 1, 1), DateTime(2021, 2, 28),
                              DateTime(2021, 2, 28, 0, 0, 0, 1), DateTime(2021, 2, 28).endOfDay(),
                              DateTime(2021, 3, 1), DateTime::openEnd()};
    for (size_t i = 1; i < std::size(ordem); ++i)
        EXPECT_LT(ordem[i - 1], ordem[i]) << i;
    EXPECT_EQ(DateTime(), DateTime::notSet());
    EXPECT_EQ(DateTime(QDate()), DateTime::notSet());
}

TEST(DateTime, keepsTheEndsOfADay)
{
    const DateTime fim = DateTime(2021, 2, 28, 10).endOfDay();
    EXPECT_EQ(fim.toString(), "28/02/2021 23:59:59.999");
    EXPECT_EQ(fim.startOfDay(), DateTime(2021, 2, 28));
    EXPECT_EQ(fim.addDays(1), DateTime(2021, 3, 1, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::fromDate(vcl::Date(2021, 2, 28)), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime::fromDate(vcl::Date::openEnd()), DateTime::openEnd());
    EXPECT_EQ(DateTime::fromQDateTime(fim.toQDateTime()), fim);
    EXPECT_EQ(fim.toDate(), vcl::Date(2021, 2, 28));
    EXPECT_EQ(DateTime::openEnd().addDays(3), DateTime::openEnd());
    EXPECT_THROW(DateTime(QDate(2021, 1, 1), DateTime::MsecsPerDay), std::out_of_range);
}
