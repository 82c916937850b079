// The 8.3 name rules and field-wise wildcard matching on their own.

#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

namespace platform::dos {
namespace {

// The first list fits a directory entry: up to eight characters, then optionally a dot and up to
// three more, with punctuation such as _ $ ~ and bytes from 128 up allowed. Each name in the
// second list breaks a rule: it is empty or only dots, has a field too long or empty beside a dot,
// has two dots, or has a character outside the allowed set.
TEST(ShortName, AcceptsOnlyWhatADirectoryEntryCanHold) {
    for (const char* name : {"A", "ABCDEFGH", "ABCDEFGH.ABC", "a.b", "X.BO_", "#$%&'().{}~",
                             "@^_`-!.DAT", "\xE9T\xC9.TXT", "1"}) {
        EXPECT_TRUE(isShortName(name)) << name;
    }
    for (const char* name : {"",      ".",   "..",  ".A",   "A.",  "ABCDEFGHI", "A.ABCD", "A..B",
                             "A.B.C", "A B", "A+B", "A,B",  "A;B", "A=B",       "A[B]",   "A\"B",
                             "A*",    "A?",  "A/B", "A\\B", "A:B", "A<B",       "A|B",    "\x7F"}) {
        EXPECT_FALSE(isShortName(name)) << name;
    }
}

// cutName shortens the base to eight and the extension to three and keeps the case as given, so
// "LongFileName.markdown" becomes "LongFile.mar". It returns nothing when the name already fits,
// or when no length could make it valid: a space, a second dot, a leading dot or a '+'.
TEST(CutName, KeepsEightAndThreeOfWhatDosWouldTake) {
    struct Case {
        const char* name;
        const char* cut;  // nullptr when nothing is cut
    };
    const Case cases[] = {
        {"strgarden.RCS", "strgarde.RCS"},
        {"ABCDEFGHIJ", "ABCDEFGH"},
        {"A.TEXT", "A.TEX"},
        {"LongFileName.markdown", "LongFile.mar"},
        {"my-games-folder", "my-games"},
        {"\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9.TXT", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9.TXT"},
        {"ABCDEFGH.ABC", nullptr},  // fits already
        {"A", nullptr},
        {"Long Directory Name", nullptr},  // a space: DOS takes no such name at any length
        {"two.dots.txtfile", nullptr},
        {".hiddenfile", nullptr},
        {"plusplus+.txt", nullptr},
    };
    for (const Case& item : cases) {
        const auto cut = cutName(item.name);
        if (item.cut == nullptr) {
            EXPECT_FALSE(cut) << item.name;
        } else {
            // ASSERT ends the case before an empty result is dereferenced, and every cut must also
            // pass isShortName.
            ASSERT_TRUE(cut) << item.name;
            EXPECT_EQ(*cut, item.cut);
            EXPECT_TRUE(isShortName(*cut)) << *cut;
        }
    }
}

TEST(Pattern, StarFillsItsFieldAndExcessIsDropped) {
    struct Case {
        const char* pattern;
        const char* fields;  // nullptr when invalid
    };
    const Case cases[] = {
        {"*.*", "???????????"},
        {"*", "????????   "},
        {"*.", "????????   "},
        {"A?.TXT", "A?      TXT"},
        {"AB*CD.T*", "AB??????T??"},
        {"ABCDEFGH*.*", "ABCDEFGH???"},
        {"ABCDEFGHI*", "ABCDEFGH   "},  // what goes past a field is dropped, a star too
        {"A.TXTX", "A       TXT"},
        {"strgarden.*", "strgarde???"},
        {"A.B.C", nullptr},
        {".TXT", nullptr},
        {"", nullptr},
        {"A+.TXT", nullptr},
    };
    for (const Case& item : cases) {
        const auto fields = patternFields(item.pattern);
        if (item.fields == nullptr) {
            EXPECT_FALSE(fields) << item.pattern;
        } else {
            ASSERT_TRUE(fields) << item.pattern;
            EXPECT_EQ(std::string(fields->begin(), fields->end()), item.fields) << item.pattern;
        }
    }
}

// '?' also matches a padding space, so "A?" takes "A" and "AB" but not "ABC". "A.TX" fails because
// the pattern's last 't' meets padding. "." and ".." pass "*.*" but not "*.TXT", whose letters
// must appear in the extension field.
TEST(Pattern, QuestionMarkAlsoMatchesPaddingAndCaseIsIgnored) {
    const auto pattern = patternFields("A?.t?t");
    ASSERT_TRUE(pattern);
    EXPECT_TRUE(matches(*pattern, nameFields("A.TXT")));
    EXPECT_TRUE(matches(*pattern, nameFields("ab.txt")));
    EXPECT_TRUE(matches(*pattern, nameFields("AZ.TOT")));
    EXPECT_FALSE(matches(*pattern, nameFields("ABC.TXT")));
    EXPECT_FALSE(matches(*pattern, nameFields("A.TX")));
    EXPECT_TRUE(matches(*patternFields("*.*"), nameFields(".")));
    EXPECT_TRUE(matches(*patternFields("*.*"), nameFields("..")));
    EXPECT_FALSE(matches(*patternFields("*.TXT"), nameFields("..")));
    // Letters only: bytes from 128 up compare exactly.
    EXPECT_FALSE(matches(*patternFields("\xE9.TXT"), nameFields("\xC9.TXT")));
}

}  // namespace
}  // namespace platform::dos
