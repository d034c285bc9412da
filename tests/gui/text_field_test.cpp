#include "platform/text_field.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// TextField and TextArea keep the same text/mask split; each case runs on both.
template <class Control>
class MaskedControl : public ::testing::Test {
};

using Controls = ::testing::Types<TextField, TextArea>;
TYPED_TEST_SUITE(MaskedControl, Controls);

QString Shown(const TextField& c)
{
    return c.text();
}
QString Shown(const TextArea& c)
{
    return c.toPlainText();
}

TYPED_TEST(MaskedControl, CodeReadsThePlainTextWhileTheDisplayShowsTheMask)
{
    TypeParam control;
    control.SetFormat("0.00");
    control.SetText("12.5");
    EXPECT_EQ(control.Text(), "12.5");
    EXPECT_EQ(Shown(control), "12.50");

    control.SetFormat("");  // dropping the mask shows the plain text again
    EXPECT_EQ(Shown(control), "12.5");
    EXPECT_EQ(control.Text(), "12.5");
}

TYPED_TEST(MaskedControl, WhatTheOperatorTypesIsTheNewText)
{
    TypeParam control;
    control.SetFormat("0.00");
    control.SetText("1");
    ASSERT_EQ(Shown(control), "1.00");
    control.selectAll();
    QTest::keyClicks(&control, "7x");
    EXPECT_EQ(control.Text(), "7x");
    EXPECT_EQ(control.Format(), "0.00");
}

}  // namespace
