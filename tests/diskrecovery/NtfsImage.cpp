/*
 * Builds an NTFS volume inside an ordinary file. makeNtfsImage sizes the file, has mkntfs format
 * it and hands it to populate, which mounts it through ntfs-3g, creates the folders and files,
 * then deletes the marked ones. That second pass finds its inodes by the MFT numbers noted during
 * creation.
 */
#include "NtfsImage.h"

#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>

// Last: the ntfs-3g headers define min and max as macros.
extern "C" {
#include <ntfs-3g/types.h>
#include <ntfs-3g/attrib.h>
#include <ntfs-3g/dir.h>
#include <ntfs-3g/inode.h>
#include <ntfs-3g/unistr.h>
#include <ntfs-3g/volume.h>
}
#undef min
#undef max

namespace {

// Owns the buffer that ntfs_mbstoucs allocates when text goes in as null; a length below zero
// means the conversion failed.
struct UnicodeName
{
    ntfschar *text = nullptr;
    int length = -1;
    explicit UnicodeName(const QString &name) { length = ntfs_mbstoucs(name.toUtf8().constData(), &text); }
    ~UnicodeName() { std::free(text); }
};

ntfs_inode *createNode(ntfs_inode *folder, const QString &name, mode_t type)
{
    const UnicodeName unicode(name);
    return unicode.length < 0 ? nullptr : ntfs_create(folder, const_cpu_to_le32(0), unicode.text, u8(unicode.length), type);
}

bool writeData(ntfs_inode *node, const QByteArray &bytes)
{
    ntfs_attr *data = ntfs_attr_open(node, AT_DATA, AT_UNNAMED, 0);
    if (!data)
        return false;
    // Empty content needs no write; otherwise a short write counts as failure, because the
    // returned count must equal the full size.
    const bool ok = bytes.isEmpty() || ntfs_attr_pwrite(data, 0, s64(bytes.size()), bytes.constData()) == s64(bytes.size());
    ntfs_attr_close(data);
    return ok;
}

bool deleteNode(ntfs_volume *volume, u64 folderNumber, u64 nodeNumber, const QString &name)
{
    ntfs_inode *folder = ntfs_inode_open(volume, folderNumber);
    ntfs_inode *node = folder ? ntfs_inode_open(volume, nodeNumber) : nullptr;
    const UnicodeName unicode(name);
    if (!node || unicode.length < 0) {
        if (node)
            ntfs_inode_close(node);
        if (folder)
            ntfs_inode_close(folder);
        return false;
    }
    // ntfs_delete closes both inodes whatever it answers.
    return ntfs_delete(volume, nullptr, node, folder, unicode.text, u8(unicode.length)) == 0;
}

bool populate(const QString &path, const std::vector<NtfsImageFile> &files)
{
    ntfs_volume *volume = ntfs_mount(QFile::encodeName(path).constData(), 0);
    if (!volume)
        return false;
    // With files in "", "Docs" and "Docs", the second one creates the folder and the third finds
    // its number here.
    std::map<QString, u64> folders{{QString(), FILE_root}};
    // Grows in step with files, so nodes[i] belongs to files[i]; the deletion loop relies on this
    // and runs only if creation succeeded throughout.
    std::vector<u64> nodes;
    bool ok = true;
    for (const NtfsImageFile &file : files) {
        ntfs_inode *root = ntfs_inode_open(volume, FILE_root);
        ok = ok && root;
        if (!ok)
            break;
        if (!folders.count(file.folder)) {
            ntfs_inode *made = createNode(root, file.folder, S_IFDIR);
            ok = made != nullptr;
            if (made) {
                folders[file.folder] = made->mft_no;
                ok = ntfs_inode_close_in_dir(made, root) == 0;
            }
        }
        ntfs_inode *folder = ok ? (file.folder.isEmpty() ? root : ntfs_inode_open(volume, folders[file.folder])) : nullptr;
        ntfs_inode *node = folder ? createNode(folder, file.name, S_IFREG) : nullptr;
        ok = node && writeData(node, file.bytes);
        if (node) {
            nodes.push_back(node->mft_no);
            // The close stands before ok so that it also happens after a failed write.
            ok = ntfs_inode_close_in_dir(node, folder) == 0 && ok;
        }
        // folder can be root itself, which must not be closed twice.
        if (folder && folder != root)
            ntfs_inode_close(folder);
        ntfs_inode_close(root);
    }
    for (size_t i = 0; ok && i < files.size(); ++i)
        if (files[i].deleted)
            ok = deleteNode(volume, folders[files[i].folder], nodes[i], files[i].name);
    return ntfs_umount(volume, FALSE) == 0 && ok;
}

} // namespace

bool makeNtfsImage(const QString &path, qint64 sizeBytes, const std::vector<NtfsImageFile> &files)
{
    QFile image(path);
    // WriteOnly empties an existing file, and the resize sets the size that mkntfs lays the volume
    // out in.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(sizeBytes))
        return false;
    image.close();
    QProcess mkntfs;
    mkntfs.start(QStringLiteral("/usr/sbin/mkntfs"), {"-F", "-Q", "-q", "-s", "512", "-L", "NTVOL", path});
    if (!mkntfs.waitForFinished(60000) || mkntfs.exitStatus() != QProcess::NormalExit || mkntfs.exitCode() != 0)
        return false;
    return populate(path, files);
}
