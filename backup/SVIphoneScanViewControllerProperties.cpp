// The browser page's shared properties: what its parts keep, read by the main window and the
// recovery run, and the texts the recovery run keeps here between its steps.
#include "backup/SVIphoneScanViewController.h"

#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserChecks.h"

bool SVIphoneScanViewController::recoveryFlag() const
{
    return m_checks->recoveryFlag();
}

void SVIphoneScanViewController::setRecoveryFlag(bool recovering)
{
    m_checks->setRecoveryFlag(recovering);
}

qint64 SVIphoneScanViewController::selectFilesNum() const
{
    return m_checks->selectFilesNum();
}

qint64 SVIphoneScanViewController::selectFilesSize() const
{
    return m_checks->selectFilesSize();
}

bool SVIphoneScanViewController::isValidString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        if (c != ' ')
            return true;
    }
    return false;
}

QString SVIphoneScanViewController::pStrFinishDate() const
{
    return pStrFinishDate_.get();
}

void SVIphoneScanViewController::setPStrFinishDate(const QString &date)
{
    pStrFinishDate_.set(date);
}

QString SVIphoneScanViewController::selectTreeNodeString() const
{
    return m_categories->selectTreeNodeString();
}

void SVIphoneScanViewController::setSelectTreeNodeString(const QString &name)
{
    m_categories->setSelectTreeNodeString(name);
}

qint64 SVIphoneScanViewController::findFilesNum() const
{
    return m_categories->findFilesNum();
}

void SVIphoneScanViewController::setFindFilesNum(qint64 count)
{
    m_categories->setFound(count, m_categories->findFilesSize());
}

qint64 SVIphoneScanViewController::findFilesSize() const
{
    return m_categories->findFilesSize();
}

bool SVIphoneScanViewController::bChange() const
{
    return m_categories->bChange();
}

void SVIphoneScanViewController::setBChange(bool change)
{
    m_categories->setBChange(change);
}

int SVIphoneScanViewController::PhoneFileType() const
{
    return m_categories->PhoneFileType();
}

SVIphoneTreeNode *SVIphoneScanViewController::selectTreeNode() const
{
    return m_categories->selectTreeNode();
}

void SVIphoneScanViewController::setSelectTreeNode(SVIphoneTreeNode *node)
{
    m_categories->setSelectTreeNode(node);
}

QString SVIphoneScanViewController::recoverDir() const
{
    return recoverDir_.get();
}

void SVIphoneScanViewController::setRecoverDir(const QString &dir)
{
    recoverDir_.set(dir);
}

QString SVIphoneScanViewController::recoverPath() const
{
    return recoverPath_.get();
}

void SVIphoneScanViewController::setRecoverPath(const QString &path)
{
    recoverPath_.set(path);
}

QString SVIphoneScanViewController::recoverFilePath() const
{
    return recoverFilePath_.get();
}

void SVIphoneScanViewController::setRecoverFilePath(const QString &path)
{
    recoverFilePath_.set(path);
}
