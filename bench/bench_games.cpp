// Benchmark: the game library over a generated collection of 10,000 images in 200
// folders (names of both conventions, a catalogue of 2,000 entries), each figure
// measured beside its bare counterpart in the same run:
//   the scan's names and sizes      beside  nftw with a stat of every file
//   the scan's CRC-32 of every byte beside  zlib's crc32 over the same files
//   the page shown from the cache   beside  a bare QTableView on a 10,000-row model
//   one keystroke in the filter     beside  a bare QSortFilterProxyModel refiltering
// and the memory the 10,000 rows take. Run where nothing else runs, for figures
// to trust: each is the median of several runs.
#include "bench/Median.h"
#include "games/FolderScan.h"
#include "games/GameFilterModel.h"
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "games/GameThreads.h"
#include "settings/GameFolders.h"
#include "ui/games/GamesPage.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <ctime>
#include <ftw.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int Folders = 200;
constexpr int ImagesPerFolder = 50;
constexpr int CatalogueEntries = 2000;
constexpr int ImageBytes = 8 * 1024;
constexpr int Runs = 5;

QTextStream out(stdout);

const char *const titles[] = {"Donkey Kong", "Zaxxon", "Frogger", "Pitfall", "Smurf", "Venture", "Ladybug",
                              "Mouse Trap", "Space Fury", "Gorf", "Carnival", "Cosmic Avenger", "Looping",
                              "Pepper II", "Time Pilot", "Turbo", "Victory", "Wizard of Wor", "Jumpman", "Q*bert"};
const char *const regions[] = {"USA", "Europe", "USA, Europe", "Japan", "World"};
const char *const makers[] = {"Coleco", "Sega", "Activision", "Parker Brothers", "Atarisoft", "-"};
const char *const extensions[] = {"rom", "col", "bin", "dsk", "cas", "ddp"};

// The collection: names of both conventions, small files of bytes of their own,
// and a catalogue that lists every fifth image by checksum and size.
void Generate(const QString &root)
{
    QRandomGenerator random(25);
    QByteArray bytes(ImageBytes, '\0');
    QString catalogue = QStringLiteral("<?xml version=\"1.0\"?>\n<datafile>\n");
    int listed = 0;
    for (int f = 0; f < Folders; ++f) {
        const QString folder = QStringLiteral("%1/set %2/part %3").arg(root).arg(f / 20).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < ImagesPerFolder; ++i) {
            const int n = f * ImagesPerFolder + i;
            const QString title = QStringLiteral("%1 %2").arg(QString::fromLatin1(titles[n % 20])).arg(n);
            const QString name = n % 2 ? QStringLiteral("%1 (%2) (Rev %3)").arg(title, QString::fromLatin1(regions[n % 5])).arg(n % 3)
                                       : QStringLiteral("%1 (19%2)(%3)[a]").arg(title).arg(80 + n % 10).arg(QString::fromLatin1(makers[n % 6]));
            random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), ImageBytes / 4);
            const QString path = folder + u'/' + name + u'.' + QString::fromLatin1(extensions[n % 6]);
            FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
            std::fwrite(bytes.constData(), 1, ImageBytes, file);
            std::fclose(file);
            if (n % 5 == 0 && listed < CatalogueEntries) {
                ++listed;
                const uLong crc = ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()), ImageBytes);
                catalogue += QStringLiteral("<game name=\"Catalogued %1 (USA)\"><rom name=\"x\" size=\"%2\" crc=\"%3\"/></game>\n")
                                 .arg(n).arg(ImageBytes).arg(quint32(crc), 8, 16, QChar(u'0'));
            }
        }
    }
    catalogue += QStringLiteral("</datafile>\n");
    QFile dat(root + QStringLiteral("/ColecoVision.dat"));
    dat.open(QIODevice::WriteOnly);
    dat.write(catalogue.toUtf8());
}

// The bare walk: nftw with a stat of every file, as find -type f -printf '%s' does.
qint64 statTotal = 0;
int NoteFile(const char *, const struct stat *st, int type, FTW *)
{
    if (type == FTW_F)
        statTotal += st->st_size;
    return 0;
}

