#include "frame/line_cipher.h"

#include <gtest/gtest.h>

#include <string>

using frame::DecryptLine;
using frame::EncryptLine;
using frame::IsScrambledLine;

namespace {

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

std::string Range(int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(c));
  return s;
}

}  // namespace

TEST(LineCipher, StoredFormIsTheFixedShift) {
  // Files already on disk depend on these exact bytes.
  std::string line = "Ab 1";
  EXPECT_TRUE(EncryptLine(2, line));
  EXPECT_EQ(line, Bytes({0xA1, 0xC2, 0x80, 0x91}));
  DecryptLine(line);
  EXPECT_EQ(line, "Ab 1");
}

TEST(LineCipher, CarriedRangeLandsHighAndComesBack) {
  std::string all = Range(128 - frame::kScrambleOffset, frame::kHighestCarriedCode);
  ASSERT_EQ(all.size(), 128u);
  std::string line = all;
  EXPECT_TRUE(EncryptLine(4, line));
  EXPECT_EQ(line, Range(128, 255));
  DecryptLine(line);
  EXPECT_EQ(line, all);
}

TEST(LineCipher, EveryByteReadsBackOrIsReported) {
  // Each byte in several places of a line; whenever EncryptLine says the line reads back,
  // it must, and when it says it does not, it must not.
  const char* prefixes[] = {"", "x", "  ", "\t", "Smith, John "};
  for (int b = 0; b < 256; ++b) {
    for (const char* prefix : prefixes) {
      std::string original = std::string(prefix) + static_cast<char>(b) + "z";
      std::string line = original;
      bool claimed = EncryptLine(3, line);
      std::string back = line;
      DecryptLine(back);
      EXPECT_EQ(claimed, back == original) << "byte " << b << " prefix '" << prefix << "'";
      // Only a character above the carried range in a line that cannot stay plain is lost.
      bool lossExpected = b > frame::kHighestCarriedCode &&
                          (std::string(prefix).empty() || std::string(prefix) == "  " ||
                           std::string(prefix) == "\t");
      EXPECT_EQ(claimed, !lossExpected) << "byte " << b << " prefix '" << prefix << "'";
    }
  }
}

TEST(LineCipher, ControlCharactersStayAsTheyAre) {
  std::string line = "a\tb\rc\nd";
  EXPECT_TRUE(EncryptLine(2, line));
  EXPECT_EQ(line, Bytes({0xC1, 9, 0xC2, 13, 0xC3, 10, 0xC4}));
  DecryptLine(line);
  EXPECT_EQ(line, "a\tb\rc\nd");
}

TEST(LineCipher, UncarriedLineWithPrintableStartStaysPlain) {
  std::string original = "Smith, John " + Bytes({250}) + "x" + Bytes({233});
  std::string line = original;
  EXPECT_TRUE(EncryptLine(2, line));
  EXPECT_EQ(line, original);
  EXPECT_FALSE(IsScrambledLine(line));
}

TEST(LineCipher, UncarriedLineThatCannotStayPlainKeepsCarriedCharacters) {
  std::string original = Bytes({233}) + "cole";
  std::string line = original;
  EXPECT_FALSE(EncryptLine(2, line));
  DecryptLine(line);
  EXPECT_EQ(line.substr(1), "cole");
}

TEST(LineCipher, RecognitionRule) {
  struct Case {
    std::string line;
    bool scrambled;
  } cases[] = {
      {"", false},
      {"    ", false},
      {"  Smith", false},
      {"Smith", false},
      {"!x", false},
      {Bytes({127}), false},
      {Bytes({128}) + "x", true},
      {"  " + Bytes({0xC1}), true},
      {"\tSmith", true},
      {"  \tSmith", true},
      {Bytes({0}), true},
      {Bytes({255}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsScrambledLine(c.line), c.scrambled) << c.line;
}

TEST(LineCipher, ScrambledLineWithLeadingBlanksIsRecognised) {
  std::string line = "   Jones, Mary";
  EncryptLine(2, line);
  EXPECT_GE(static_cast<unsigned char>(line[0]), 128);
  EXPECT_TRUE(IsScrambledLine(line));
  DecryptLine(line);
  EXPECT_EQ(line, "   Jones, Mary");
}

TEST(LineCipher, PlainLinesAreLeftAlone) {
  for (std::string line : {std::string("  Smith, John"), std::string(""), std::string("   ")}) {
    std::string copy = line;
    DecryptLine(copy);
    EXPECT_EQ(copy, line);
  }
}

TEST(LineCipher, LevelZeroWritesPlainAndOtherLevelsScramble) {
  for (int16_t level = 0; level <= 4; ++level) {
    std::string line = "Smith, John";
    EXPECT_TRUE(EncryptLine(level, line));
    if (level == 0)
      EXPECT_EQ(line, "Smith, John");
    else
      EXPECT_EQ(line[0], static_cast<char>('S' + frame::kScrambleOffset)) << level;
  }
  std::string empty;
  EXPECT_TRUE(EncryptLine(2, empty));
  EXPECT_EQ(empty, "");
}

TEST(LineCipher, LevelZeroReportsALineThatDoesNotReadBackPlain) {
  struct Case {
    std::string line;
    bool readsBack;
  } cases[] = {
      {"Smith, John", true},
      {"\tindented", true},         // looks scrambled, but nothing in it moves
      {"\xc9milie Dubois", false},  // the accent would be taken for a scrambled letter
      {"\xfe\xff\x7f", false},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(EncryptLine(0, line), c.readsBack) << c.line;
    EXPECT_EQ(line, c.line);  // level 0 never changes the line
  }
}

TEST(PasswordDigest, RulesOfTheDigest) {
  EXPECT_EQ(frame::PasswordDigestOf(""), 0);
  EXPECT_EQ(frame::PasswordDigestOf("AB"), 0);
  // The stored digest of settings files depends on this exact value.
  EXPECT_EQ(frame::PasswordDigestOf("ABC"), 4113);
  EXPECT_NE(frame::PasswordDigestOf("ABC"), frame::PasswordDigestOf("ACB"));
  // The extremes of a legal password: 3 to 10 characters of codes 32..255.
  for (int len = 3; len <= 10; ++len) {
    for (int code : {32, 255}) {
      int32_t d = frame::PasswordDigestOf(std::string(static_cast<size_t>(len), static_cast<char>(code)));
      EXPECT_GE(d, 300) << len << " x " << code;
    }
  }
  // Ten characters of code 255 is the largest legal digest: it still fits.
  EXPECT_EQ(frame::PasswordDigestOf(std::string(10, static_cast<char>(255))), 267386625);
}
