#pragma once
// Helpers shared by the window tests.
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Qt's QTRY_ macros only return early under GoogleTest and never fail a test: wait, then check.
#define EXPECT_EVENTUALLY(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << #cond
#define ASSERT_EVENTUALLY(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << #cond
#define EXPECT_EVENTUALLY_EQ(a, b)                                                                                     \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (a) == (b); }, 5000);                                                       \
        EXPECT_EQ(a, b);                                                                                               \
    } while (0)

// Lets GoogleTest print a QString in its messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
