/*
 * Pins the exact wording of an OpenGL debug message. A table of enumerants goes straight into
 * formatGlDebugMessage and the whole returned string is compared, while a separate test calls
 * onGlDebugMessage and compares what reaches standard output. Only that second test covers the
 * filtering by id and the closing newline.
 */
#include "platform/GlDebugOutput.h"

#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

namespace {

// Rows are filled by position and the first three fields share one type, so the compiler accepts a
// source and a type in swapped places.
struct NameCase {
    GLenum source;
    GLenum type;
    GLenum severity;
    const char* expectedNames;  // the part between "[" and ", ID"
};

class GlDebugNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GlDebugNameTest, FormatsEveryEnumerant)
{
    const NameCase& c = GetParam();
    // The first row, for example, must give "OpenGL Error: text [Source = API, Type = Error,
    // Severity = High, ID = 77]". The id goes between type and severity in the call but comes last
    // in the text.
    EXPECT_EQ(formatGlDebugMessage(c.source, c.type, 77, c.severity, "text"),
              std::string("OpenGL Error: text [") + c.expectedNames + ", ID = 77]");
}

// Core and AMD enumerants must lead to the same names. Rows vary several columns at once, so
// removing one can drop the check of more than one name. Notification severity, the marker and
// group types and the made-up numbers expect Unknown.
INSTANTIATE_TEST_SUITE_P(
    Names, GlDebugNameTest,
    ::testing::Values(
        NameCase{GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH,
                 "Source = API, Type = Error, Severity = High"},
        NameCase{GL_DEBUG_CATEGORY_API_ERROR_AMD, GL_DEBUG_CATEGORY_DEPRECATION_AMD, GL_DEBUG_SEVERITY_MEDIUM,
                 "Source = API, Type = Deprecated Behavior, Severity = Medium"},
        NameCase{GL_DEBUG_SOURCE_WINDOW_SYSTEM, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, GL_DEBUG_SEVERITY_LOW,
                 "Source = Window System, Type = Deprecated Behavior, Severity = Low"},
        NameCase{GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR,
                 GL_DEBUG_SEVERITY_NOTIFICATION,
                 "Source = Window System, Type = Undefined Behavior, Severity = Unknown"},
        NameCase{GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Shader Compiler, Type = Undefined Behavior, Severity = High"},
        NameCase{GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD, GL_DEBUG_TYPE_PORTABILITY, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Shader Compiler, Type = Portability, Severity = High"},
        NameCase{GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_PERFORMANCE, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Third Party, Type = Performance, Severity = High"},
        NameCase{GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_CATEGORY_PERFORMANCE_AMD, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Application, Type = Performance, Severity = High"},
        NameCase{GL_DEBUG_CATEGORY_APPLICATION_AMD, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Application, Type = Other, Severity = High"},
        NameCase{GL_DEBUG_SOURCE_OTHER, GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Other, Type = Other, Severity = High"},
        NameCase{GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_HIGH,
                 "Source = Other, Type = Unknown, Severity = High"},
        NameCase{0x1234, GL_DEBUG_TYPE_PUSH_GROUP, 0x5678, "Source = Unknown, Type = Unknown, Severity = Unknown"},
        NameCase{GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_POP_GROUP, GL_DEBUG_SEVERITY_HIGH,
                 "Source = API, Type = Unknown, Severity = High"}));

TEST(GlDebugOutputTest, CallbackPrintsOneLineExceptForTheTwoDroppedIds)
{
    // Has to exist before the first callback, or a line printed for a dropped id would escape the
    // comparison.
    StdoutCapture capture;
    for (GLuint id : {131185u, 131218u}) {
        onGlDebugMessage(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, id, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                         "buffer detail", nullptr);
    }
    // One below the first dropped id, so a filter that takes in a neighbour fails here. The length
    // is -1, yet the whole text is expected.
    onGlDebugMessage(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131184, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                     "kept", nullptr);
    EXPECT_EQ(capture.text(),
              "OpenGL Error: kept [Source = API, Type = Other, Severity = Unknown, ID = 131184]\n");
}

} // namespace
