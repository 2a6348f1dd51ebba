// The pass that finds processing instructions the framework's XML reader never returns on.
#include "XmlInstructions.h"

#include <gtest/gtest.h>

TEST(XmlInstructions, OnlyALeadingDeclarationPasses)
{
    const struct
    {
        const char* name;
        juce::String text;
        // True for a "<?" past one leading declaration, even in a comment or attribute value,
        // where it is refused all the same. White space may precede the declaration, and a second
        // one is refused. The escaped form passes because it holds no literal "<?", and an
        // unclosed declaration passes because being well formed is not what is checked.
        bool refused;
    } cases[] = {
        {"empty", "", false},
        {"no declaration", "<r><a v=\"1\"/></r>", false},
        {"a declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<r><a/></r>", false},
        {"white space before the declaration", "\n  <?xml version=\"1.0\"?><r/>", false},
        {"an unclosed declaration", "<?xml version=\"1.0\"<r/>", false},
        {"escaped in a value", "<r v=\"&lt;?x?&gt;\"/>", false},
        {"text after an instruction inside an element", "<a><?x?>b</a>", true},
        {"an instruction between siblings", "<a><b/><?x?><c/></a>", true},
        {"a second declaration", "<?xml version=\"1.0\"?><r><?xml version=\"1.0\"?>\r\nco</r>", true},
        {"an instruction before the root", "<?xml version=\"1.0\"?><?style x?><r/>", true},
        {"inside a comment", "<r><!-- <?x?> --></r>", true},
        {"inside an attribute value", "<r v=\"<?x?>\"/>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlInstructions::AnyPastTheDeclaration(c.text), c.refused);
    }
}
