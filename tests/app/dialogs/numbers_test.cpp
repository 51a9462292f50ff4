/*
 * Checks how dialog texts turn into numbers and back, and how the force slider moves. Decimal
 * fields are lenient and take a leading number, while integer fields must be a number as a whole.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/dialogs/link_slider.h"
#include "app/dialogs/numbers.h"

namespace gv {
namespace {

TEST(DialogNumbers, DecimalsShowThreePlacesAndReadTheLeadingNumber) {
    // A Fixed16 counts 65536 to the unit, so 98304 is 1.5.
    EXPECT_EQ(DecimalText(Fixed16{98304}), "1.500");
    EXPECT_EQ(DecimalText(Fixed16{-147456}), "-2.250");
    EXPECT_EQ(DecimalText(0.0), "0.000");
    // Text after the number is ignored, so 0x10 reads as the 0 before the x. The fraction is cut
    // and not rounded: 0.0000152 times 65536 is about 0.996 and gives 0. Too large a value is held
    // at the maximum, and inf and nan count as no number.
    const std::pair<const char*, std::optional<Fixed16>> cases[] = {
        {"1.5", 98304},          {"  -2.25 units", -147456}, {"+.5", 32768},      {"7.", 7 * 65536},
        {"0.0000152", 0},        {"1e-400", 0},              {"1e300", INT32_MAX}, {"abc", std::nullopt},
        {"", std::nullopt},      {"-", std::nullopt},        {".", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt},   {"--1", std::nullopt},      {"0x10", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LeadingFixed(text), expected) << text;
}

TEST(DialogNumbers, IntegerFieldsMustHoldAWholeIntegerOfThirtyTwoBits) {
    // Spaces around the number are allowed, but 2147483648 is one past the largest value and is
    // refused, not clamped.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"12", 12},           {" -3 ", -3},          {"+4", 4},
        {"4x", std::nullopt}, {"", std::nullopt},    {"1.5", std::nullopt},
        {"+-1", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FieldInteger(text), expected) << text;
    EXPECT_EQ(FieldUnsigned("4294967295"), 4294967295u);
    EXPECT_EQ(FieldUnsigned("-1"), std::nullopt);
    EXPECT_EQ(ShiftUp(-1, 16), -65536);
    // 40000 times 65536 is 2621440000, which wraps to -1673527296.
    EXPECT_EQ(ShiftUp(40000, 16), static_cast<int32_t>(40000u << 16));  // wraps instead of overflowing
}

TEST(ForceSlider, MovesOnceMoreThanTheControlAndStaysInItsRange) {
    struct Case {
        SliderAction action;
        int position, expected;
    };
    // The position passed in is where the control has already moved, and the function adds the
    // same step again: 1 for a line, 16 for a page. 16380 plus 16 would be 16396, so it is held at
    // 16384. THUMB takes the last argument, 5000, instead of the position.
    const Case cases[] = {
        {SliderAction::LINE_UP, 1000, 999},  {SliderAction::LINE_DOWN, 1000, 1001},
        {SliderAction::PAGE_UP, 1000, 984},  {SliderAction::PAGE_DOWN, 1000, 1016},
        {SliderAction::LINE_UP, 256, 256},   {SliderAction::PAGE_DOWN, 16380, 16384},
        {SliderAction::END_TRACK, 300, 300}, {SliderAction::THUMB, 300, 5000},
        // At an end a page step or Home/End leaves the thumb where it is.
        {SliderAction::PAGE_UP, 256, 256},   {SliderAction::PAGE_DOWN, 16384, 16384},
        {SliderAction::TOP, 256, 256},       {SliderAction::BOTTOM, 16384, 16384},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustForceSlider(c.action, c.position, 256, 16384, 5000), c.expected)
            << int(c.action) << " " << c.position;
}

}  // namespace
}  // namespace gv
