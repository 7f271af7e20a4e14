#pragma once

#include "common/inc/kssalvanelib.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The engine as the application loads it: dlopen of the bundle's library, then its entry.
IRecoveryManagement* loadEngine();

// Runs a tool by full path with arguments; true on exit status 0. Skips need the tool.
bool runTool(const QString& program, const QStringList& arguments);
bool toolsPresent(const QStringList& programs);

QByteArray fileSha256(const QString& path);
QByteArray randomBytes(int size, unsigned seed);
void writeFile(const QString& path, const QByteArray& bytes, qint64 modifiedSecs = 0);

// The devices of the engine's list for the image files named, taken from a fresh list.
std::vector<IDevice*> devicesOfImages(IRecoveryManagement* engine, const QStringList& imagePaths);
// Of those, the partitions only (each image is listed as a drive before them).
std::vector<IDevice*> partitionsOfImages(IRecoveryManagement* engine, const QStringList& imagePaths);

std::wstring wide(const QString& s);
QString fromWide(const wchar_t* s);
QString fullPathOf(IFileInfo* file);
QByteArray readAll(IScanOperator* op, IFileInfo* file, uint32_t chunk);

// Records what the engine reports; can answer -1 after a number of found files.
class RecordingSink final : public INotifySink {
public:
    int OnStateChange(Notify n, unsigned long long a, unsigned long long b, void* p) override;

    std::vector<IFileInfo*> files;
    std::vector<int> percents;
    std::vector<std::pair<unsigned long long, unsigned long long>> sectors;
    int stopAfterFiles = -1;              // answer -1 to the found file with this count
    int stopAtPercent = -1;               // answer -1 to this percent
    std::function<void()> onFirstFile;    // runs inside the first found-file callback
    int callsAfterStop = 0;

private:
    bool stopped = false;
};

IFileInfo* fileNamed(const std::vector<IFileInfo*>& files, const QString& name);
