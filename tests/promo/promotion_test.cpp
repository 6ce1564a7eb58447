/*
 * Checks the promotion code in two ways: its parsers run on tables of configuration text, and the
 * whole fetch runs against a real loopback server. The parser and link tests call static functions
 * and need no fixture. The network tests share one Promotion singleton, the settings keys and a
 * scratch writable directory, which their fixture sets up afresh for every test. There, control
 * passes from callForLinks, or from a reply built by hand, through the reply handlers to the
 * picture downloads, which finishedCount counts. Tests pump the client before they check keys and
 * files.
 */
#include "promo/Promotion.h"

#include <gtest/gtest.h>

#include "engine/net/downloader.h"
#include "support.h"

namespace {

using namespace promo_test;

// --- exit configuration ------------------------------------------------------------------------

struct ExitCase {
  // Becomes the last part of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  std::string text;
  // Expected by position; a piece that the text does not have is an empty string here.
  std::array<std::string, 4> ids;
  std::string url;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitCase. With it, a failure shows the configuration text instead of raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ExitParse : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitParse, GivesTheIdsAndTheUrlVerbatim) {
  const ExitCase& c = GetParam();
  Promotion::ExitConfig cfg = Promotion::parseExitConfig(c.text);
  EXPECT_EQ(cfg.ids, c.ids);
  EXPECT_EQ(cfg.imageUrl, c.url);
}

// The rows pin the order of the cuts: commas first, then tags. In "fewerPieces" the closing ids
// tag sits in the second piece and stays there as plain text, so no URL is found. In
// "noClosingIdsTag" the fourth piece keeps its img tags for the same reason. Of two opening ids
// tags the last one counts: "xx<ids>yy<ids>a" gives "a". Blanks are never trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitParse,
    ::testing::Values(
        ExitCase{"plain", "<ids>a,b,c,d</ids><img>u</img>", {"a", "b", "c", "d"}, "u"},
        ExitCase{"spacesKept", "<ids> a , b,c ,d </ids><img> u </img>", {" a ", " b", "c ", "d "}, " u "},
        ExitCase{
            "textAroundTags", "xx<ids>yy<ids>a,b,c,d</ids>zz<img>u</img>tail,", {"a", "b", "c", "d"}, "u"},
        ExitCase{"noOpeningIdsTag", "a,b,c,d</ids><img>u</img>", {"a", "b", "c", "d"}, "u"},
        ExitCase{"noClosingIdsTag", "<ids>a,b,c,d<img>u</img>", {"a", "b", "c", "d<img>u</img>"}, ""},
        ExitCase{"noImgTags", "<ids>a,b,c,d</ids>", {"a", "b", "c", "d"}, ""},
        ExitCase{"noClosingImgTag", "<ids>a,b,c,d</ids><img>u", {"a", "b", "c", "d"}, ""},
        ExitCase{"emptyText", "", {"", "", "", ""}, ""},
        ExitCase{"fewerPieces", "<ids>a,b</ids><img>u</img>", {"a", "b</ids><img>u</img>", "", ""}, ""},
        ExitCase{"emptyIds", "<ids>,,,</ids><img></img>", {"", "", "", ""}, ""},
        ExitCase{"moreThanNinePieces",
                 "<ids>a,b,c,d</ids><img>u</img>,4,5,6,7,8,9,10,11",
                 {"a", "b", "c", "d"},
                 "u"}),
    [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

// The count and the storage differ: all 12 pieces are counted, but only slots 0 to 8 are filled,
// and the surplus is dropped instead of being joined to the last slot. With no tags in the text,
// the fourth piece passes through whole.
TEST(ExitParseSlots, KeepsOnlyTheFirstNinePieces) {
  Promotion::ExitConfig cfg = Promotion::parseExitConfig("0,1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_EQ(cfg.pieceCount, 12u);
  EXPECT_EQ(cfg.pieces[8], "8");  // not "8,9,10,11"
  EXPECT_EQ(cfg.ids[3], "3");
}

// --- start configuration -----------------------------------------------------------------------

TEST(StartParse, ReadsEveryFieldByPosition) {
  // The names before "=" carry no meaning; the place between the bars decides. Here "note=a b" is
  // the eighth field, index 7, and so ends up in field7, while the promotion picture is the ninth.
  Promotion::StartConfig c = Promotion::parseStartConfig(
      "s1=on|s2=off|useCase=3|load=7|show=2|apps=p.one,p.two,p.three,p.four|thumb=http://h/t.png|note=a b|"
      "ad=http://h/a.png");
  EXPECT_TRUE(c.switch1);
  EXPECT_FALSE(c.switch2);
  EXPECT_EQ(c.useCase, 3);
  EXPECT_EQ(c.load, 7);
  EXPECT_EQ(c.show, 2);
  EXPECT_EQ(c.packageIds, (std::vector<std::string>{"p.one", "p.two", "p.three", "p.four"}));
  EXPECT_EQ(c.thumbUrl, "http://h/t.png");
  EXPECT_EQ(c.field7, "a b");
  EXPECT_EQ(c.adUrl, "http://h/a.png");
}

// Cutting at the last sign turns "a=b=on" into "on" and "x==4" into "4", while "6=" leaves an
// empty value that reads as 0. A value in this format therefore cannot itself contain "=".
TEST(StartParse, TakesTheValueAfterTheLastEqualsSign) {
  Promotion::StartConfig c = Promotion::parseStartConfig("a=b=on|on|x==4|=5|6=|apps=|t=|n=|ad=x=y");
  EXPECT_TRUE(c.switch1);
  EXPECT_TRUE(c.switch2);  // no "=": the whole field
  EXPECT_EQ(c.useCase, 4);
  EXPECT_EQ(c.load, 5);
  EXPECT_EQ(c.show, 0);
  // An empty list gives no entries at all, not one empty entry.
  EXPECT_TRUE(c.packageIds.empty());
  EXPECT_EQ(c.adUrl, "y");
}

// A leading blank and one sign are accepted, reading stops at the first other character, and a
// text without leading digits gives 0. Numbers beyond 32 bits stop at the nearest limit:
// "99999999999" becomes INT32_MAX instead of wrapping.
TEST(StartParse, ReadsIntegersFromLeadingDigitsOnly) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {{"12", 12},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {" 7", 7},
               {"-3", -3},
               {"+4", 4},
               {"x5", 0},
               {"3.9", 3},
               {"-", 0},
               {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN}};
  for (const Case& c : cases) {
    EXPECT_EQ(Promotion::leadingInt(c.text), c.value) << '"' << c.text << '"';
    // The same text goes in again as the third field, which shows that the field parser follows
    // the same number rules. None of the texts may contain "|" or "=", or the field would be cut
    // differently.
    EXPECT_EQ(Promotion::parseStartConfig("a|b|u=" + c.text).useCase, c.value) << '"' << c.text << '"';
  }
}

// The value is compared as it stands, with no trimming and no change of case, so "on " and "ON"
// both mean off.
TEST(StartParse, SwitchesAreOnOnlyForExactlyOn) {
  for (const char* v : {"On", "ON", "on ", " on", "yes", "1", ""}) {
    EXPECT_FALSE(Promotion::parseStartConfig(std::string("a=") + v + "|b=" + v).switch1) << v;
  }
}

// Eleven fields are counted though nine are stored, and a stored field holds the value alone:
// "ad=u" is kept as "u". Among the apps an empty entry takes up a slot, so "a,b,,d,e,f" gives a,
// b, an empty id and d, and the last two are dropped.
TEST(StartParse, IgnoresFieldsPastTheNinthAndAppsPastTheFourth) {
  Promotion::StartConfig c = Promotion::parseStartConfig("1|2|3|4|5|a,b,,d,e,f|t|n|ad=u|x=extra|y=more");
  EXPECT_EQ(c.fieldCount, 11u);
  EXPECT_EQ(c.adUrl, "u");
  EXPECT_EQ(c.fields[8], "u");
  EXPECT_EQ(c.packageIds, (std::vector<std::string>{"a", "b", "", "d"}));
}

TEST(StartParse, EmptyTextGivesEmptyFields) {
  Promotion::StartConfig c = Promotion::parseStartConfig("");
  // Splitting an empty text still yields one empty field, so the count is 1 and not 0.
  EXPECT_EQ(c.fieldCount, 1u);
  EXPECT_FALSE(c.switch1);
  EXPECT_EQ(c.useCase, 0);
  EXPECT_TRUE(c.packageIds.empty());
  EXPECT_TRUE(c.thumbUrl.empty());
  EXPECT_TRUE(c.adUrl.empty());
}

// --- store links -------------------------------------------------------------------------------

TEST(StoreLink, PercentEncodesThePackageIdAsAQueryValue) {
  // Letters, digits and "-", "_", ".", "~" stay; every other byte becomes "%" and two upper-case
  // hex digits. An id with "&" or "=" thus remains one query value and cannot add a parameter.
  // Encoding goes byte by byte, so a two-byte UTF-8 letter gives two groups. The row with a zero
  // byte passes its length of 3, because a plain literal would end at that byte.
  struct Case {
    std::string id, link;
  } cases[] = {
      {"net.qubo.Glowday", "market://details?id=net.qubo.Glowday"},
      {"A-Z_a.z~09", "market://details?id=A-Z_a.z~09"},
      {"a&referrer=x", "market://details?id=a%26referrer%3Dx"},
      {"x y#top", "market://details?id=x%20y%23top"},
      {"../../etc?id=1", "market://details?id=..%2F..%2Fetc%3Fid%3D1"},
      {"javascript:alert(1)", "market://details?id=javascript%3Aalert%281%29"},
      {"\xC3\xA9\n", "market://details?id=%C3%A9%0A"},
      {std::string("a\0b", 3), "market://details?id=a%00b"},
      {"", "market://details?id="},
  };
  for (const Case& c : cases) EXPECT_EQ(Promotion::storeLink(c.id), c.link);
}

// --- downloader against a real loopback server -------------------------------------------------

class PromotionNet : public PromoEnv {
 protected:
  Promotion* p() { return Promotion::instance(); }

  // Fills the served folder with both configurations and their three pictures. The pictures differ
  // in size, so comparing bytes shows which one landed in which file. The host mark in the texts
  // comes back from the server as its own base URL.
  void serveAll() {
    exitPng = quarterPng(400, 400);
    thumbPng = quarterPng(300, 300);
    adPng = quarterPng(600, 400);
    serve("/pics/tiles.png", exitPng);
    serve("/pics/thumb.png", thumbPng);
    serve("/pics/ad.png", adPng);
    serve(Promotion::kExitConfigPath,
          "<ids>a.one,b.two,c.three,d.four</ids><img>@PROMO_HOST@/pics/tiles.png</img>");
    serve(Promotion::kStartConfigPath,
          "a=on|b=on|useCase=3|load=9|show=4|apps=p.0,p.1,p.2,p.3|thumb=@PROMO_HOST@/pics/thumb.png|n=x|"
          "ad=@PROMO_HOST@/pics/ad.png");
  }

  // Kept as members so that a test can compare the downloaded files with what was served.
  std::string exitPng, thumbPng, adPng;
};

TEST_F(PromotionNet, Status200StoresBothBodiesAndDownloadsThePictures) {
  serveAll();
  // The capture must exist before callForLinks, or the two configuration requests would be missing
  // from it.
  TraceCapture trace;
  p()->callForLinks();
  // Waiting ends after 10 seconds even if the pictures never arrive, which is why the count is
  // asserted again afterwards.
  pumpUntil([&] { return p()->finishedCount() == 3; });
  ASSERT_EQ(p()->finishedCount(), 3);

  std::string base = server.baseUrl();
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce),
            "<ids>a.one,b.two,c.three,d.four</ids><img>" + base + "/pics/tiles.png</img>");
  EXPECT_EQ(keys::get(keys::kRulesMetaResponce).substr(0, 10), "a=on|b=on|");
  EXPECT_EQ(p()->exitConfig().ids, (std::array<std::string, 4>{"a.one", "b.two", "c.three", "d.four"}));
  EXPECT_EQ(keys::get(keys::kUseCase), 3);
  EXPECT_EQ(keys::get(keys::kLoad), 9);
  EXPECT_EQ(keys::get(keys::kShow), 4);

