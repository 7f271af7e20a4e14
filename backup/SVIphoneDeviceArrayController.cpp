#include "backup/SVIphoneDeviceArrayController.h"

#include "backup/SVIphoneDeviceNode.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/SVWideText.h"
#include "ui/SVUtility.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

constexpr int kTextChars = 260;
constexpr int kPathChars = 4096;

QString backupFolderOf(IiPhoneDevice *device)
{
    std::vector<wchar_t> buffer(kPathChars, L'\0');
    if (device->GetBackupFolder(buffer.data(), kPathChars) != 0)
        return {};
    return SVWideText::shortText(buffer.data(), buffer.size());
}

struct ModelRow
{
    QStringList patterns;
    int32_t code;
    const char *key;
};

// Tried in order; the first row whose pattern the product type contains wins.
const std::array<ModelRow, 13> kModelRows = {{
    {{QStringLiteral("iPhone1,1")}, 1, "Iphone"},
    {{QStringLiteral("iPhone1,2")}, 2, "Iphone3G"},
    {{QStringLiteral("iPhone2,1")}, 3, "Iphone3GS"},
    {{QStringLiteral("iPhone3,1"), QStringLiteral("iPhone3,3")}, 4, "Iphone4"},
    {{QStringLiteral("iPhone4,1")}, 5, "Iphone4S"},
    {{QStringLiteral("iPhone5")}, 6, "Iphone5"},
    {{QStringLiteral("iPod1,1")}, 7, "IpodTouch"},
    {{QStringLiteral("iPod2,1")}, 8, "IpodTouch2G"},
    {{QStringLiteral("iPod3,1")}, 9, "IpodTouch3G"},
    {{QStringLiteral("iPod4,1")}, 10, "IpodTouch4G"},
    {{QStringLiteral("iPad1,1")}, 11, "Ipad1"},
    {{QStringLiteral("iPad2,1")}, 12, "Ipad2"},
    {{QStringLiteral("iPad3")}, 13, "NewIpad"},
}};

struct KindIcons
{
    int32_t kind;
    const char *base;
    const char *encrypted;    // null: never refused
    const char *incomplete;   // null: the base icon
};

KindIcons iconsForCode(int32_t code)
{
    if (code >= 1 && code <= 6)
        return {1, "IPone", "IPoneEncryption", "iPhoneUncom"};
    if (code >= 7 && code <= 10)
        return {2, "ipodtouch", "iPodtouchEncryption", "iPodUncom"};
    if (code >= 11 && code <= 13)
        return {0, "ipad", "IPadEncryption", "iPadUncom"};
    return {0, "unkonwDevice", nullptr, nullptr};
}

// "yyyy-MM-dd HH:mm" shown as "MM-dd-yyyy HH:mm"; a shorter text cannot be cut and shows as it is.
QString displayTime(const QString &time)
{
    if (time.size() < 16)
        return time;
    return QStringLiteral("%1-%2-%3 %4").arg(time.mid(5, 2), time.mid(8, 2), time.left(4), time.mid(11, 5));
}

} // namespace

SVIphoneDeviceArrayController::SVIphoneDeviceArrayController(QObject *parent) : QAbstractTableModel(parent) {}

QString SVIphoneDeviceArrayController::columnIdentifier(int column)
{
    switch (column) {
    case ColumnName:
        return QStringLiteral("Name");
    case ColumnDate:
        return QStringLiteral("Date");
    case ColumnSerialNumber:
        return QStringLiteral("Serial Number");
    case ColumnModel:
        return QStringLiteral("Model");
    case ColumnSystemVersion:
        return QStringLiteral("iOS Version");
    case ColumnITunesVersion:
        return QStringLiteral("iTunes Version");
    default:
        return {};
    }
}

QString SVIphoneDeviceArrayController::GetDevcieType(const QString &productType, int32_t *code)
{
    auto matched = [code](const ModelRow &row) {
        if (code)
            *code = row.code;
        return L(row.key);
    };
    if (productType.isEmpty())
        return matched(kModelRows.front());
    for (const ModelRow &row : kModelRows) {
        for (const QString &pattern : row.patterns) {
            if (productType.contains(pattern, Qt::CaseInsensitive))
                return matched(row);
        }
    }
    return {};
}

