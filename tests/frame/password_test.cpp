#include "frame/password.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app_state.h"
#include "frame/dialog_logic.h"
#include "frame/line_cipher.h"
#include "platform/files.h"
#include "support/scripted_screen.h"
#include "support/temp_folder.h"

using frame::CheckPasswordAndSecurity;
using frame::SecurityMode;
using testing_support::Button;
using testing_support::Escape;
using testing_support::Typed;

namespace {

const std::string kPrefix = "keep, 2, 3,ann,/palm/,1,f7,";  // fields 1 to 7

// The dialog box answers Escape at the two-button password prompts with the button that is
// not highlighted ("2") and leaves Escape as the key that ended it; this screen does the same.
class BoxLikeScreen : public testing_support::ScriptedScreen {
 public:
  // Not owned. It must be set before escapesAsBox is used, since the Escape key is posted to this
  // state's input.
  AppState* st = nullptr;
  int escapesAsBox = 0;  // how many of the coming password prompts get Escape
  void RunDialogBox(frame::DialogArgs& args) override {
    // Only the last digit of the kind is looked at, so 3 and 1003 both match. The security level
    // dialog has kind 1 and still takes its answer from the script.
    if (escapesAsBox > 0 && args.kind % 10 == 3) {
      --escapesAsBox;
      // The base class is bypassed on this path, so the request has to be recorded here to be
      // counted among the dialogs asked.
      dialogsAsked.push_back(args);
      args.answer = "2";
      args.code = 0;
      args.result = 2;
      // The posted Escape is the only thing that tells this answer from a real click on button 2,
      // which means no password.
      st->input.PostKeyCode(27);
      return;
    }
    ScriptedScreen::RunDialogBox(args);
  }
};

class PasswordTest : public ::testing::Test {
 protected:
  AppState st;
  BoxLikeScreen screen;
  testing_support::TempFolder temp{"kevra_password"};
  // Initialised from temp, so it must stay declared after it: members are built in the order of
  // their declaration.
  const std::string folder = temp.path();

  void SetUp() override {
    st.screen = &screen;
    screen.st = &st;
    st.settings.ProgramFolder = folder;
    st.settings.UserExt = "kvr";
  }

  // A pending value of 0 means the password feature is on. Tests that do not call this run with it
  // off, where button 6 is Cancel and no password is asked for.
  void FeatureOn() { st.security.PasswordPending = 0; }
  std::string& Line() { return st.settings.UserData[67]; }
  // Takes the text by value, so whatever the check writes back into it is lost. A test that wants
  // the returned text calls CheckPasswordAndSecurity itself.
  bool Run(SecurityMode mode, std::string text = "") { return CheckPasswordAndSecurity(st, text, mode); }
  std::string SavedLine67() {
    std::vector<std::string> lines;
    if (!platform::ReadTextLines(folder + "userdata.kvr", lines) || lines.size() < 67) return "<not saved>";
    return lines[66];
  }
  static int32_t Digest(const std::string& pw) { return frame::PasswordDigestOf(pw); }
};

}  // namespace

// The first digit of the eighth field is the level and the rest is the digest: "3123456" gives 3
// and 123456, "0-1" gives 0 and -1, and a lone "2" gives the digest 0. A leading blank is skipped.
// Without the eighth comma the function returns false and leaves both outputs at the 9 they were
// given.
TEST(SecurityField, ReadsLevelAndDigest) {
  struct Case {
    std::string line;
    bool found;
    int16_t level;
    int32_t digest;
  } cases[] = {
      {kPrefix + "3123456,", true, 3, 123456},
      {kPrefix + " 3123456,", true, 3, 123456},
      {kPrefix + "0-1,", true, 0, -1},
      {kPrefix + "00,", true, 0, 0},
      {kPrefix + "2,", true, 2, 0},
      {kPrefix + "4999,more,", true, 4, 999},
      {",,,,,,,1300,", true, 1, 300},
      {kPrefix + "3123456", false, 9, 9},
      {",,,,,,", false, 9, 9},
      {"", false, 9, 9},
  };
  for (const auto& c : cases) {
    int16_t level = 9;
    int32_t digest = 9;
    EXPECT_EQ(frame::ReadSecurityField(c.line, level, digest), c.found) << c.line;
    EXPECT_EQ(level, c.level) << c.line;
    EXPECT_EQ(digest, c.digest) << c.line;
  }
}