  EXPECT_EQ(keys::get(keys::kExitImagePath), writable + "exitImage.png");
  EXPECT_EQ(keys::get(keys::kAdImagePath), writable + "adImage.png");
  EXPECT_EQ(keys::get(keys::kNewImagePath), writable + "newImage.png");
  EXPECT_EQ(readFile(writable + "exitImage.png"), exitPng);
  EXPECT_EQ(readFile(writable + "adImage.png"), adPng);
  EXPECT_EQ(readFile(writable + "newImage.png"), thumbPng);
  EXPECT_TRUE(keys::get(keys::kDownloadExitImageComplete));
  EXPECT_TRUE(keys::get(keys::kDownloadAdImageComplete));
  EXPECT_TRUE(keys::get(keys::kDownloadThumbImageComplete));
  EXPECT_TRUE(keys::get(keys::kLaodingImages));

  // Only the two configuration requests show up under "http"; pictures are traced as "download".
  // Sorting removes any dependence on request order, and the expected list relies on the exit path
  // sorting before the start path.
  std::vector<std::string> urls = trace.strings("http", "url");
  std::sort(urls.begin(), urls.end());
  EXPECT_EQ(urls, (std::vector<std::string>{base + Promotion::kExitConfigPath,
                                            base + Promotion::kStartConfigPath}));
  // Nothing but the three fixed names (and the settings file) lands in the writable directory.
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(writable)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"adImage.png", "exitImage.png", "newImage.png"}));
}

