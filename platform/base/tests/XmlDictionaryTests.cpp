/*
 * Checks the two shapes in which XMLDictionary returns parsed XML, and its answer to input it
 * refuses. The string form returns the root's own content and reduces a plain leaf to its text;
 * the data form puts the root under its name and keeps leaves as dictionaries. A refusal shows as
 * an empty dictionary together with an error set through the pointer.
 */
#include <gtest/gtest.h>

#include <px/base/XmlDictionary.h>

using namespace px;

TEST(XmlDictionary, RootDictionaryWithBodyNameTextAndChildren) {
    const char* xml = R"(<client version="2">
  <data>
    <errno>0</errno>
    <errmsg> </errmsg>
    <res>
      <uid>123</uid>
      <qxuss><![CDATA[a&b]]></qxuss>
      <displayname> 张三 </displayname>
      <stoken_list><item>s1</item><item>s2</item><item kind="x">s3</item></stoken_list>
      <empty/>
    </res>
  </data>
  tail text
</client>)";
    ErrorRef e;
    Dictionary d = XMLDictionary::dictionaryWithXMLString(xml, &e);
    ASSERT_FALSE(e);
    EXPECT_EQ(d["bodyName"].string(), String("client"));
    EXPECT_EQ(d["version"].string(), String("2"));
    // The root's text follows a child element and is trimmed of the line breaks and spaces around
    // it.
    EXPECT_EQ(d["text"].string(), String("tail text"));
    Value data = d["data"];
    ASSERT_TRUE(data.isDictionary());
    EXPECT_EQ(data["bodyName"].string(), String("data"));
    EXPECT_EQ(data["errno"].string(), String("0"));
    // An element with nothing but white space gives an empty string, so it can be told from a
    // missing one, which gives nil.
    EXPECT_EQ(data["errmsg"].string(), String(""));
    Value res = data["res"];
    EXPECT_EQ(res["uid"].string(), String("123"));
    EXPECT_EQ(res["qxuss"].string(), String("a&b"));
    EXPECT_EQ(res["displayname"].string(), String("张三"));
    EXPECT_EQ(res["empty"].string(), String(""));
    // The line breaks and indentation between child elements do not count as text.
    EXPECT_TRUE(res["text"].isNil());
    // Repeated names collect into an array in document order. The first two items are plain
    // strings; the third has an attribute, so it becomes a dictionary with its content under
    // "text".
    Value items = res["stoken_list"]["item"];
    ASSERT_TRUE(items.isArray());
    EXPECT_FALSE(items.isObject());  // a plain Array
    ASSERT_EQ(items.count(), 3u);
    EXPECT_EQ(items[0].string(), String("s1"));
    EXPECT_EQ(items[2]["kind"].string(), String("x"));
    EXPECT_EQ(items[2]["text"].string(), String("s3"));
}

TEST(XmlDictionary, ReaderFormMakesEveryElementADictionary) {
    ErrorRef e;
    Dictionary d = XMLDictionary::dictionaryForXMLData(
        Data::fromString("<?xml version=\"1.0\"?><root a=\"1\"><item>x</item><item>y</item><one>z</one></root>"), &e);
    ASSERT_FALSE(e);
    Value root = d["root"];
    EXPECT_EQ(root["a"].string(), String("1"));
    EXPECT_TRUE(root["bodyName"].isNil());
    ASSERT_EQ(root["item"].count(), 2u);
    EXPECT_EQ(root["item"][1]["text"].string(), String("y"));
    // An element that occurs once is a dictionary by itself, not an array of one.
    EXPECT_EQ(root["one"]["text"].string(), String("z"));
}

TEST(XmlDictionary, MalformedXmlGivesError) {
    // These tags are well formed and balanced; nesting 5000 deep is what must be refused.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    for (const std::string& bad :
         {std::string(""), std::string("   "), std::string("<a>"), std::string("<a></b>"), std::string("text only"),
          std::string("<a x=1/>"), std::string("<a><b></a></b>"), deep}) {
        // A new reference for each input keeps an earlier error from passing for this one.
        ErrorRef e;
        EXPECT_TRUE(XMLDictionary::dictionaryWithXMLString(bad, &e).isEmpty()) << bad.substr(0, 20);
        // Asserted, not expected, because the lines below dereference the error.
        ASSERT_TRUE(e) << bad.substr(0, 20);
        EXPECT_EQ(e->domain(), String("NSXMLParserErrorDomain"));
        EXPECT_FALSE(e->localizedDescription().isEmpty());
    }
    ErrorRef e;
    XMLDictionary::dictionaryWithXMLString(String(), &e);
    EXPECT_TRUE(e);
}