TEST(SecurityField, RebuildReadsBack) {
  struct Case {
    int16_t level;
    int32_t digest;
    const char* text;
    // What a second reading yields. It differs from the digest in one row: -1 is written as
    // nothing at all, so the field is "0" and reads back as 0. The last row holds the largest
    // 32-bit value, which must survive the round trip.
    int32_t readBack;
  } cases[] = {{3, 123456, "3123456", 123456}, {0, -1, "0", 0}, {0, 0, "00", 0}, {4, 2147483647, "42147483647", 2147483647}};
  for (const auto& c : cases) {
    EXPECT_EQ(frame::SecurityFieldText(c.level, c.digest), c.text);
    int16_t level = -5;
    int32_t digest = -5;
    ASSERT_TRUE(frame::ReadSecurityField(kPrefix + frame::SecurityFieldText(c.level, c.digest) + ",", level, digest));
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(digest, c.readBack);  // no password reads back as no digest
  }
}

TEST_F(PasswordTest, ParseOnlyReadsTheFieldWithoutAsking) {
  Line() = kPrefix + " 3123456,";
  EXPECT_TRUE(Run(SecurityMode::ParseOnly));
  EXPECT_EQ(st.security.SecurityLevel, 3);
  EXPECT_EQ(st.security.PasswordDigest, 123456);
  EXPECT_EQ(Line(), kPrefix + " 3123456,");
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

// A field without its closing comma counts as incomplete. The line is cut back to just after the
// seventh comma, the same text goes to MainSettingsLine, and the level and digest keep the values
// set below. The call still returns true.
TEST_F(PasswordTest, WithoutEighthCommaTheLineIsCutAndNothingParsed) {
  Line() = kPrefix + "3123456";
  st.security.SecurityLevel = 1;
  st.security.PasswordDigest = 777;
  EXPECT_TRUE(Run(SecurityMode::ParseOnly));
  EXPECT_EQ(Line(), kPrefix);
  EXPECT_EQ(st.settings.MainSettingsLine, kPrefix);
  EXPECT_EQ(st.security.SecurityLevel, 1);
  EXPECT_EQ(st.security.PasswordDigest, 777);
  EXPECT_TRUE(screen.dialogsAsked.empty());
}

TEST_F(PasswordTest, EmptyFieldShowsTheDialogOnceALoading) {
  Line() = kPrefix + " ,";
  // The level is the button's number less one, so button 2 gives level 1.
  screen.dialogAnswers = {Button(2)};  // "Decrypt all files"
  EXPECT_TRUE(Run(SecurityMode::ParseOnly));
  ASSERT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.security.SecurityLevel, 1);
  EXPECT_EQ(st.security.NewSecurityLevel, 1);
  EXPECT_EQ(Line(), kPrefix + "1,");
  EXPECT_EQ(st.settings.UserDataChanged, 1);
  // A further call of the same loading reuses the answer.
  Line() = kPrefix + " ,";
  EXPECT_TRUE(Run(SecurityMode::ParseOnly));
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(Line(), kPrefix + "1,");
}

TEST_F(PasswordTest, DialogCompletesALineWithoutCommas) {
  Line() = "x";
  screen.dialogAnswers = {Button(1)};
  EXPECT_TRUE(Run(SecurityMode::SecurityDialog));
  // Seven commas are needed to bring the level into the eighth field, whatever the line lacked
  // before.
  EXPECT_EQ(Line(), "x,,,,,,,0,");  // the whole line anew: field 1 as it was, fields 2 to 7 empty
  EXPECT_EQ(st.security.PasswordDigest, 0);
  EXPECT_EQ(screen.unexpected, 0);
}

