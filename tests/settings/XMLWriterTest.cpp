/*
 * Tests for how an LXMLElement tree is written back as text: one child per line, nested elements
 * indented with tabs, attributes in the order first set, self-closing tags for empty elements, and
 * escaped special characters. A settings file that is parsed and written again must come back byte
 * for byte. Write must fail on a descriptor it cannot write to. The child and attribute lookups
 * are covered too.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LXMLElement.h"
#include "TestFiles.h"
#include "TestFolder.h"
#include "XMLTreeText.h"

namespace {

TEST(XMLWrite, SettingsDocumentLayout) {
    LXMLElement document;
    // GetOrAddChild returns an existing child of that name, so the third line adds Other to the
    // first Settings. Element order follows first use.
    document.GetOrAddChild("Settings").GetOrAddChild("Key").SetAttribute("value", "3");
    document.GetOrAddChild("Crypto").GetOrAddChild("A").SetAttribute("value", "x");
    document.GetOrAddChild("Settings").GetOrAddChild("Other").SetAttribute("value", "");
    EXPECT_EQ(document.WriteToString(),
              "<Settings>\n\t<Key value=\"3\"/>\n\t<Other value=\"\"/>\n</Settings>\n"
              "<Crypto>\n\t<A value=\"x\"/>\n</Crypto>\n");
}

TEST(XMLWrite, ClosingMarkFollowsTheName) {
    // '?' names close with "?>", "!--" with "-->", and "![CDATA[" in any case with "]]>". Other
    // '!' names close with a bare '>', and plain names self-close with "/>".
    const std::pair<const char*, const char*> cases[] = {
        {"?pi", "<?pi?>\n"},
        {"!--", "<!---->\n"},
        {"![CDATA[", "<![CDATA[]]>\n"},
        {"![cdata[", "<![cdata[]]>\n"},
        {"!DOCTYPE", "<!DOCTYPE>\n"},
        {"plain", "<plain/>\n"},
    };
    for (const auto& [name, written] : cases) {
        LXMLElement document;
        document.AddChild(LXMLElement::MakeElement(name));
        EXPECT_EQ(document.WriteToString(), written) << name;
    }
}

TEST(XMLWrite, LineBreaksInTextAndAttributes) {
    LXMLElement document;
    LXMLElement& a = document.GetOrAddChild("a");
    // In attributes LF CR is two breaks; in text it is one.
    a.SetAttribute("v", "1\r\n2\r3\n4\n\r5\"&<>'");
    a.AddChild(LXMLElement::MakeText("1\r\n2\r3\n4\n\r5\"&<>'"));
    // Both places escape the quote, ampersand and angle brackets, but never the apostrophe.
    EXPECT_EQ(
        document.WriteToString(),
        "<a v=\"1\n2\n3\n4\n\n5&quot;&amp;&lt;&gt;'\">1\n2\n3\n4\n5&quot;&amp;&lt;&gt;'</a>\n");
}

TEST(XMLWrite, IndentsNestedElementsAndLeavesTextUnindented) {
    LXMLElement document;
    LXMLElement& a = document.GetOrAddChild("a");
    a.AddChild(LXMLElement::MakeText("t"));
    a.GetOrAddChild("b").GetOrAddChild("c").AddChild(LXMLElement::MakeText("in c"));
    a.AddChild(LXMLElement::MakeText("\n\t  "));
    // Text is written where it falls, with no indent or line break of its own. A text child of
    // only whitespace does not appear, and an element holding only text stays on one line.
    EXPECT_EQ(document.WriteToString(), "<a>\nt\t<b>\n\t\t<c>in c</c>\n\t</b>\n</a>\n");
}

TEST(XMLWrite, RoundTripGivesTheSameBytes) {
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Settings>\n"
        "\t<RelatedRuns value=\"3\"/>\n"
        "\t<LastFolder value=\"/home/u/Caf\xc3\xa9 &amp; &quot;more&quot; &lt;x&gt;\"/>\n"
        "\t<Empty value=\"\"/>\n"
        "</Settings>\n"
        "<Crypto>\n"
        "\t<Note>one line\nand 'another'</Note>\n"
        "\t<Deep>\n\t\t<Deeper a=\"1\" b=\"2\"/>\n\t</Deep>\n"
        "</Crypto>\n";
    LXMLElement document;
    std::string error;
    // The declaration and the layout are regenerated exactly, escapes included, so a file already
    // in this layout comes back unchanged.
    document.Parse(file.c_str(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(document.WriteToString(), file);
}

TEST(XMLWrite, WriteSendsEverythingToTheDescriptor) {
    TestFolder folder;
    LXMLElement document;
    document.GetOrAddChild("Settings").GetOrAddChild("Key").SetAttribute("value", "3");
    const int fd = ::open((folder / "out.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(document.Write(fd));
    ::close(fd);
    EXPECT_EQ(ReadAll(folder / "out.xml"), "<Settings>\n\t<Key value=\"3\"/>\n</Settings>\n");

    const int readOnly = ::open((folder / "out.xml").c_str(), O_RDONLY);
    // A descriptor opened read-only and the invalid -1 both make Write return false.
    EXPECT_FALSE(document.Write(readOnly));
    ::close(readOnly);
    EXPECT_FALSE(document.Write(-1));
}

TEST(XMLTree, FindChildComparesBytesAndSeesTextAsEmptyName) {
    LXMLElement document;
    std::string error;
    // Names compare byte for byte, so "A" does not match "a", and the first "a" wins. A text node
    // has an empty name, so FindChild("") finds it.
    document.Parse("<A/>text<a x=\"1\"/><a x=\"2\"/>", error);
    EXPECT_EQ(document.FindChild("a")->GetAttribute("x", nullptr), std::string("1"));
    EXPECT_EQ(document.FindChild("A")->attributes.size(), 0u);
    EXPECT_EQ(document.FindChild("")->GetText(), std::string("text"));
    EXPECT_EQ(document.FindChild("b"), nullptr);
}

TEST(XMLTree, GetOrAddChildAppendsOnlyWhenMissing) {
    LXMLElement document;
    LXMLElement& first = document.GetOrAddChild("s");
    document.GetOrAddChild("t");
    EXPECT_EQ(&document.GetOrAddChild("s"), &first);
    EXPECT_EQ(XMLTreeText(document), "s t");
}

TEST(XMLTree, SetAttributeReplacesInPlaceOrAppends) {
    LXMLElement element;
    element.SetName("e");
    element.SetAttribute("a", "1");
    element.SetAttribute("b", "2");
    element.SetAttribute("a", "3");
    // Setting a name already present replaces its value in place, so a stays before b.
    EXPECT_EQ(XMLTreeText(element), "e{a=3;b=2}");
    EXPECT_EQ(element.GetAttribute("c", "default"), std::string("default"));
    // A missing name gives back the default pointer as passed, null included.
    EXPECT_EQ(element.GetAttribute("c", nullptr), nullptr);
}

TEST(XMLTree, GetTextTakesOwnTextThenAFirstTextChild) {
    LXMLElement document;
    std::string error;
    // GetText looks only at an element's first child when it is text, and a text node gives its
    // own text. c's first child is an element, so the later "z" is not used. The document's first
    // child is the element a, so it gives "".
    document.Parse("<a>x<b/>y</a><c><d/>z</c>", error);
    EXPECT_EQ(document.FindChild("a")->GetText(), std::string("x"));
    EXPECT_EQ(document.FindChild("a")->children[0]->GetText(), std::string("x"));
    EXPECT_EQ(document.FindChild("c")->GetText(), std::string(""));
    EXPECT_EQ(document.GetText(), std::string(""));
}

}  // namespace
