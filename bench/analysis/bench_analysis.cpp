// Prints the time one page analysis takes on a page of about 1 MB whose
// stream map of twenty entries sits near its end, as on a real watch page,
// and checks on the way that the result equals the literal search's.
//
//   bench_analysis [iterations]

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

#include <time.h>

#include <algorithm>
#include <vector>

#include "downloader/analysis/stream_map.h"
#include "tests/core/reference_stream_map.h"

namespace {

// Markup of the kind a watch page carries: tags, attributes, addresses,
// scripts, with the letters "u" and "U" as common as in real pages.
QString filler(qsizetype size) {
  static const char *const pieces[] = {
      "<div class=\"yt-uix-button-content\" id=\"watch-uploader-info\">",
      "<a href=\"/user/SomeUploader?feature=watch\" class=\"yt-user-name\">Uploader</a>",
      "<span class=\"watch-view-count\">1,234,567 views</span></div>\n",
      "<script>var yt = yt || {}; yt.setConfig({'EVENT_ID': 'abcDEF123', 'PAGE_NAME': "
      "'watch'});</script>\n",
      "<li class=\"video-list-item related-list-item\"><a href=\"/watch?v=Zx9Q_ab12cd\" "
      "title=\"Some related video title\">",
      "<img src=\"http://i1.ytimg.com/vi/Zx9Q_ab12cd/default.jpg\" alt=\"Thumbnail\" "
      "width=\"120\"></a></li>\n",
      "<input type=\"hidden\" name=\"session_token\" value=\"QUFFLUhqbUxxYWJjZGVm\">\n",
      "<p id=\"eow-description\">Uploaded on Jan 1, 2012 &mdash; a video about things.</p>\n",
  };
  QString text;
  text.reserve(size + 200);
  for (size_t i = 0; text.size() < size; ++i)
    text += QLatin1String(pieces[(i * 7 + i / 3) % std::size(pieces)]);
  text.truncate(size);
  return text;
}

QString streamMap() {
  static const int itags[] = {43, 34, 35, 18, 5,  22, 37, 45,  44,  36,
                              17, 46, 38, 82, 83, 84, 85, 100, 101, 102};
  QStringList entries;
  for (int i = 0; i < 20; ++i) {
    const QString itag = QString::number(itags[i]);
    entries << QLatin1String("url=http%3A%2F%2Fr") + QString::number(i % 8) +
                   QLatin1String(
                       "---sn-abcdefg.c.youtube.com%2Fvideoplayback%3Fupn%3DQx1Lr2"
                       "%26sparams%3Dcp%252Cid%252Cip%252Cipbits%252Citag%252Cratebypass"
                       "%252Csource%252Cupn%252Cexpire%26fexp%3D912302%252C932000"
                       "%26key%3Dyt1%26expire%3D1357000000%26itag%3D") +
                   itag +
                   QLatin1String(
                       "%26ipbits%3D8%26sver%3D3%26ratebypass%3Dyes%26source%3Dyoutube"
                       "%26id%3D0123456789abcdef\\u0026quality=hd720\\u0026fallback_host"
                       "=tc.v1.cache1.c.youtube.com\\u0026sig=ABCDEF0123456789.0123456789"
                       "ABCDEF\\u0026type=video%2Fmp4%3B+codecs%3D%22avc1.64001F%2C+"
                       "mp4a.40.2%22\\u0026itag=") +
                   itag;
  }
  return QLatin1String("<script>var swfConfig = {\"args\": {\"url_encoded_fmt_stream_map\": \"") +
         entries.join(QLatin1Char(',')) +
         QLatin1String("\", \"watermark\": \"\", \"length_seconds\": \"212\"}};</script>\n");
}

QString pageOf(qsizetype size) {
  const QString map = streamMap();
  const QString tail = filler(4000);
  return filler(size - map.size() - tail.size()) + map + tail;
}

// CPU time of this thread: on a shared machine, time spent waiting for a
// core is not time the analysis takes.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing {
  double best;
  double median;
};

// CPU time per analysis; the machine is shared, so the best of several runs
// is the figure that says most about the code, with the median beside it.
Timing millisecondsPerAnalysis(const QString &page, int iterations) {
  std::vector<double> runs;
  for (int round = 0; round < 9; ++round) {
    const double start = threadMilliseconds();
    for (int i = 0; i < iterations; ++i) {
      const quillon::StreamChoice choice = quillon::AnalysePageText(page);
      if (!choice.found) qFatal("no stream found");
    }
    runs.push_back((threadMilliseconds() - start) / iterations);
  }
  std::sort(runs.begin(), runs.end());
  return {runs.front(), runs[runs.size() / 2]};
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int iterations = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
  QTextStream out(stdout);

  const QString page = pageOf(1024 * 1024);
  const quillon::StreamChoice fast = quillon::AnalysePageText(page);
  const quillon::StreamChoice literal = quillon::testing::ReferenceAnalysePageText(page);
  if (fast.streamAddress != literal.streamAddress || fast.itagEntries != literal.itagEntries)
    qFatal("the fast search differs from the literal one");
  out << "chosen itag " << fast.itag << " of a 20-entry map\n";

  out << "page analysis (CPU time), 9 runs of " << iterations << " analyses each:\n";
  for (const qsizetype size : {256 * 1024, 1024 * 1024, 4 * 1024 * 1024}) {
    const QString sized = pageOf(size);
    const Timing timing = millisecondsPerAnalysis(sized, iterations);
    out << "  " << qSetFieldWidth(5) << size / 1024 << qSetFieldWidth(0)
        << " K characters: " << QString::number(timing.best, 'f', 3)
        << " ms per analysis (best run; median " << QString::number(timing.median, 'f', 3)
        << " ms)\n";
  }
  const double start = threadMilliseconds();
  (void)quillon::testing::ReferenceAnalysePageText(page);
  out << "literal search, 1024 K characters: "
      << QString::number(threadMilliseconds() - start, 'f', 1) << " ms\n";
  return 0;
}