TEST_F(PasswordTest, DialogTextsCaptionsAndLayout) {
  // The sixth button depends on the state: Cancel with the feature off, Set Password with it on
  // and no digest stored, Change Password once there is one. The layout number changes along with
  // it.
  struct Case {
    int16_t pending;
    std::string field;
    const char* button6;
    int16_t layout;
  } cases[] = {
      {1, "0,", "Cancel", 160},
      {0, "2,", "Set Password", 360},
      {0, "4" + std::to_string(Digest("SECRET")) + ",", "Change Password", 560},
  };
  for (const auto& c : cases) {
    AppState fresh;
    fresh.screen = &screen;
    fresh.settings.ProgramFolder = folder;
    fresh.settings.ClientTerm = "Patient";
    fresh.security.PasswordPending = c.pending;
    fresh.settings.UserData[67] = kPrefix + c.field;
    std::string text;
    // The dialog chooses between setting and changing by the digest in the state, so the field has
    // to be parsed first. The request log is cleared afterwards to leave just the dialog under
    // test.
    CheckPasswordAndSecurity(fresh, text, SecurityMode::ParseOnly);  // reads the field
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {Escape()};
    CheckPasswordAndSecurity(fresh, text, SecurityMode::SecurityDialog);
    ASSERT_EQ(screen.dialogsAsked.size(), 1u) << c.button6;
    const auto& a = screen.dialogsAsked[0];
    EXPECT_EQ(a.layout, c.layout);
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.line4, "SET SECURITY LEVEL: KEVRA can encrypt all Patient information files as well as "
                       "the record of electronic");
    EXPECT_EQ(a.line1, " Which files, if any, would you like encrypted?");
    EXPECT_EQ(fresh.dialog.DialogCaptions[3], "All Patient info files");
    EXPECT_EQ(fresh.dialog.DialogCaptions[5], "All Files");
    EXPECT_EQ(fresh.dialog.DialogCaptions[6], c.button6);
  }
}

TEST_F(PasswordTest, CancelledDialogChangesNothing) {
  // With the feature off, button 6 is Cancel and must act like Escape: the line, the level and the
  // changed flag all stay as they were.
  for (auto answer : {Escape(), Button(6)}) {
    AppState fresh;
    fresh.screen = &screen;
    fresh.settings.UserData[67] = kPrefix + "2,";
    fresh.security.SecurityLevel = 2;
    screen.dialogAnswers = {answer};
    std::string text;
    CheckPasswordAndSecurity(fresh, text, SecurityMode::SecurityDialog);
    EXPECT_EQ(fresh.settings.UserData[67], kPrefix + "2,");
    EXPECT_EQ(fresh.security.SecurityLevel, 2);
    EXPECT_EQ(fresh.settings.UserDataChanged, 0);
  }
}

TEST_F(PasswordTest, ARememberedNewPasswordTooShortIsRefusedOnceThenAskedFor) {
  FeatureOn();
  Line() = kPrefix + "0,";
  st.security.NewPasswordText = "ab";
  // Button 6 asks to set a password. The remembered "ab" is tried first and refused as too short,
  // button 1 in that message asks for another, and the two entries that follow agree. That makes
  // four dialogs, with the refusal as the second.
  screen.dialogAnswers = {Button(6), Button(1), Typed("secret"), Typed("secret")};
  std::string text;
  // Called directly and not through Run because the accepted password comes back in text, in
  // capitals.
  EXPECT_TRUE(CheckPasswordAndSecurity(st, text, SecurityMode::SecurityDialog));
  EXPECT_EQ(screen.unexpected, 0);
  ASSERT_EQ(screen.dialogsAsked.size(), 4u);
  EXPECT_EQ(screen.dialogsAsked[1].line1, frame::kPasswordNotLegal);
  EXPECT_EQ(st.security.PasswordDigest, Digest("SECRET"));
  EXPECT_EQ(text, "SECRET");
}

// Button 3 gives level 2, and a level of this kind needs a password, so two prompts follow. The
// digest is taken from the entry in capitals, while NewPasswordText keeps it as typed. The line in
// memory, MainSettingsLine and the saved file must all agree at the end.
TEST_F(PasswordTest, SettingAPasswordStoresItsDigestAndSaves) {
  FeatureOn();
  Line() = kPrefix + "0,";
  screen.dialogAnswers = {Button(3), Typed("secret"), Typed("secret")};
  EXPECT_TRUE(Run(SecurityMode::SecurityDialog));
  EXPECT_EQ(st.security.SecurityLevel, 2);
  EXPECT_EQ(st.security.PasswordDigest, Digest("SECRET"));
  EXPECT_EQ(st.security.NewPasswordText, "secret");
  std::string expected = kPrefix + "2" + std::to_string(Digest("SECRET")) + ",";
  EXPECT_EQ(Line(), expected);
  EXPECT_EQ(st.settings.MainSettingsLine, expected);
  EXPECT_EQ(SavedLine67(), expected);
  ASSERT_EQ(screen.dialogsAsked.size(), 3u);
  EXPECT_EQ(screen.dialogsAsked[1].line1, "Please type a password you would like to use (3 to 10 characters): ");
  EXPECT_EQ(screen.dialogsAsked[1].kind, frame::kPasswordAnswerKind);  // a typed answer, masked
  EXPECT_EQ(screen.dialogsAsked[1].layout, 20);
  EXPECT_EQ(screen.dialogsAsked[2].line1, "Please retype the password: ");
}

