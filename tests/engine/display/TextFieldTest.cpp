/*
 * Checks how a text field sizes itself, wraps and reports changes, using the built-in estimate in
 * place of real font metrics. Most checks compare sizes with each other or with loose bounds, so
 * the estimate may be tuned without breaking them. The measurer is shared by all fields, so the
 * fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include "engine/display/TextField.h"

namespace {

// Without a renderer the size is an estimate that is the same on every machine.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { eng::TextField::setMeasurer(nullptr); }
    void TearDown() override { eng::TextField::setMeasurer(nullptr); }
};

TEST_F(TextFieldTest, AutoSizedBoxFitsTheEstimatedText) {
    eng::TextField t;
    EXPECT_EQ(t.textWidth(), 0);
    t.setText("Hello");
    t.setFontSize(20);
    double w = t.textWidth();
    // Five letters at size 20 between 40 and 80 wide means an average of 0.4 to 0.8 of the font
    // size per letter.
    EXPECT_GT(w, 40);
    EXPECT_LT(w, 80);
    EXPECT_DOUBLE_EQ(t.boxWidth(), w + 2 * eng::TextField::GUTTER);
    EXPECT_DOUBLE_EQ(t.width(), t.boxWidth());
    EXPECT_DOUBLE_EQ(t.height(), t.textHeight() + 2 * eng::TextField::GUTTER);
    t.setText("Hello, hello");
    EXPECT_GT(t.textWidth(), w);
    t.setFontSize(40);
    EXPECT_GT(t.textWidth(), 2 * w);
}

TEST_F(TextFieldTest, WideScriptsAndNewlinesAreEstimated) {
    eng::TextField latin, wide;
    latin.setText("abcd");
    wide.setText("模块加载");
    EXPECT_GT(wide.textWidth(), latin.textWidth());
    // Each of the four characters counts as one full font size, so the estimate goes by characters
    // and not by their UTF-8 bytes, three for each of these.
    EXPECT_DOUBLE_EQ(wide.textWidth(), 4 * wide.fontSize());

    eng::TextField two;
    two.setText("ab\ncd");
    EXPECT_DOUBLE_EQ(two.textHeight(), 2 * latin.textHeight());
    EXPECT_DOUBLE_EQ(two.textWidth(), latin.textWidth() / 2);

    eng::TextField broken;
    // The first two bytes of a three-byte UTF-8 sequence, cut short before an ordinary letter. The
    // letter is added separately because a hex escape would swallow it as another digit.
    broken.setText(std::string("\xE6\xA8", 2) + "a");
    EXPECT_GT(broken.textWidth(), 0);
}

TEST_F(TextFieldTest, FixedBoxKeepsItsSizeAndWrapsWhenMultiline) {
    eng::TextField t;
    t.setText("one two three four five six seven eight");
    double single = t.textHeight();
    t.setBox(60, 30);
    EXPECT_FALSE(t.autoSize());
    EXPECT_DOUBLE_EQ(t.boxWidth(), 60);
    EXPECT_DOUBLE_EQ(t.boxHeight(), 30);
    // A fixed box alone does not wrap: -1 stands for no wrapping until multiline is on, so the
    // long text stays on one line.
    EXPECT_EQ(t.wrapWidth(), -1);
    EXPECT_DOUBLE_EQ(t.textHeight(), single);
    t.setMultiline(true);
    EXPECT_DOUBLE_EQ(t.wrapWidth(), 60 - 2 * eng::TextField::GUTTER);
    EXPECT_GT(t.textHeight(), 3 * single);
    EXPECT_LE(t.textWidth(), t.wrapWidth());
    EXPECT_DOUBLE_EQ(t.height(), 30);
}

TEST_F(TextFieldTest, ANewMeasurerMeasuresAgain) {
    eng::TextField t;
    t.setText("abc");
    double estimated = t.textWidth();
    int calls = 0;
    // Installing a measurer must discard the size already kept, and removing it must do so again.
    // The lambda refers to a local counter, so it may not be called after this test.
    eng::TextField::setMeasurer([&calls](const eng::TextField&, double& w, double& h) {
        ++calls;
        w = 123;
        h = 17;
    });
    EXPECT_TRUE(eng::TextField::hasMeasurer());
    EXPECT_DOUBLE_EQ(t.textWidth(), 123);
    EXPECT_DOUBLE_EQ(t.boxHeight(), 17 + 2 * eng::TextField::GUTTER);
    EXPECT_EQ(calls, 1) << "the measured size is kept";
    eng::TextField::setMeasurer(nullptr);
    EXPECT_DOUBLE_EQ(t.textWidth(), estimated);
}

TEST_F(TextFieldTest, ChangesThatShowMarkTheContentChanged) {
    eng::TextField t;
    std::uint64_t v = t.contentVersion();
    t.setText("x");
    EXPECT_GT(t.contentVersion(), v);
    v = t.contentVersion();
    t.setText("x");
    t.setFontSize(-3);
    EXPECT_EQ(t.contentVersion(), v) << "no change, no new version";
    t.setColor(0x123456);
    EXPECT_GT(t.contentVersion(), v);
    v = t.contentVersion();
    t.setAlign(eng::TextField::Align::Right);
    EXPECT_GT(t.contentVersion(), v);
}

}  // namespace
