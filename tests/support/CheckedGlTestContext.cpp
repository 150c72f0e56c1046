/*
 * Captures standard output between the base class's set-up and tear-down, and fails the test if
 * "OpenGL Error" appears in it.
 */
#include "support/CheckedGlTestContext.h"

void CheckedGlTestContext::SetUp()
{
    GlTestContext::SetUp();
    if (!HasFatalFailure()) {
        output.emplace();
    }
}

void CheckedGlTestContext::TearDown()
{
    if (output) {
        const std::string text = output->text();
        output.reset();
        EXPECT_EQ(text.find("OpenGL Error"), std::string::npos) << text;
    }
    GlTestContext::TearDown();
}