// The bare checksum: every file read through stdio into zlib's crc32.
quint32 PlainCrc(const QByteArray &path)
{
    static char buffer[1 << 16];
    FILE *file = std::fopen(path.constData(), "rb");
    uLong crc = ::crc32(0, nullptr, 0);
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(buffer), uInt(got));
    std::fclose(file);
    return quint32(crc);
}

// What the program has taken from malloc and not given back, in every arena.
qint64 HeapBytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
}

qint64 ResidentBytes()
{
    long pages = 0, resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return qint64(resident) * ::sysconf(_SC_PAGESIZE);
}

// Runs the events until done, sleeping while there are none, so that the threads
// that work meanwhile have the processor.
void WaitFor(const std::function<bool()> &done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The bare model: 10,000 rows of seven texts, in memory.
class TextRows : public QAbstractTableModel {
public:
    explicit TextRows(std::vector<std::array<QString, 7>> rows) : rows_(std::move(rows)) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows_[std::size_t(index.row())][std::size_t(index.column())]) : QVariant();
    }

private:
    std::vector<std::array<QString, 7>> rows_;
};

void Type(QWidget *field, char letter)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QChar(letter)));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QChar(letter)));
    QApplication::sendEvent(field, &release);
}

// Wall time, and the processor time of the whole process (every thread): on a
// machine shared with other work the wall time waits for the processor, and a
// side that hands work to a thread waits longer than one that does not.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart()
    {
        wall_.restart();
        cpu_ = Cpu();
    }
    std::pair<double, double> Lap() const { return {wall_.nsecsElapsed() / 1e6, Cpu() - cpu_}; }

private:
    static double Cpu()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    }
    QElapsedTimer wall_;
    double cpu_ = 0;
};

struct Samples {
    std::vector<double> wall, cpu;
    void Add(const std::pair<double, double> &lap)
    {
        wall.push_back(lap.first);
        cpu.push_back(lap.second);
    }
};