TEST_F(PromotionNet, ConfigurationRequestsCarryTheTagAndThePath) {
  serveAll();
  std::vector<gd::HttpResponse> seen;
  ASSERT_TRUE(Promotion::requestConfig(Promotion::kExitConfigPath, nullptr,
                                       [&](const gd::HttpResponse& r) { seen.push_back(r); }));
  pumpUntil([&] { return !seen.empty(); });
  // Must stop the test here on a missing reply, since the lines below read the first element.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].tag, "Get Response");
  EXPECT_EQ(seen[0].url, server.baseUrl() + "/qubo_extra/universal/back_exit.xml");
  EXPECT_TRUE(Promotion::replyOk(seen[0]));
}

TEST_F(PromotionNet, NotFoundTakesTheFailurePaths) {
  // Nothing served: both requests get 404.
  TraceCapture trace;
  p()->callForLinks();
  pumpIdle();
  EXPECT_EQ(trace.strings("http", "url").size(), 2u);
  // The fixture set this flag to true, so false shows that the failure path ran.
  EXPECT_FALSE(keys::get(keys::kLaodingImages));
  EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "NULL");
  EXPECT_EQ(keys::get(keys::kUseCase), 2);  // untouched
  EXPECT_EQ(p()->finishedCount(), 0);
  EXPECT_TRUE(trace.events("download").empty());
}