TEST_F(PasswordTest, RefusedEntriesAreAskedAgain) {
  struct Case {
    std::string first, second;
    const char* message;
  } cases[] = {
      {"abc", "abd", frame::kPasswordsDiffer},
      {"abcdefghijk", "abcdefghijk", frame::kPasswordsDiffer},  // the first is cut to 10
      {"ab", "ab", frame::kPasswordNotLegal},
  };
  for (const auto& c : cases) {
    AppState fresh;
    // A screen of its own for each row, so that the dialogs and unexpected requests are counted
    // from zero.
    testing_support::ScriptedScreen s;
    fresh.screen = &s;
    fresh.settings.ProgramFolder = folder;
    fresh.security.PasswordPending = 0;
    fresh.settings.UserData[67] = kPrefix + "0,";
    // The order is the level, the two entries, button 1 in the refusal to try again, and the two
    // good entries: six dialogs, with the refusal at index 3. Button 5 chose level 4, which must
    // outlast the refusal.
    s.dialogAnswers = {Button(5), Typed(c.first), Typed(c.second), Button(1),
                       Typed("good1"), Typed("good1")};
    std::string text;
    EXPECT_TRUE(CheckPasswordAndSecurity(fresh, text, SecurityMode::SecurityDialog));
    ASSERT_EQ(s.dialogsAsked.size(), 6u) << c.first;
    EXPECT_EQ(s.dialogsAsked[3].line1, c.message) << c.first;
    EXPECT_FALSE(fresh.input.EndRequested);
    EXPECT_EQ(fresh.security.SecurityLevel, 4);
    EXPECT_EQ(fresh.security.PasswordDigest, Digest("GOOD1"));
    EXPECT_EQ(s.unexpected, 0);
  }
}

TEST_F(PasswordTest, NoPasswordAfterAllFilesGivesLevelZero) {
  FeatureOn();
  Line() = kPrefix + "0,";
  // Button 2 at the password prompt means no password. The chosen level 4 cannot stand without
  // one, so the level falls to 0 and the field becomes "00": level 0 and digest 0.
  screen.dialogAnswers = {Button(5), Button(2)};
  EXPECT_TRUE(Run(SecurityMode::SecurityDialog));
  EXPECT_EQ(st.security.SecurityLevel, 0);
  EXPECT_EQ(st.security.PasswordDigest, 0);
  EXPECT_EQ(Line(), kPrefix + "00,");
  EXPECT_EQ(SavedLine67(), kPrefix + "00,");
}

TEST_F(PasswordTest, NoPasswordAtTheRetypeRemovesIt) {
  FeatureOn();
  Line() = kPrefix + "0,";
  // Declining at the second prompt counts as much as at the first: the "secret" already typed is
  // dropped and nothing of it reaches the line.
  screen.dialogAnswers = {Button(4), Typed("secret"), Button(2)};
  EXPECT_TRUE(Run(SecurityMode::SecurityDialog));
  EXPECT_EQ(Line(), kPrefix + "00,");
}

// With the feature off no password can be asked for, so button 3, which would give level 2, ends
// at level 0 after a single dialog. Level 1 is not affected by this, as the test of the empty
// field shows.
TEST_F(PasswordTest, FeatureOffLevelWithoutPasswordFallsBackToZero) {
  Line() = kPrefix + "0,";
  screen.dialogAnswers = {Button(3)};
  EXPECT_TRUE(Run(SecurityMode::SecurityDialog));
  EXPECT_EQ(screen.dialogsAsked.size(), 1u);
  EXPECT_EQ(st.security.SecurityLevel, 0);
  EXPECT_EQ(Line(), kPrefix + "00,");
}

