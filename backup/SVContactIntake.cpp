/*
 * Builds a contact node from one record. readContactRecord copies the text fields, turns the photo
 * into a small PNG and walks the attribute lists in table order. addContactAttribute makes the
 * rows of one list, and ContactAddSpace closes a list that had text. The text lengths are summed
 * on the way into the size estimate, which is set on the node and added to the caller's running
 * total.
 */
#include "backup/SVContactIntake.h"

#include "backup/SVRecordText.h"
#include "platform/SVWideText.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

constexpr int kPhotoSide = 70;

// Attribute lists in filing order with the row kind of their rows.
constexpr struct {
    int list;
    int rowKind;
} kAttributeLists[] = {
    {kAttrPhoneNumber, kContactInfoPhone},
    {kAttrEmailList, kContactInfoEmail},
    {kAttrUrlList, kContactInfoWebPage},
    {kAttrAddressList, kContactInfoAddress},
    {kAttrInstantMessageList, kContactInfoInstantMessage},
    {kAttrDateList, kContactInfoList35},
    {kAttrSocialList, kContactInfoList36},
    {kAttrRelatedList, kContactInfoList34},
};

QString rowText(const wchar_t (&field)[kBackupTextChars])
{
    return SVWideText::shortText(field, kBackupTextChars - 1);
}

// Sets the contact field the label names; false when it names none.
bool pickLabelledValue(SVContactNode &contact, const QString &label, const QString &value)
{
    // The tests run in order and ignore case, so "iPhone" counts as a phone and a label holding
    // both "Phone" and "Email" sets only the phone.
    if (label.contains(QLatin1String("Phone"), Qt::CaseInsensitive))
        contact.setStrPhone(value);
    else if (label.contains(QLatin1String("Email"), Qt::CaseInsensitive))
        contact.setStrEmail(value);
    else if (label.contains(QLatin1String("Page"), Qt::CaseInsensitive))
        contact.setStrHomePage(value);
    else
        return false;
    return true;
}

} // namespace

int addContactAttribute(const std::vector<SContactNumberData *> &rows, SVContactNode &contact,
                        int rowKind, bool *hasData)
{
    int sum = 0;
    // Starts afresh for each call, so with one call per list a later list can replace a field that
    // an earlier one set. Labels "Home", "iPhone", "Work Phone" in one list: the second row sets
    // the phone and the third is only filed.
    bool picked = false;
    for (const SContactNumberData *row : rows) {
        const QString label = rowText(row->label);
        const QString value = rowText(row->value);
        if (!picked && !label.isEmpty())
            picked = pickLabelledValue(contact, label, value);
        auto info = std::make_shared<SVContactNodeInfo>();
        info->setNNodeFlag(rowKind);
        info->setStrNodeName(label);
        info->setStrNodeValue(value);
        // A row is filed even when its label and value are both empty; such rows alone leave the
        // sum at 0 and hasData false.
        contact.addFileInfoChildren(info);
        sum += int(label.size() + value.size());
    }
    if (hasData)
        *hasData = sum > 0;
    return sum;
}

void ContactAddSpace(SVContactNode &contact)
{
    auto separator = std::make_shared<SVContactNodeInfo>();
    separator->setNNodeFlag(kContactInfoSeparator);
    contact.addFileInfoChildren(separator);
}

QByteArray contactPhotoPng(const SBinaryData *photo)
{
    if (!photo || !photo->bytes || photo->size == 0)
        return {};
    // Wraps the record's bytes without copying them, so they have to stay alive until the reader
    // is done.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(photo->bytes),
                                               qsizetype(photo->size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const QSize full = reader.size();
    // Scaling is requested before decoding, which spares a full-size bitmap where the format
    // supports it: 1400 x 700 is read as 70 x 35. Smaller images keep their size.
    if (full.isValid() && (full.width() > kPhotoSide || full.height() > kPhotoSide))
        reader.setScaledSize(full.scaled(kPhotoSide, kPhotoSide, Qt::KeepAspectRatio));
    QImage thumbnail = reader.read();
    if (thumbnail.isNull())
        return {};
    // Catches images whose size the reader could not tell before decoding.
    if (thumbnail.width() > kPhotoSide || thumbnail.height() > kPhotoSide)
        thumbnail = thumbnail.scaled(kPhotoSide, kPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // The 70 x 70 capture starts at the image's lower-left corner: a shorter image sits at
    // the bitmap's bottom edge.
    QImage square(kPhotoSide, kPhotoSide, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and a smaller thumbnail leaves part of the square
    // uncovered.
    square.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&square);
        painter.drawImage(QPoint(0, kPhotoSide - thumbnail.height()), thumbnail);
    }
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    square.save(&out, "PNG");
    return png;
}

SVContactNodePtr readContactRecord(SVRecordReader &record, int64_t &foundSize)
{
    auto contact = std::make_shared<SVContactNode>();
    contact->setBirthday(record.text(kAttrBirthday, 260, 260));
    contact->setDepartment(record.text(kAttrDepartment, 260, 1040));
    const QString firstName = record.text(kAttrFirstName, 260, 1040);
    contact->setJobTitle(record.text(kAttrJobTitle, 260, 1040));
    const QString lastName = record.text(kAttrLastName, 260, 1040);
    const QString middleName = record.text(kAttrMiddleName, 260, 1040);
    contact->setStrCompany(record.text(kAttrCompany, 260, 1040));
    contact->setNote(record.textWithFallback(kAttrContactNote, 2048, 8192));
    contact->setStrPreName(record.text(kAttrNamePrefix, 260, 1040));
    contact->setStrSuffixName(record.text(kAttrNameSuffix, 260, 1040));
    contact->setImageData(contactPhotoPng(record.binary(kAttrPhoto)));
    // Joined in this order whatever order the fields were read in; empty parts are left out.
    contact->setStrName(joinNonEmpty({firstName, middleName, lastName}));

    // A length estimate, not a byte count: a name of 8 and a company of 4 with the rest empty give
    // 112 before the lists are added.
    int64_t estimate = contact->strName().size() + contact->strCompany().size()
                       + contact->department().size() + contact->jobTitle().size()
                       + contact->note().size() + 100;
    const size_t lists = std::size(kAttributeLists);
    for (size_t i = 0; i < lists; ++i) {
        bool hasData = false;
        estimate += addContactAttribute(record.contactList(kAttributeLists[i].list), *contact,
                                        kAttributeLists[i].rowKind, &hasData);
        // The list's own text decides, not whether a later list has rows; the last list gets no
        // separator.
        if (hasData && i + 1 < lists)
            ContactAddSpace(*contact);
    }
    contact->setSize(estimate);
    foundSize += estimate;
    return contact;
}