TEST_F(PromotionNet, ConnectionRefusedAndNoHostTakeTheFailurePaths) {
  // Two kinds of failure: a closed port lets both requests go out and fail, while "none" and an
  // empty host must send nothing. Either way the keys have to end up the same.
  for (std::string host :
       {"http://127.0.0.1:" + std::to_string(closedPort()), std::string("none"), std::string("")}) {
    SCOPED_TRACE(host);
    // Each round needs fresh start-of-run keys, because the round before left the loading flag at
    // false.
    splashReset();
    p()->reset();
    keys::set(keys::kPromoHost, host);
    TraceCapture trace;
    p()->callForLinks();
    pumpIdle();
    EXPECT_EQ(trace.strings("http", "url").size(), host.rfind("http", 0) == 0 ? 2u : 0u);
    EXPECT_FALSE(keys::get(keys::kLaodingImages));
    EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
    EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "NULL");
    EXPECT_FALSE(keys::get(keys::kDownloadExitImageComplete));
  }
}

TEST_F(PromotionNet, CallForLinksSkipsWhatIsAlreadyThere) {
  serveAll();
  std::string base = server.baseUrl();
  // The exit configuration is requested whenever its picture is not done. The start configuration
  // is left out only in the rows where the promotion picture is done and the loading flag is still
  // true; with the flag false it is asked for again, as the fourth row shows.
  struct Case {
    bool exitDone, adDone, loading;
    std::vector<std::string> urls;
  } cases[] = {
      {false, false, true, {base + Promotion::kExitConfigPath, base + Promotion::kStartConfigPath}},
      {true, false, true, {base + Promotion::kStartConfigPath}},
      {false, true, true, {base + Promotion::kExitConfigPath}},
      {false, true, false, {base + Promotion::kExitConfigPath, base + Promotion::kStartConfigPath}},
      {true, true, true, {}},
  };
  for (const Case& c : cases) {
    p()->reset();
    keys::set(keys::kDownloadExitImageComplete, c.exitDone);
    keys::set(keys::kDownloadAdImageComplete, c.adDone);
    keys::set(keys::kLaodingImages, c.loading);
    TraceCapture trace;
    p()->callForLinks();
    pumpUntil([] { return gd::HttpClient::shared().pendingCount() == 0; });
    std::vector<std::string> urls = trace.strings("http", "url");
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, c.urls) << c.exitDone << c.adDone << c.loading;
    // The replies may have started picture downloads that nobody waited for. Shutting the client
    // down and resetting the singleton keeps them from changing the keys of the next row.
    gd::HttpClient::shared().shutdown();
    p()->reset();
  }
}