void SVIphoneDeviceArrayController::addIphoneDevice(const CustomParamPtr &param)
{
    auto *device = static_cast<IiPhoneDevice *>(param ? param->param : nullptr);
    if (!device)
        return;

    enum { Name, Time, Serial, Product, System, ITunes, Encrypt, State, TextCount };
    wchar_t buffers[TextCount][kTextChars] = {};
    device->GetDeviceName(buffers[Name], kTextChars);
    const int timeResult = device->GetBackupTime(buffers[Time], kTextChars);
    device->GetSerialNumber(buffers[Serial], kTextChars);
    device->GetProductType(buffers[Product], kTextChars);
    device->GetiOSVersion(buffers[System], kTextChars);
    device->GetiTunesVersion(buffers[ITunes], kTextChars);
    device->GetEncryptFlag(buffers[Encrypt], kTextChars);
    device->GetBackupState(buffers[State], kTextChars);
    auto text = [&buffers](int which) { return SVWideText::shortText(buffers[which], kTextChars); };

    QString name = text(Name);
    QString time = text(Time);
    if (timeResult == 0)
        time = convertTimeZone2(time);
    QString serial = text(Serial);
    if (serial.isEmpty()) {
        serial = QStringLiteral("Unknown");
        name = serial;
    }
    int32_t code = 0;
    const QString model = GetDevcieType(text(Product), &code);

    const KindIcons icons = iconsForCode(code);
    const bool complete = text(State) == QString::fromWCharArray(kBackupStateComplete);
    const bool encrypted = text(Encrypt) == QString::fromWCharArray(kBackupEncrypted);
    // Every complete encrypted backup is refused, whatever the model: it cannot be read. Models
    // outside the table keep their unknown icon.
    const bool refused = complete && encrypted;
    if (refused)
        name = QStringLiteral("  ") + name;
    const char *icon = icons.base;
    if (icons.encrypted)
        icon = !complete ? icons.incomplete : refused ? icons.encrypted : icons.base;

    auto node = std::make_shared<SVIphoneDeviceNode>();
    node->setNDeviceType(icons.kind);
    node->setImgDeviceIcon(Bundle::pixmapNamed(QString::fromLatin1(icon)));
    node->setBIsEncryption(refused);
    node->setStrDeviceName(name);
    node->setStrDeviceBackTime(time);
    node->setStrDeviceBackTimeDisplay(displayTime(time));
    node->setStrDeviceSerialNum(serial);
    node->setStrDeviveType(model);
    node->setPiPhoneDev(device);
    node->setStriOSVersion(text(System));
    node->setStriTunesVersion(text(ITunes));
    node->setStrBackupFolder(backupFolderOf(device));

    const bool knownSerial = std::any_of(content.cbegin(), content.cend(), [&serial](const SVIphoneDeviceNodePtr &entry) {
        return entry->strDeviceSerialNum() == serial;
    });
    if (!knownSerial)
        ++nDeviceCount_;

    const int row = int(content.size());
    beginInsertRows({}, row, row);
    content.append(node);
    endInsertRows();
    sortContent([](const SVIphoneDeviceNode &a, const SVIphoneDeviceNode &b) {
        return a.strDeviceBackTime() > b.strDeviceBackTime();
    });
}

SVIphoneDeviceNodePtr SVIphoneDeviceArrayController::objectAtRow(int row) const
{
    if (row < 0 || row >= content.size())
        return nullptr;
    return content.at(row);
}

void SVIphoneDeviceArrayController::removeAllObjects()
{
    if (content.isEmpty())
        return;
    beginRemoveRows({}, 0, int(content.size()) - 1);
    content.clear();
    endRemoveRows();
}

void SVIphoneDeviceArrayController::sortContent(const Comparator &lessThan)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<SVIphoneDeviceNodePtr> sorted = content;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&lessThan](const SVIphoneDeviceNodePtr &a, const SVIphoneDeviceNodePtr &b) { return lessThan(*a, *b); });
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const auto found = std::find(sorted.cbegin(), sorted.cend(), content.at(index.row()));
        after.append(createIndex(int(std::distance(sorted.cbegin(), found)), index.column()));
    }
    content = std::move(sorted);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int SVIphoneDeviceArrayController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(content.size());
}

int SVIphoneDeviceArrayController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SVIphoneDeviceArrayController::data(const QModelIndex &index, int role) const
{
    const SVIphoneDeviceNodePtr node = index.isValid() ? objectAtRow(index.row()) : nullptr;
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColumnName:
            return node->strDeviceName();
        case ColumnDate:
            return node->strDeviceBackTimeDisplay();
        case ColumnSerialNumber:
            return node->strDeviceSerialNum();
        case ColumnModel:
            return node->strDeviveType();
        case ColumnSystemVersion:
            return node->striOSVersion();
        case ColumnITunesVersion:
            return node->striTunesVersion();
        default:
            return {};
        }
    case Qt::FontRole:
        return uiFont(11);
    case Qt::TextAlignmentRole:
        // On the line of the device name, which sits low beside its icon.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
    default:
        return {};
    }
}

QVariant SVIphoneDeviceArrayController::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColumnName:
        return L("DiskTableViewName");
    case ColumnDate:
        return L("DiskTableViewDate");
    case ColumnSerialNumber:
        return L("DiskTableViewSerialNumber");
    default:
        return L(columnIdentifier(section));
    }
}

Qt::ItemFlags SVIphoneDeviceArrayController::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
