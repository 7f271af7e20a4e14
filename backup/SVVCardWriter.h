// One contact as a vCard 3.0 file.
#pragma once

#include <QString>

class SVContactNode;

class SVVcfController
{
public:
    // Builds the card and writes it to path in UTF-8 (never over an existing file).
    bool creatFile(const SVContactNode &contact, const QString &path);
    // The card's text, as creatFile writes it.
    QString cardText(const SVContactNode &contact);

    // RFC 4648 encoding with the given 64-character alphabet; the number of characters
    // written (no terminating zero). Zero length, capacity or buffer give 0.
    static int baseEncode(const unsigned char *src, int srcLen, char *dest, int destLen, const char *charset, bool padded);

private:
    int newItem() { return ++itemCount; }
    void addEmail(const QString &label, const QString &value);
    void addAddress(const QString &label, const QString &value);
    void addWebAddress(const QString &label, const QString &value);
    void addPhone(const QString &label, const QString &value);
    void addInstantMessage(const QString &label, const QString &value);
    void addLine(const QString &line) { strContent += line + QStringLiteral("\r\n"); }

    QString strContent;
    int itemCount = 0;
};