TEST_F(PromotionNet, StartConfigurationWithoutPictureUrlsDownloadsNothing) {
  TraceCapture trace;
  gd::HttpResponse r;
  r.statusCode = 200;
  // Nine fields, of which the last three are empty, so neither picture has a URL. The text and
  // numbers must still be stored, and the path keys keep the "NULL" from the start of the run.
  r.body = "a=on|b=on|1|5|1|x.y|||";
  p()->onHttpRequestCompleted2(nullptr, r);
  pumpIdle();
  EXPECT_TRUE(trace.events("download").empty());
  EXPECT_EQ(keys::get(keys::kAdImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::kNewImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "a=on|b=on|1|5|1|x.y|||");
  EXPECT_EQ(keys::get(keys::kUseCase), 1);
}

TEST_F(PromotionNet, ASecondDownLoadImageProDoesNothing) {
  serveAll();
  gd::HttpResponse r;
  r.statusCode = 200;
  // The seventh field is empty, so the only picture is the promotion one in the ninth.
  r.body = "a|b|2|5|1|x|||ad=" + url("/pics/ad.png");
  TraceCapture trace;
  p()->onHttpRequestCompleted2(nullptr, r);  // starts the promotion picture
  p()->downLoadImagePro();
  pumpIdle();
  // Called once while the picture is loading and once more after it has arrived; neither call may
  // start a second download.
  p()->downLoadImagePro();
  pumpIdle();
  EXPECT_EQ(trace.events("download").size(), 1u);
  EXPECT_EQ(p()->finishedCount(), 1);
  EXPECT_EQ(readFile(writable + "adImage.png"), adPng);
}

TEST_F(PromotionNet, AFailedPictureWithdrawsOnlyItsOwnConfiguration) {
  serveAll();
  // Removed after the configurations were written, so the exit text still names a picture that now
  // gives 404. A failed picture counts as finished too, so the count still reaches 3.
  fs::remove(served + "/pics/tiles.png");  // exit picture 404, the others arrive
  p()->callForLinks();
  pumpUntil([&] { return p()->finishedCount() == 3; });
  ASSERT_EQ(p()->finishedCount(), 3);
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "NULL");
  EXPECT_FALSE(keys::get(keys::kDownloadExitImageComplete));
  EXPECT_FALSE(fs::exists(writable + "exitImage.png"));
  EXPECT_NE(keys::get(keys::kRulesMetaResponce), "NULL");
  EXPECT_TRUE(keys::get(keys::kDownloadAdImageComplete));
  EXPECT_TRUE(keys::get(keys::kDownloadThumbImageComplete));
}