void Row(const char *what, const Samples &ours, const Samples &bare, const char *bareName, double limit)
{
    const auto line = [&](const char *kind, const std::vector<double> &a, const std::vector<double> &b) {
        out << QStringLiteral("%1 %2 %3 ms   %4 %5 ms   ratio %6 (at most %7)\n")
                   .arg(QString::fromLatin1(what), -36)
                   .arg(QString::fromLatin1(kind), -4)
                   .arg(Median(a), 7, 'f', 1)
                   .arg(QString::fromLatin1(bareName), -24)
                   .arg(Median(b), 7, 'f', 1)
                   .arg(Median(a) / Median(b), 0, 'f', 2)
                   .arg(limit, 0, 'f', 1);
    };
    line("wall", ours.wall, bare.wall);
    line("cpu", ours.cpu, bare.cpu);
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    QTemporaryDir home;
    const QString games = root.filePath(QStringLiteral("games"));
    QElapsedTimer clock;
    clock.start();
    Generate(games);
    out << QStringLiteral("Generated %1 images in %2 folders and a catalogue of %3 entries in %4 s\n")
               .arg(Folders * ImagesPerFolder).arg(Folders).arg(CatalogueEntries).arg(clock.elapsed() / 1000.0, 0, 'f', 1);

    const QByteArray folder = QFile::encodeName(games);
    ScanWork names = SystemScanWork();
    names.checksum = [](const QByteArray &, const std::atomic<bool> &) { return std::optional<quint32>(); };
    const ScanWork system = SystemScanWork();

    // Warm the page cache, so that both sides read from memory.
    {
        ScanProgress progress;
        ScanFolder(system, folder, {}, progress);
        ::nftw(folder.constData(), NoteFile, 64, FTW_PHYS);
    }

    // For a profiler: the scan's names and sizes alone, many times.
    Samples walk, bareWalk, findWalk, sums, bareSums, again;
    FolderContents scanned;
    Stopwatch watch;
    for (int run = 0; run < Runs; ++run) {
        watch.Restart();
        ScanProgress progress;
        scanned = *ScanFolder(names, folder, {}, progress);
        walk.Add(watch.Lap());
        watch.Restart();
        statTotal = 0;
        ::nftw(folder.constData(), NoteFile, 64, FTW_PHYS);
        bareWalk.Add(watch.Lap());
        // find itself, as a person would run it; its processor time is its own.
        watch.Restart();
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start(QStringLiteral("find"), {QFile::decodeName(folder), QStringLiteral("-type"), QStringLiteral("f"),
                                             QStringLiteral("-printf"), QStringLiteral("%s\n")});
        find.waitForFinished(-1);
        findWalk.Add({watch.Lap().first, 0});
        // A scan again, of files that are as they were.
        watch.Restart();
        ScanProgress next;
        ScanFolder(names, folder, scanned, next);
        again.Add(watch.Lap());

        const std::atomic<bool> stop = false;
        watch.Restart();
        quint32 mix = 0;
        for (const GameFile &file : scanned.files)
            mix ^= system.checksum(file.path, stop).value_or(0);
        sums.Add(watch.Lap());
        watch.Restart();
        quint32 bareMix = 0;
        for (const GameFile &file : scanned.files)
            bareMix ^= PlainCrc(file.path);
        bareSums.Add(watch.Lap());
        if (mix != bareMix)
            out << "The checksums differ!\n";
    }
    out << QStringLiteral("\nScan of %1 images (%2 catalogue entries read):\n").arg(scanned.files.size()).arg(scanned.catalogue.size());
    Row("names and sizes", walk, bareWalk, "nftw and stat", 2);
    out << QStringLiteral("%1 wall %2 ms   %3 %4 ms   ratio %5 (at most 2.0)\n")
               .arg(QStringLiteral("names and sizes"), -36)
               .arg(Median(walk.wall), 7, 'f', 1)
               .arg(QStringLiteral("find -printf '%s'"), -24)
               .arg(Median(findWalk.wall), 7, 'f', 1)
               .arg(Median(walk.wall) / Median(findWalk.wall), 0, 'f', 2);
    Row("names and sizes, a scan again", again, bareWalk, "nftw and stat", 2);
    Row("CRC-32 of every byte", sums, bareSums, "zlib crc32", 1.5);

    // The cache of a whole scan, as the page finds it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    const GamePlaces places = GamePlaces::OfUser({home.filePath(QStringLiteral("VexlorKit.ini")).toStdString()});
    WriteGameFolders(places.settingsFile, {folder.toStdString()});
    {
        watch.Restart();
        GameLibrary library(places, system);
        bool scanned = false;
        QObject::connect(&library.Scanner(), &GameScanner::finished, [&] { scanned = true; });
        library.Open();
        WaitFor([&] { return scanned; });
        out << QStringLiteral("A first scan with checksums, through the library: %1 games listed in %2 ms\n")
                   .arg(library.Model()->rowCount()).arg(watch.Lap().first, 0, 'f', 0);
    }
    StoreThread().waitForDone();

    // The bare side's rows: the same texts, in memory.
    std::vector<std::array<QString, 7>> texts;
    {
        GameLibrary library(places, system);
        library.Open();
        WaitFor([&] { return library.IsOpen(); });
        library.StopScan();
        for (int r = 0; r < library.Model()->rowCount(); ++r) {
            std::array<QString, 7> row;
            for (int c = 0; c < 7; ++c)
                row[std::size_t(c)] = library.Model()->index(r, c).data().toString();
            texts.push_back(row);
        }
    }
    ScanThreads().waitForDone();
    StoreThread().waitForDone();

    Samples shown, bareShown, keys, bareKeys;
    qint64 rowsMemory = 0, bareMemory = 0, rowsHeap = 0, bareHeap = 0;
    for (int run = 0; run < Runs; ++run) {
        {
            QTabWidget tabs;
            tabs.addTab(new QLabel(QStringLiteral("Read Me")), QStringLiteral("Read Me"));
            auto *page = new GamesPage(places, nullptr, system);
            tabs.addTab(page, QStringLiteral("Games"));
            tabs.resize(600, 460);
            tabs.show();
            QApplication::processEvents();
            const qint64 before = ResidentBytes();
            const qint64 heapBefore = HeapBytes();
            bool scanned = false;
            QObject::connect(&page->Library().Scanner(), &GameScanner::finished, [&] { scanned = true; });
            watch.Restart();
            tabs.setCurrentIndex(1);
            WaitFor([&] { return page->Library().Filter()->rowCount() == int(texts.size()); });
            tabs.repaint();
            shown.Add(watch.Lap());
            if (run == 0) {
                rowsMemory = ResidentBytes() - before;
                rowsHeap = HeapBytes() - heapBefore;
            }
            // The scan that follows, which the keystrokes do not wait for.
            WaitFor([&] { return scanned; });

            auto *filter = page->findChild<QLineEdit *>(QStringLiteral("GameFilterEdit"));
            for (const char letter : {'d', 'z', 'p'}) {
                filter->clear();
                QApplication::processEvents();
                watch.Restart();
                Type(filter, letter);
                tabs.repaint();
                keys.Add(watch.Lap());
            }
        }
        ScanThreads().waitForDone();
        StoreThread().waitForDone();
        {
            TextRows model(texts);
            QTabWidget tabs;
            tabs.addTab(new QLabel(QStringLiteral("Read Me")), QStringLiteral("Read Me"));
            tabs.resize(600, 460);
            tabs.show();
            QApplication::processEvents();
            const qint64 before = ResidentBytes();
            const qint64 heapBefore = HeapBytes();
            watch.Restart();
            QSortFilterProxyModel proxy;
            proxy.setSourceModel(&model);
            proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
            auto *view = new QTableView;
            view->setModel(&proxy);
            tabs.addTab(view, QStringLiteral("Games"));
            tabs.setCurrentIndex(1);
            tabs.repaint();
            bareShown.Add(watch.Lap());
            if (run == 0) {
                bareMemory = ResidentBytes() - before;
                bareHeap = HeapBytes() - heapBefore;
            }
            for (const char letter : {'d', 'z', 'p'}) {
                proxy.setFilterFixedString(QString());
                QApplication::processEvents();
                watch.Restart();
                proxy.setFilterFixedString(QString(QChar(letter)));
                tabs.repaint();
                bareKeys.Add(watch.Lap());
            }
        }
    }
    out << QStringLiteral("\nThe page, %1 games:\n").arg(texts.size());
    Row("shown from the cache, from the click", shown, bareShown, "bare QTableView", 2);
    Row("one keystroke in the filter", keys, bareKeys, "bare proxy refiltering", 2);
    // The bare model's rows were made before its view: only the view is counted.
    out << QStringLiteral("memory as the page shows the rows     resident +%1 MB, heap +%2 MB   (the bare view on rows "
                          "made before: resident +%3 MB, heap +%4 MB; at most +15 MB)\n")
               .arg(rowsMemory / 1048576.0, 0, 'f', 1)
               .arg(rowsHeap / 1048576.0, 0, 'f', 1)
               .arg(bareMemory / 1048576.0, 0, 'f', 1)
               .arg(bareHeap / 1048576.0, 0, 'f', 1);

    // A page that is not shown reads nothing, whatever its cache holds.
    {
        QTabWidget tabs;
        tabs.addTab(new QLabel(QStringLiteral("Read Me")), QStringLiteral("Read Me"));
        clock.restart();
        auto *page = new GamesPage(places, nullptr, system);
        tabs.addTab(page, QStringLiteral("Games"));
        tabs.show();
        QApplication::processEvents();
        out << QStringLiteral("\nA page not shown, made and added at start-up: %1 ms, %2\n")
                   .arg(clock.nsecsElapsed() / 1e6, 0, 'f', 2)
                   .arg(page->Library().IsOpen() ? QStringLiteral("but it read its files!") : QStringLiteral("nothing read"));
    }
    ScanThreads().waitForDone();
    StoreThread().waitForDone();
    return 0;
}
