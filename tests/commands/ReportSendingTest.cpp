// The sending of the rating reports: which rounds it offers, where a FIDE span
// stops, the administrator code, and the checks of Generate in their order.
#include <gtest/gtest.h>

#include "base/AdminCode.h"
#include "commands/ReportSending.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

struct Opening {
    const char* what;
    int created, unplayedFrom; // rounds created; from this round on without results (0: none)
    int sentTo;                // NATAto
    int first, last, sentFrom, sent;
    const char* told; // the first message, "" for none
};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.what; }

class ReportSendingOpening : public testing::TestWithParam<Opening> {};

TEST_P(ReportSendingOpening, OffersTheRoundsNotSentYet) {
    const Opening& o = GetParam();
    test::TestHome home;
    test::TournamentBuilder b("Open");
    b.players(4).rounds(o.created);
    if (o.unplayedFrom > 0)
        for (int r = o.unplayedFrom; r <= o.created; ++r) b.unplayed(r);
    Tournament t = b.build();
    t.hdr.NATAfrom = o.sentTo > 0 ? 1 : 0;
    t.hdr.NATAto = o.sentTo;
    const auto sending = ReportSending::Open(*home.ctx, t, ReportKind::National);
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->First(), o.first);
    EXPECT_EQ(sending->Last(), o.last);
    EXPECT_EQ(sending->SentFrom(), o.sentFrom);
    EXPECT_EQ(sending->SentTo(), o.sent);
    const auto& shown = home.prompter.shown;
    if (*o.told == '\0')
        EXPECT_TRUE(shown.empty()) << shown.front().key;
    else
        ASSERT_FALSE(shown.empty()) << o.what;
    if (*o.told != '\0') EXPECT_EQ(shown.front().key, o.told);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, ReportSendingOpening,
    testing::Values(Opening{"nothing sent yet", 5, 0, 0, 1, 5, 0, 0, ""},
                    Opening{"rounds after those sent", 6, 0, 3, 4, 6, 1, 3, ""},
                    Opening{"everything sent", 5, 0, 5, -1, -1, 1, 5, "_TOUTES_LES_RONDES_ENVOYEES"},
                    Opening{"nothing new complete: all again", 4, 4, 3, 1, 3, 1, 3, ""},
                    Opening{"the first round to send lacks results", 4, 2, 1, -1, -1, 0, 0, "_MANQUE_DES_RESULTATS"}));

Tournament FideTournament(int created) {
    Tournament t = test::TournamentBuilder("Open").players(4).rounds(created).build();
    t.hdr.NbRondes = 9;
    t.hdr.Lieu = "Spa";
    t.hdr.FideArbitre1 = "4600099";
    t.hdr.FideHomolog = 1;
    t.hdr.Fide[0] = {1, 5, 900001};
    t.hdr.Fide[1] = {6, 9, 900002};
    t.hdr.FIDEto = 3;
    return t;
}

TEST(ReportSending, AFideSpanStopsWhereTheTournamentIdChanges) {
    test::TestHome home;
    Tournament t = FideTournament(8);
    const auto sending = ReportSending::Open(*home.ctx, t, ReportKind::Fide);
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->First(), 4);
    EXPECT_EQ(sending->Last(), 5);
    EXPECT_EQ(sending->FideIdText(), "FideId : 900001");
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_EQ(home.prompter.shown[0].key, "_FIDE_DE_A_ENVOI");
    EXPECT_NE(home.prompter.shown[0].text.find(" 04-08\n R01-R05 FideId=900001\n R06-R09 FideId=900002"),
              std::string::npos)
        << home.prompter.shown[0].text;
}

TEST(ReportSending, OnlyAConfiguredCodeOpensTheSpanAndAWrongOneStopsGenerate) {
    test::TestHome home;
    home.ctx->config.AdminCode = HashAdminCode("hall-2026");
    Tournament t = FideTournament(8);
    auto sending = ReportSending::Open(*home.ctx, t, ReportKind::Fide);
    ASSERT_TRUE(sending);
    home.prompter.shown.clear();
    sending->TypeCode("hall-2025");
    EXPECT_FALSE(sending->SpanEditable());
    EXPECT_FALSE(sending->ChangeSpan(6, 8));
    EXPECT_EQ(home.prompter.shown.back().key, "_ENVOI_RONDES_ADMIN");
    EXPECT_EQ(sending->First(), 4) << "the span is the administrator's alone";
    home.prompter.shown.clear();
    EXPECT_FALSE(sending->Generate());
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_EQ(home.prompter.shown[0].key, "_PWD_ADMIN_BAD");
    EXPECT_TRUE(sending->Code().empty()) << "a wrong code is emptied";

    sending->TypeCode("hall-2026");
    EXPECT_TRUE(sending->SpanEditable());
    EXPECT_TRUE(sending->ChangeSpan(6, 8));
    EXPECT_EQ(sending->FideIdText(), "New FideId : 900002");
}

TEST(ReportSending, GenerateChecksInOrderAndAsksBeforeSendingAgain) {
    test::TestHome home;
    Tournament t = test::TournamentBuilder("Open").players(4).rounds(4).unplayed(4).build();
    t.hdr.NATAfrom = 1;
    t.hdr.NATAto = 3;
    auto sending = ReportSending::Open(*home.ctx, t, ReportKind::National);
    ASSERT_TRUE(sending);
    sending->email = " ";
    EXPECT_FALSE(sending->Generate());
    EXPECT_EQ(home.prompter.shown.back().key, "_NOM_OU_EMAIL");
    EXPECT_TRUE(home.prompter.asked.empty());

    sending->email = "td@club.example";
    home.prompter.answers = {Answer::No};
    EXPECT_FALSE(sending->Generate());
    ASSERT_EQ(home.prompter.asked.size(), 1u);
    EXPECT_EQ(home.prompter.asked[0].key, "_RENVOYER");
    EXPECT_EQ(sending->Stage(), ReportSending::State::Choosing);
    EXPECT_TRUE(sending->Report().empty()) << "No writes nothing";

    // Yes writes the report; without an answering server it stays on disk and nothing is sent.
    home.prompter.answers = {Answer::Yes};
    EXPECT_FALSE(sending->Generate());
    EXPECT_EQ(home.prompter.shown.back().key, "_KELO_NO_CONNECTIONS");
    EXPECT_TRUE(std::filesystem::exists(sending->Report()));
    EXPECT_FALSE(sending->Send(TransferSettings{}));
    EXPECT_EQ(t.hdr.NATAto, 3);
}

} // namespace
} // namespace kelo