// Backing out must differ from choosing no password: the stored level 3 and digest have to
// survive, even where button 5 had already picked level 4. The rows cover Escape from the script
// and Escape in the box's form, where the answer "2" alone would have removed the password.
TEST_F(PasswordTest, EscapeAtAPromptKeepsPasswordAndLevel) {
  const int32_t stored = Digest("SECRET");
  const std::string field = "3" + std::to_string(stored) + ",";
  struct Case {
    std::vector<testing_support::DialogAnswer> answers;
    int boxEscapes;
  } cases[] = {
      {{Button(6), Escape()}, 0},
      {{Button(6), Typed("other"), Escape()}, 0},
      {{Button(5)}, 1},  // the box's own form of Escape: "2" with Escape as the key
      {{Button(6), Typed("other")}, 1},
  };
  for (const auto& c : cases) {
    AppState fresh;
    BoxLikeScreen s;
    s.st = &fresh;
    s.escapesAsBox = c.boxEscapes;
    fresh.screen = &s;
    fresh.settings.ProgramFolder = folder;
    fresh.security.PasswordPending = 0;
    fresh.settings.UserData[67] = kPrefix + field;
    std::string text;
    // Loads the stored level and digest first, as there must be something to keep. The answers are
    // queued afterwards so that they serve the dialog call.
    CheckPasswordAndSecurity(fresh, text, SecurityMode::ParseOnly);
    s.dialogAnswers.assign(c.answers.begin(), c.answers.end());
    CheckPasswordAndSecurity(fresh, text, SecurityMode::SecurityDialog);
    EXPECT_EQ(fresh.security.SecurityLevel, 3);
    EXPECT_EQ(fresh.security.PasswordDigest, stored);
    EXPECT_EQ(fresh.settings.UserData[67], kPrefix + field);
    EXPECT_EQ(s.unexpected, 0);
  }
}

TEST_F(PasswordTest, RememberedPasswordIsReusedWithoutPrompts) {
  FeatureOn();
  Line() = kPrefix + "0,";
  screen.dialogAnswers = {Button(3), Typed("secret"), Typed("secret")};
  Run(SecurityMode::SecurityDialog);
  // Only the entry text is emptied; the new password remembered from the first round stays. The
  // second round therefore asks just for the level, making 3 + 1 = 4 dialogs in all.
  st.security.SecurityEntryText.clear();
  screen.dialogAnswers = {Button(5)};
  Run(SecurityMode::SecurityDialog);
  EXPECT_EQ(screen.dialogsAsked.size(), 4u);  // the second dialog asked no password
  EXPECT_EQ(st.security.SecurityLevel, 4);
  EXPECT_EQ(st.security.PasswordDigest, Digest("SECRET"));
}

TEST_F(PasswordTest, NewPasswordModeAsksAndSaves) {
  FeatureOn();
  Line() = kPrefix + "2" + std::to_string(Digest("OLDPW")) + ",";
  // Puts the old digest into the state, so the one found afterwards must come from the new entry.
  // Both the state and the saved line have to carry it.
  Run(SecurityMode::ParseOnly);
  screen.dialogAnswers = {Button(3), Typed("newpw"), Typed("newpw")};
  Run(SecurityMode::NewPassword);
  EXPECT_EQ(st.security.PasswordDigest, Digest("NEWPW"));
  EXPECT_EQ(SavedLine67(), kPrefix + "2" + std::to_string(Digest("NEWPW")) + ",");
}

// A refusal returns false, requests the end of the program and shows one message with a star for
// each typed character; an empty entry gives no stars, so the message begins with its blank.
// Acceptance is silent. A switched-off feature or a field without a digest accepts anything, and
// the recovery digest opens the program beside the stored one.
TEST_F(PasswordTest, StartupCheckOfATypedPassword) {
  struct Case {
    int16_t pending;
    std::string field;
    std::string typed;
    bool accepted;
  } cases[] = {
      {0, "2" + std::to_string(Digest("SECRET")) + ",", "SECRET", true},
      {0, " 2" + std::to_string(Digest("SECRET")) + ",", "SECRET", true},
      {0, "2" + std::to_string(Digest("SECRET")) + ",", "WRONG", false},
      {0, "2" + std::to_string(Digest("SECRET")) + ",", "SE", false},
      {0, "2" + std::to_string(Digest("SECRET")) + ",", "", false},
      {1, "2" + std::to_string(Digest("SECRET")) + ",", "WRONG", true},  // feature off
      {0, "2,", "AB", true},    // no password stored: nobody is locked out
      {0, "20,", "AB", true},
      {0, "2" + std::to_string(Digest("SECRET")) + ",", "MASTER", true},  // the recovery digest
  };
  for (const auto& c : cases) {
    AppState fresh;
    testing_support::ScriptedScreen s;
    fresh.screen = &s;
    fresh.security.PasswordPending = c.pending;
    fresh.security.RecoveryDigest = Digest("MASTER");
    fresh.settings.UserData[67] = kPrefix + c.field;
    std::string text = c.typed;
    EXPECT_EQ(CheckPasswordAndSecurity(fresh, text, SecurityMode::CheckPassword), c.accepted) << c.typed;
    EXPECT_EQ(fresh.input.EndRequested, !c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_TRUE(s.dialogsAsked.empty()) << c.typed;
    } else {
      ASSERT_EQ(s.dialogsAsked.size(), 1u);
      EXPECT_EQ(s.dialogsAsked[0].line1, std::string(c.typed.size(), '*') + " is not the correct password");
      EXPECT_EQ(s.dialogsAsked[0].layout, 1);
    }
  }
}

