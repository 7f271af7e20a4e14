// The category outline's view of the tree controller: the controller's rows as they are, the
// title column "nodeName", and a click on a row's check image handed to the page. Detached from
// the controller, the outline shows nothing.
#pragma once

#include <QIdentityProxyModel>

#include <functional>

class SVIphoneTreeController;
class SVIphoneTreeNode;

class SVIphoneTreeOutlineModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    // The page's edit entry point: the clicked node and the column's identifier.
    using ObjectValueSetter = std::function<void(SVIphoneTreeNode *node, const QString &column)>;

    explicit SVIphoneTreeOutlineModel(QObject *parent = nullptr);

    void setTreeController(SVIphoneTreeController *controller);
    SVIphoneTreeController *treeController() const { return m_controller; }
    SVIphoneTreeNode *nodeForIndex(const QModelIndex &index) const;
    QModelIndex indexForNode(const SVIphoneTreeNode *node) const;
    static QString columnIdentifier(int column);

    void setObjectValueSetter(ObjectValueSetter setter) { m_setter = std::move(setter); }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    SVIphoneTreeController *m_controller = nullptr;
    ObjectValueSetter m_setter;
};
