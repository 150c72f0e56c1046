/*
 * Checks on a live GL context that driver errors and messages inserted by the program reach
 * standard output as formatted lines before the GL call returns.
 */
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

namespace {

using GlDebugOutputGLTest = GlTestContext;

TEST_F(GlDebugOutputGLTest, InvalidEnumPrintsOneApiErrorLine)
{
    StdoutCapture capture;
    glEnable(0xFFFF);  // no such capability
    const std::string text = capture.text();
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("OpenGL Error: ", 0), 0u) << text;
    EXPECT_NE(text.find("[Source = API, Type = Error, Severity = High, ID = "), std::string::npos) << text;
    // Printing the message does not consume the error: the flag is still there for glGetError.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
}

// The marker type and the notification severity have no printed name, so both show as Unknown.
TEST_F(GlDebugOutputGLTest, ApplicationMessagesArriveInsideTheCall)
{
    StdoutCapture capture;
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 42, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                         "frame marker");
    EXPECT_EQ(capture.text(),
              "OpenGL Error: frame marker [Source = Application, Type = Unknown, Severity = Unknown, ID = 42]\n");
}

} // namespace
