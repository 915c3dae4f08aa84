// Reading the server's answers: absent members default, an absent display name is not an empty one,
// 64-bit numbers arrive as text or numbers, and an answer of the wrong shape is refused, not obeyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameserver/Answers.h"
#include "platform/gameserver/Error.h"

namespace {

using namespace platform::gameserver;
using nlohmann::json;

// Feeds small JSON documents to the answer parsers and checks the structs they return or the
// ServerError they throw. One rule runs through the tests: an absent member takes a default, while
// a present one of the wrong type or out of range is refused. Tests on good input fix the defaults
// and conversions, and those on bad input make sure that a broken value is not mistaken for an
// absent one.
TEST(AnswersTest, DisplayNamesAbsentEmptyOrSet) {
  struct Case {
    const char* user;
    // Absent and null both give nullopt, while an empty string stays a value, so callers can tell
    // the two apart.
    std::optional<std::string> displayName;
  };
  for (const Case& c : std::vector<Case>{{R"({"id":"u"})", std::nullopt},
                                         {R"({"id":"u","display_name":null})", std::nullopt},
                                         {R"({"id":"u","display_name":""})", ""},
                                         {R"({"id":"u","display_name":"Ana"})", "Ana"}}) {
    SCOPED_TRACE(c.user);
    // The same user goes through the list parser here and the account parser below, and both must
    // agree.
    const Users users = answers::ParseUsers(json{{"users", json::array({json::parse(c.user)})}});
    ASSERT_EQ(users.users.size(), 1u);
    EXPECT_EQ(users.users[0].displayName, c.displayName);
    EXPECT_EQ(answers::ParseAccount(json{{"user", json::parse(c.user)}}).user.displayName, c.displayName);
  }
}

TEST(AnswersTest, SixtyFourBitScoresAsTextOrNumbers) {
  struct Case {
    json score;
    int64_t expected;
  };
  // 5,000,000,000 needs more than 32 bits, and 9223372036854775807 is the largest int64_t. A
  // detour through double would not keep the latter exact.
  for (const Case& c : std::vector<Case>{{"5000000000", 5'000'000'000},
                                         {5'000'000'000LL, 5'000'000'000},
                                         {"-3", -3},
                                         {"9223372036854775807", INT64_MAX},
                                         {0, 0}}) {
    SCOPED_TRACE(c.score.dump());
    EXPECT_EQ(answers::ParseRecord(json{{"score", c.score}, {"rank", c.score}}).score, c.expected);
    // Rank stands alone here, so it must be read by itself and not filled from score.
    EXPECT_EQ(answers::ParseRecord(json{{"rank", c.score}}).rank, c.expected);
  }
  // Refused are trailing letters, text without digits, one above the int64_t maximum, a fraction,
  // a boolean, and 2^64 - 1, which a plain cast would turn into -1.
  for (const json& bad :
       {json("12a"), json(""), json("9223372036854775808"), json(1.5), json(true), json(18446744073709551615ULL)}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_FALSE(answers::ToInt64(bad).has_value());
    // ToInt64 reports a bad value as nullopt and ParseRecord turns it into an error, so it cannot
    // pass for the 0 of an absent score.
    EXPECT_THROW(answers::ParseRecord(json{{"score", bad}}), ServerError);
  }
}

TEST(AnswersTest, AbsentMembersTakeTheirZeroValues) {
  const TournamentList list = answers::ParseTournamentList(json::parse(R"({"tournaments":[{"id":"t"}]})"));
  ASSERT_EQ(list.tournaments.size(), 1u);
  const Tournament& t = list.tournaments[0];
  EXPECT_EQ(t.id, "t");
  EXPECT_FALSE(t.canEnter);
  EXPECT_EQ(t.endActive, 0);
  EXPECT_EQ(t.category, 0);
  EXPECT_TRUE(list.cursor.empty());

  // An empty object is a valid answer with no entries, unlike a list member of the wrong type,
  // which is refused.
  const RecordList records = answers::ParseRecordList(json::object());
  EXPECT_TRUE(records.records.empty());
  EXPECT_TRUE(records.ownerRecords.empty());
  EXPECT_EQ(records.rankCount, 0);
  EXPECT_TRUE(answers::ParseStorageObjects(json::object()).objects.empty());
  EXPECT_TRUE(answers::ParseUsers(json::object()).users.empty());
  EXPECT_EQ(answers::ParseRpcResult(json::object()).payload, "");
}

TEST(AnswersTest, ReadsATournamentWithUnixSecondsAndItsTimes) {
  // end_active and next_reset arrive as numbers of seconds, while start_time stays the text it was
  // sent as. The duration of 604800 is 7 x 86400, one week.
  const Tournament t = answers::ParseTournament(json::parse(
      R"({"id":"t1","title":"Weekly","category":2,"can_enter":true,"end_active":1900000000,"next_reset":1900000100,
          "duration":604800,"size":3,"max_size":50,"start_time":"2030-01-01T00:00:00Z"})"));
  EXPECT_EQ(t.title, "Weekly");
  EXPECT_EQ(t.category, 2);
  EXPECT_TRUE(t.canEnter);
  EXPECT_EQ(t.endActive, 1'900'000'000);
  EXPECT_EQ(t.nextReset, 1'900'000'100);
  EXPECT_EQ(t.duration, 604800);
  EXPECT_EQ(t.size, 3);
  EXPECT_EQ(t.maxSize, 50);
  EXPECT_EQ(t.startTime, "2030-01-01T00:00:00Z");
}

TEST(AnswersTest, AnswersOfTheWrongShapeAreBadAnswers) {
  // Wrong at different depths: the root, the list, an entry, then single members of an entry.
  for (const char* text : {R"([])", R"({"users":{}})", R"({"users":[3]})", R"({"users":[{"id":7}]})",
                           R"({"users":[{"display_name":false}]})"}) {
    SCOPED_TRACE(text);
    // A try block rather than EXPECT_THROW, because the error's kind is checked as well;
    // ADD_FAILURE reports text that got through.
    try {
      answers::ParseUsers(json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const ServerError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::BadAnswer);
    }
  }
  // 5,000,000,000 is accepted as a score but not as end_active. Cut to 32 bits it would read
  // 705032704, a wrong time that looks valid.
  EXPECT_THROW(answers::ParseTournament(json{{"end_active", 5'000'000'000LL}}), ServerError);
  EXPECT_THROW(answers::ParseTournament(json{{"can_enter", "yes"}}), ServerError);
  // A JWT consists of parts separated by dots, and this text has none, so the session is refused
  // while its answer is being read.
  EXPECT_THROW(answers::ParseSession(json{{"token", "not a jwt"}}), ServerError);
}

}  // namespace
