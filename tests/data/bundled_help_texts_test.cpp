// The definition files and memos shipped in data/: every topic the program
// opens is there (the first topic that matches is the one meant), every
// topic's text reads as rich text with something to show, and the memos of
// the calculation screen are in place.
#include <gtest/gtest.h>

#include <string>

#include "common/codepage.h"
#include "common/dfn_file.h"
#include "common/help_topics.h"
#include "common/rich_text.h"

using namespace santei;

namespace {

DfnFile Shipped(const std::string& name) {
    const DfnReadResult read = DfnFileRead(SANTEI_DATA_SOURCE "/btext/" + name);
    EXPECT_TRUE(read.ok) << name;
    return read.file;
}

}  // namespace

TEST(BundledHelpTexts, EveryTopicTheProgramOpensIsThere) {
    for (const help_topics::TopicAsked& asked : help_topics::kTopicsAsked) {
        const DfnFile file = Shipped(asked.file);
        const int found = DfnTopicFind(file, asked.title);
        ASSERT_GE(found, 0) << asked.file << ": " << asked.title;
        const DfnTopic& topic = file.topics[static_cast<std::size_t>(found)];
        // a longer title that merely contains the asked one would be a wrong match
        EXPECT_EQ(topic.title.rfind(asked.title, 0), 0u) << asked.title << " -> " << topic.title;
        EXPECT_FALSE(RichPlainText(RichOrPlainRead(DfnTopicText(topic))).empty()) << topic.title;
    }
}

TEST(BundledHelpTexts, EveryTopicReadsWhole) {
    for (const char* name : {help_topics::kVelkora, help_topics::kVelkoraHlp, help_topics::kDum}) {
        const DfnFile file = Shipped(name);
        ASSERT_FALSE(file.topics.empty()) << name;
        for (const DfnTopic& topic : file.topics) {
            const std::string text = DfnTopicText(topic);
            ASSERT_TRUE(RichTextIs(text)) << topic.title;
            const std::string plain = RichPlainText(RichTextRead(text));
            EXPECT_GT(plain.size(), 20u) << topic.title;
            EXPECT_EQ(plain.find("\xEF\xBF\xBD"), std::string::npos) << topic.title;  // no damaged bytes
        }
    }
}

TEST(BundledHelpTexts, TheCalculationMemosAreThere) {
    for (const char* name : {"算定法", "算定ﾒﾓ"}) {
        const TextFileRead read = ReadCp932Lines(std::string(SANTEI_DATA_SOURCE "/bdata/") + name);
        ASSERT_TRUE(read.ok) << name;
        EXPECT_TRUE(read.cleanText) << name;
        EXPECT_GT(read.lines.size(), 5u) << name;
    }
}