// No recovery digest is set here, so "MASTER", accepted in the table above, is now just a wrong
// password.
TEST_F(PasswordTest, RecoveryDigestIsOnlyAcceptedWhenPresent) {
  FeatureOn();
  Line() = kPrefix + "2" + std::to_string(Digest("SECRET")) + ",";
  EXPECT_FALSE(Run(SecurityMode::CheckPassword, "MASTER"));
}

TEST(PasswordRow, ShownOnlyWithFeatureOnAndAStoredPassword) {
  struct Case {
    int16_t pending;
    int32_t digest;
    // The limit lies at 300: smaller digests, among them 0 and -1, count as no password stored.
    // With the feature off even a real digest leaves the row hidden.
    bool shown;
  } cases[] = {{0, 4113, true}, {0, 300, true}, {0, 299, false}, {0, -1, false},
               {0, 0, false},   {1, 4113, false}};
  for (const auto& c : cases) {
    AppState st;
    st.security.PasswordPending = c.pending;
    st.security.PasswordDigest = c.digest;
    EXPECT_EQ(frame::PasswordRowShown(st), c.shown) << c.pending << " " << c.digest;
  }
}

TEST(PasswordRow, OverLongEntryPressesRun) {
  EXPECT_FALSE(frame::PasswordEntryOverLong("abcdefghij"));
  // Blanks around the entry are not counted: these 14 characters hold a password of 10, which is
  // still allowed. The eleventh real character is the one that makes it too long.
  EXPECT_FALSE(frame::PasswordEntryOverLong("  abcdefghij  "));
  EXPECT_TRUE(frame::PasswordEntryOverLong("abcdefghijk"));
}

TEST(PasswordRow, RunChecksTheTypedCharacters) {
  struct Case {
    std::string keys;
    // Surrounding blanks and case are ignored, so "  secret " passes. An empty entry fails,
    // because the row is shown and a password is stored.
    bool runs;
  } cases[] = {{"Secret", true}, {"  secret ", true}, {"Secre", false}, {"", false}};
  for (const auto& c : cases) {
    AppState st;
    testing_support::ScriptedScreen s;
    st.screen = &s;
    st.security.PasswordPending = 0;
    st.settings.UserData[67] = kPrefix + "3" + std::to_string(frame::PasswordDigestOf("SECRET")) + ",";
    std::string text;
    CheckPasswordAndSecurity(st, text, SecurityMode::ParseOnly);
    ASSERT_TRUE(frame::PasswordRowShown(st));
    st.settings.PasswordKeys = c.keys;
    EXPECT_EQ(frame::RunStartupPasswordCheck(st), c.runs) << c.keys;
  }
}

TEST_F(PasswordTest, RecoveryDigestComesFromTheInstallation) {
  struct Case {
    const char* content;  // nullptr: no file
    bool present;
  } cases[] = {{nullptr, false}, {"4113", true}, {" 4113\r\n", true}, {"12", false}, {"", false}, {"abc", false}};
  for (const auto& c : cases) {
    // Clears away the file of the row before, or the row without a file would read it. Removing a
    // file that does not exist is no error here.
    std::filesystem::remove(folder + frame::kRecoveryDigestFile);
    if (c.content) {
      ASSERT_TRUE(platform::ReplaceFile(folder + frame::kRecoveryDigestFile, c.content));
    }
    // Starts from a digest that is present, so a missing or refused file has to clear it and not
    // merely leave it unset.
    st.security.RecoveryDigest = 1;
    frame::LoadRecoveryDigest(st);
    // The file's content is null in the first row and must not be streamed as text, hence the
    // substitute.
    EXPECT_EQ(st.security.RecoveryDigest.has_value(), c.present) << (c.content ? c.content : "no file");
    if (c.present) {
      // The accepted rows both hold 4113, the digest of "ABC"; the blank before it and the line
      // end after it must not matter.
      EXPECT_EQ(*st.security.RecoveryDigest, Digest("ABC"));
    }
  }
}
