/*
 * Shared helpers that load the engine, run outside tools, write test files, list the devices of
 * image files and read found files back. A test makes an image, gets its devices from
 * devicesOfImages or partitionsOfImages, scans one into a RecordingSink, and hands the recorded
 * files to fileNamed, fullPathOf and readAll. One engine instance serves the whole process, and
 * the images to list are passed through an environment variable of that process.
 */
#include "engine_fixture.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <random>

IRecoveryManagement* loadEngine()
{
    // The static runs the loader once, and a null result is kept as well. Only a failed dlopen
    // records a test failure here, so callers check for null themselves. The library is never
    // closed, which keeps the engine pointer usable until the process ends.
    static IRecoveryManagement* engine = [] {
        void* lib = dlopen(SALVANE_BUILD_BUNDLE "/Contents/MacOS/kssalvanelib.dylib", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            ADD_FAILURE() << dlerror();
            return static_cast<IRecoveryManagement*>(nullptr);
        }
        auto init = reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(lib, kInitKsSalvaneLibSymbol));
        IRecoveryManagement* out = nullptr;
        if (!init || init(&out) != 0)
            return static_cast<IRecoveryManagement*>(nullptr);
        return out;
    }();
    return engine;
}

bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MTOOLS_SKIP_CHECK", "1");
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // waitForFinished also gives false when the program never started or ran past 60 seconds. The
    // exit status is tested before the exit code, which means nothing after a crash.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

bool toolsPresent(const QStringList& programs)
{
    for (const QString& p : programs)
        if (!QFileInfo(p).isExecutable())
            return false;
    return true;
}

QByteArray fileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

QByteArray randomBytes(int size, unsigned seed)
{
    // The standard fixes the sequence of mt19937, so a seed gives the same bytes on every run and
    // a failure can be repeated.
    std::mt19937 gen(seed);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(gen() & 0xFF);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes, qint64 modifiedSecs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
    // Without the flush, buffered bytes would be written when the file closes, after setFileTime,
    // and would reset the modification time to now.
    ASSERT_TRUE(f.flush());
    if (modifiedSecs > 0)
        f.setFileTime(QDateTime::fromSecsSinceEpoch(modifiedSecs, Qt::UTC), QFileDevice::FileModificationTime);
}

std::vector<IDevice*> devicesOfImages(IRecoveryManagement* engine, const QStringList& imagePaths)
{
    // The paths are joined by colons, so a path must not hold one itself. The variable is set for
    // this one listing only and does not leak into later ones.
    qputenv("SALVANE_DISK_IMAGES", imagePaths.join(':').toUtf8());
    IDevice* list[kMaxDeviceCount] = {};
    int count = 0;
    engine->GetDeviceList(list, &count);
    qunsetenv("SALVANE_DISK_IMAGES");
    QStringList names;
    for (const QString& p : imagePaths)
        names << QFileInfo(p).fileName();
    std::vector<IDevice*> out;
    // The list may hold other drives too, so devices are kept by file name. The folder is not
    // compared.
    for (int i = 0; i < count; ++i)
        if (names.contains(QString::fromUtf8(list[i]->GetDriveName())))
            out.push_back(list[i]);
    return out;
}

std::vector<IDevice*> partitionsOfImages(IRecoveryManagement* engine, const QStringList& imagePaths)
{
    std::vector<IDevice*> out;
    for (IDevice* d : devicesOfImages(engine, imagePaths))
        if (d->GetDeviceKind() == 2)
            out.push_back(d);
    return out;
}

std::wstring wide(const QString& s)
{
    std::wstring out;
    // One code point goes into one wchar_t, which relies on the 32-bit wchar_t of Linux and macOS.
    // fromWide makes the same assumption in its cast.
    for (char32_t c : s.toUcs4())
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

QString fromWide(const wchar_t* s)
{
    return s ? QString::fromUcs4(reinterpret_cast<const char32_t*>(s)) : QString();
}

QString fullPathOf(IFileInfo* file)
{
    std::vector<wchar_t> buf(1024, L'\0');
    uint32_t len = 1024;
    file->GetFullPath(buf.data(), &len);
    return fromWide(buf.data());
}

QByteArray readAll(IScanOperator* op, IFileInfo* file, uint32_t chunk)
{
    IFileAccess* access = nullptr;
    if (op->OpenFile(file, &access) != 0 || !access)
        return {};
    QByteArray out;
    std::vector<char> buf(chunk);
    for (;;) {
        uint32_t got = 0;
        // The bytes read so far are the next offset, so short reads are fine: 20000 bytes in
        // chunks of 3000 take six full reads and one of 2000, then a read of 0 ends the loop. An
        // error ends it the same way, and callers notice by comparing the bytes.
        if (access->ReadData(buf.data(), chunk, static_cast<uint64_t>(out.size()), &got) != 0 || got == 0)
            break;
        out.append(buf.data(), static_cast<qsizetype>(got));
    }
    return out;
}

int RecordingSink::OnStateChange(Notify n, unsigned long long a, unsigned long long b, void* p)
{
    // Stopping is final: later calls are counted but not recorded, so a test can see whether the
    // engine obeyed the first -1.
    if (stopped) {
        ++callsAfterStop;
        return -1;
    }
    switch (n) {
    case NotifyProgress:
        percents.push_back(static_cast<int>(a));
        if (static_cast<int>(a) == stopAtPercent)
            stopped = true;
        break;
    case NotifyScanSector:
        sectors.emplace_back(a, b);
        break;
    case NotifyFoundFile:
        files.push_back(static_cast<IFileInfo*>(p));
        if (files.size() == 1 && onFirstFile)
            onFirstFile();
        if (static_cast<int>(files.size()) == stopAfterFiles)
            stopped = true;
        break;
    default:
        break;
    }
    return stopped ? -1 : 0;
}

IFileInfo* fileNamed(const std::vector<IFileInfo*>& files, const QString& name)
{
    for (IFileInfo* f : files)
        if (fromWide(f->GetFileName()) == name)
            return f;
    return nullptr;
}
