/*
 * Lays an identity proxy over the tree controller, translating nodes and indexes between the two
 * models. A check click goes to the installed setter and is not stored in the model.
 */
#include "backup/SVIphoneTreeOutlineModel.h"

#include "backup/SVIphoneTreeController.h"

SVIphoneTreeOutlineModel::SVIphoneTreeOutlineModel(QObject *parent) : QIdentityProxyModel(parent) {}

void SVIphoneTreeOutlineModel::setTreeController(SVIphoneTreeController *controller)
{
    // Set before the source model, because that change resets the proxy and attached views may ask
    // for nodes at once.
    m_controller = controller;
    setSourceModel(controller);
}

SVIphoneTreeNode *SVIphoneTreeOutlineModel::nodeForIndex(const QModelIndex &index) const
{
    return m_controller ? m_controller->nodeForIndex(mapToSource(index)) : nullptr;
}

QModelIndex SVIphoneTreeOutlineModel::indexForNode(const SVIphoneTreeNode *node) const
{
    return m_controller ? mapFromSource(m_controller->indexForNode(node)) : QModelIndex();
}

QString SVIphoneTreeOutlineModel::columnIdentifier(int column)
{
    return column == 0 ? QStringLiteral("nodeName") : QString();
}

bool SVIphoneTreeOutlineModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || !m_setter)
        return false;
    if (SVIphoneTreeNode *node = nodeForIndex(index))
        m_setter(node, columnIdentifier(index.column()));
    // False even after the setter ran: the passed value is ignored and no dataChanged is emitted
    // here.
    return false;
}
