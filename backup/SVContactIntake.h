// Intake of contact records (code 5): names, attribute lists and the photo.
#pragma once

#include "backup/SVContactNode.h"
#include "backup/SVRecordReader.h"

// Reads a contact; adds its size estimate to foundSize.
SVContactNodePtr readContactRecord(SVRecordReader &record, int64_t &foundSize);

// One row per list entry with the given row kind; picks the contact's phone, e-mail or home
// page from the first row whose label names one. Returns the label and value lengths;
// hasData tells whether that sum is above 0.
int addContactAttribute(const std::vector<SContactNumberData *> &rows, SVContactNode &contact,
                        int rowKind, bool *hasData);

// Appends a separator row.
void ContactAddSpace(SVContactNode &contact);

// The photo as a 70 x 70 PNG, the image scaled to at most 70 pixels on its longer side;
// null when the bytes give no image.
QByteArray contactPhotoPng(const SBinaryData *photo);