TEST_F(PromotionNet, ErrorReportsActOnTheirTagWhateverTheOrder) {
  // Every key starts with a value that a failure would change. The fixture's defaults, "NULL" and
  // false, would hide a report that did nothing.
  keys::set(keys::kRulesExitMetaResponce, "exit text");
  keys::set(keys::kRulesMetaResponce, "start text");
  keys::set(keys::kDownloadExitImageComplete, true);
  keys::set(keys::kDownloadAdImageComplete, true);
  keys::set(keys::kDownloadThumbImageComplete, true);

  gd::DownloadReport thumb;
  thumb.batchTag = "thumbLoader";
  p()->errorCallback(thumb);  // the first report: it must not touch the exit picture's keys
  EXPECT_EQ(p()->finishedCount(), 1);
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "exit text");
  EXPECT_TRUE(keys::get(keys::kDownloadExitImageComplete));
  EXPECT_FALSE(keys::get(keys::kDownloadThumbImageComplete));

  // The second report must clear the start text and the promotion flag while the exit flag stays
  // true, so the tag and not the arrival order chooses the keys.
  gd::DownloadReport ad;
  ad.batchTag = "promotionLoader";
  p()->errorCallback(ad);
  EXPECT_EQ(p()->finishedCount(), 2);
  EXPECT_EQ(keys::get(keys::kRulesMetaResponce), "NULL");
  EXPECT_FALSE(keys::get(keys::kDownloadAdImageComplete));
  EXPECT_TRUE(keys::get(keys::kDownloadExitImageComplete));

  gd::DownloadReport exitPic;
  exitPic.batchTag = "exitLoader";
  p()->errorCallback(exitPic);
  EXPECT_EQ(p()->finishedCount(), 3);
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "NULL");
  EXPECT_FALSE(keys::get(keys::kDownloadExitImageComplete));
}

TEST_F(PromotionNet, PicturesGoOnlyToFixedNamesWhateverTheServerSays) {
  // A picture URL that is not http(s) is refused by the downloader: the exit picture's
  // failure path, and no file anywhere.
  TraceCapture trace;
  gd::HttpResponse r;
  r.statusCode = 200;
  // The configuration is well formed apart from the scheme, so it gets through the parser and is
  // refused only at the download. A refusal counts as finished, which the count of 1 shows.
  r.body = "<ids>a,b,c,d</ids><img>file:///etc/hostname</img>";
  p()->onHttpRequestCompleted(nullptr, r);
  pumpIdle();
  EXPECT_EQ(p()->finishedCount(), 1);
  EXPECT_FALSE(keys::get(keys::kDownloadExitImageComplete));
  EXPECT_EQ(keys::get(keys::kRulesExitMetaResponce), "NULL");
  EXPECT_FALSE(fs::exists(writable + "exitImage.png"));

  // downloadImageFromUrl refuses file names with folders.
  serveAll();
  // Both pictures exist on the server, so a missing file can only come from the name. The first
  // name would land one level above the writable directory and the second in a new folder, and
  // those are the two places checked.
  p()->downloadImageFromUrl({url("/pics/ad.png"), url("/pics/thumb.png")}, {"../escape.png", "sub/x.png"},
                            "t");
  pumpIdle();
  EXPECT_FALSE(fs::exists(dir + "/escape.png"));
  EXPECT_FALSE(fs::exists(writable + "sub"));
}

}  // namespace
